#pragma once
// A main view of the station: a full-screen modal dialog that only its own "Fechar"
// and the title bar's close button end. A stray Esc on the kitchen's keyboard must
// not close it, since closing the station's view ends the program.
//
// When a window the view opened (a search, a confirmation, a message, a screen of the
// title bar) closes and the view is on top again, the view takes the keyboard back:
// its window is activated and RetomarTeclado puts the focus on its current grid and
// row. Without a window manager, or with one that does not hand the focus back to the
// window below, the keys would otherwise reach the view while no widget of it has the
// application's focus.

#include <QDialog>

namespace trp::ui {

class RetomadaDoTeclado;

class TelaPrincipal : public QDialog {
public:
    explicit TelaPrincipal(QWidget* parent = nullptr, Qt::WindowFlags f = {});
    ~TelaPrincipal() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The keyboard acts on the view again: the focus on the current grid, its current
    // row in view. By default the widget that had the focus gets it back.
    virtual void RetomarTeclado();
    // A view beside another program (assembly mode) hands the focus to that program
    // itself and must not take it back after a dialog.
    void definirRetomadaDoTeclado(bool ligada) { retomarTeclado_ = ligada; }

private:
    friend class RetomadaDoTeclado;
    // Called once the event loop is idle after another window of the program hid.
    void aposOutraJanelaFechar();
    // True when no other window of the program is over the view.
    bool noTopo() const;

    RetomadaDoTeclado* retomada_;
    bool retomarTeclado_ = true;
    bool retomadaPendente_ = false;
};

}  // namespace trp::ui
