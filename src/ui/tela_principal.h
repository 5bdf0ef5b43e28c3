#pragma once
// A main view of the station: a full-screen modal dialog that only its own "Fechar"
// and the title bar's close button end. A stray Esc on the kitchen's keyboard must
// not close it, since closing the station's view ends the program.

#include <QDialog>

namespace trp::ui {

class TelaPrincipal : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace trp::ui
