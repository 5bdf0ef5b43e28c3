// A screen's title strip: the panel across the screen's top with the bar on it, and
// the views' clock right of the bar's clock icon.

#include "core/titulo_tela.h"
#include "services/tmd.h"
#include "ui/fontes.h"

#include <QDialog>
#include <QLabel>
#include <QTime>
#include <gtest/gtest.h>

using namespace trp;

namespace {
// The caption, trailing space included, must come back unchanged on the caption label.
const QString kCaption = QStringLiteral("TRPQuenzo - Pedidos ");
}  // namespace

// Each case builds the title for a dialog of the given name and width: with the clock through
// MontarTituloComRelogio, and without it through MontarPainelTitulo alone.
TEST(TituloTela, PanelAcrossTheTopWithTheBarAndTheClockWhereAsked) {
    ui::registrarFontes();
    TMD md;  // the bar reads the station's sizes only; no database
    md.sTRP_TIPO = QStringLiteral("P");
    md.iFontTRP = 12;
    struct Caso {
        const char* form;
        int largura;
        bool relogio;
    } const casos[] = {{"frmTRPQuenzo", 1024, true}, {"frmTRPQuenzo", 1280, true}, {"frmPDVQuenzo", 487, false}};
    for (const Caso& c : casos) {
        QDialog tela;
        tela.setObjectName(QString::fromLatin1(c.form));
        tela.resize(c.largura, 300);
        // The clock takes the current time as it is built, so the minute is read before and after,
        // and either one passes if a minute turns over in between.
        const QString antes = QTime::currentTime().toString(QStringLiteral("hh:mm"));
        // Without a clock the result pairs the bare panel with a null clock pointer.
        const TituloComRelogio t = c.relogio ? MontarTituloComRelogio(md, &tela, kCaption)
                                             : TituloComRelogio{MontarPainelTitulo(md, &tela, kCaption), nullptr};
        const QString depois = QTime::currentTime().toString(QStringLiteral("hh:mm"));

        ASSERT_NE(t.painel, nullptr);
        EXPECT_EQ(t.painel->parentWidget(), &tela);
        EXPECT_EQ(t.painel->objectName(), QStringLiteral("pnlTitulo"));
        // The panel sits at the dialog's top-left corner, as wide as the dialog and
        // AlturaPainelTitulo high, at every width tried.
        EXPECT_EQ(t.painel->geometry(), QRect(0, 0, c.largura, AlturaPainelTitulo)) << c.largura;
        const auto* caption = t.painel->findChild<QLabel*>(QStringLiteral("lblCaptionTitulo"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), kCaption);
        EXPECT_NE(t.painel->findChild<QWidget*>(QStringLiteral("btnFecharTitulo")), nullptr);
        EXPECT_EQ(t.painel->findChild<QWidget*>(QStringLiteral("btnMinimizarTitulo")), nullptr);

        const auto* hora = t.painel->findChild<QLabel*>(QStringLiteral("lblHora"));
        // The returned clock pointer must be the panel's own lblHora child, and both are null in
        // the case built without a clock.
        EXPECT_EQ(hora, t.relogio) << c.largura;
        if (!c.relogio) continue;
        EXPECT_TRUE(hora->text() == antes || hora->text() == depois) << hora->text().toStdString();
        EXPECT_FALSE(hora->isHidden());
        // Just right of the clock icon, inside the panel.
        const auto* icone = t.painel->findChild<QWidget*>(QStringLiteral("imgRelogioTitulo"));
        ASSERT_NE(icone, nullptr);
        EXPECT_GE(hora->x(), icone->geometry().right()) << c.largura;
        EXPECT_LE(hora->geometry().right(), c.largura) << c.largura;
    }
}
