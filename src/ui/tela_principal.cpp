#include "ui/tela_principal.h"

#include <QKeyEvent>

namespace trp::ui {

void TelaPrincipal::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace trp::ui
