// A main view ignores Esc (closing it would end the station's program); other keys
// still reach the dialog as usual.

#include "ui/tela_principal.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {
void teclar(QWidget* w, int tecla) {
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
}  // namespace

TEST(TelaPrincipal, EscDoesNotCloseTheViewButTheViewStillCloses) {
    trp::ui::TelaPrincipal tela;
    tela.show();
    teclar(&tela, Qt::Key_Escape);
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(tela.result(), 0);

    // A plain QDialog closes on Esc: the difference is the base class's.
    QDialog comum;
    comum.show();
    teclar(&comum, Qt::Key_Escape);
    EXPECT_FALSE(comum.isVisible());

    tela.accept();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(tela.result(), QDialog::Accepted);
}
