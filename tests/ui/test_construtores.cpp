// The kit's builders: each piece carries what the screens rely on (object name, font,
// colours, focus) and lands where it is asked; the scroll strip pages over its grid.

#include "ui/construtores.h"
#include "ui/faixa_rolagem.h"
#include "ui/fontes.h"
#include "ui/quenzo_panel_color.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace trp::ui;

// Quadro must set every property asked of it: the parent, the object name, a black colour without
// bevel and the exact rectangle passed in. A screen that places a frame by coordinates therefore
// gets it at those coordinates.
TEST(Construtores, QuadroIsTheScreensBlackFrame) {
    QWidget tela;
    QuenzoPanelColor* q = Quadro(&tela, "pnlBotoes", QRect(9, 442, 274, 64));
    EXPECT_EQ(q->parentWidget(), &tela);
    EXPECT_EQ(q->objectName(), QStringLiteral("pnlBotoes"));
    EXPECT_EQ(q->color(), QColor(Qt::black));
    EXPECT_FALSE(q->bevel());
    EXPECT_EQ(q->geometry(), QRect(9, 442, 274, 64));
}

// registrarFontes runs before any label is built because the pixel and bold checks below depend on
// the registered fonts. Each case builds a new label on the same parent.
TEST(Construtores, LegendaIsWhiteBoldPlainTextSizedToIt) {
    registrarFontes();
    QWidget tela;
    // {pixels asked (0: the default), pixels expected}
    const std::pair<int, int> casos[] = {{0, 16}, {13, 13}, {27, 27}};
    // In case {0, 16}, pedidos is zero, so the two-argument Legenda is called and its default must
    // come out as 16 pixels. Cases {13, 13} and {27, 27} show that a size given explicitly passes
    // through unchanged.
    for (const auto& [pedidos, esperados] : casos) {
        // Texts from the database can hold anything: they show as they are.
        const QString texto = QStringLiteral("<b>Balcão</b>");
        // A zero in the table picks the overload without a size, so the default is tested by
        // leaving the argument out rather than by passing 0.
        QLabel* l = pedidos ? Legenda(&tela, "lblSenhas", texto, pedidos) : Legenda(&tela, "lblSenhas", texto);
        EXPECT_EQ(l->objectName(), QStringLiteral("lblSenhas"));
        EXPECT_EQ(l->text(), texto);
        // The text holds markup tags, and PlainText means they are shown literally, brackets and
        // all. The expected pixel count is streamed so that a failure names its case.
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << esperados;
        EXPECT_EQ(l->font().pixelSize(), esperados);
        EXPECT_TRUE(l->font().bold());
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white));
        // The label's size equals its sizeHint, so the builder fits the label to its text and
        // font, and each font size gives a different size.
        EXPECT_EQ(l->size(), l->sizeHint()) << esperados;
    }
}

// The builders run inside the array initialiser, so all four buttons already exist on tela before
// any check. Each case pairs one builder call with the values it must produce.
TEST(Construtores, ButtonsCarryTheirFontColourFocusAndPlace) {
    registrarFontes();
    QWidget tela;
    struct Caso {
        const char* como;
        QuenzoGlowButton* botao;
        const char* nome;
        int pixels;
        Qt::FocusPolicy foco;
        QRect lugar;
    };
    // BotaoBarra called without font or focus gives 16 bold pixels and NoFocus. A font and
    // StrongFocus passed to it must arrive unchanged. Seta gives 12 pixels whether or not a focus
    // policy is passed.
    const Caso casos[] = {
        {"bar button of a view", BotaoBarra(&tela, "btnFechar", QStringLiteral("&Fechar"), QRect(674, 8, 124, 45)),
         "btnFechar", 16, Qt::NoFocus, QRect(674, 8, 124, 45)},
        {"dialog's button", BotaoBarra(&tela, "btnOK", QStringLiteral("Confirmar"), QRect(92, 8, 165, 48),
                                       fontePixels(12, true), Qt::StrongFocus),
         "btnOK", 12, Qt::StrongFocus, QRect(92, 8, 165, 48)},
        {"arrow of a view", Seta(&tela, "btUpCupom", QuenzoBtnNavigation::bnLeft, QRect(537, 8, 64, 45)), "btUpCupom",
         12, Qt::NoFocus, QRect(537, 8, 64, 45)},
        {"arrow that takes the focus",
         Seta(&tela, "btnPaginaAcima", QuenzoBtnNavigation::bnUP, QRect(939, 33, 60, 244), Qt::StrongFocus),
         "btnPaginaAcima", 12, Qt::StrongFocus, QRect(939, 33, 60, 244)},
    };
    // Every builder, whichever it is, must give white bold text, and como tags each failure with
    // its case.
    for (const Caso& c : casos) {
        EXPECT_EQ(c.botao->parentWidget(), &tela) << c.como;
        EXPECT_EQ(c.botao->objectName(), QString::fromLatin1(c.nome)) << c.como;
        EXPECT_EQ(c.botao->font().pixelSize(), c.pixels) << c.como;
        EXPECT_TRUE(c.botao->font().bold()) << c.como;
        EXPECT_EQ(c.botao->fontColor(), QColor(Qt::white)) << c.como;
        EXPECT_EQ(c.botao->focusPolicy(), c.foco) << c.como;
        EXPECT_EQ(c.botao->geometry(), c.lugar) << c.como;
    }
    // casos[2] is the plain Seta case. The cast checks that Seta hands back a QuenzoBtnNavigation
    // behind the QuenzoGlowButton pointer, with its direction and a picture set.
    auto* seta = qobject_cast<QuenzoBtnNavigation*>(casos[2].botao);
    ASSERT_NE(seta, nullptr);
    EXPECT_EQ(seta->keyType(), QuenzoBtnNavigation::bnLeft);
    EXPECT_FALSE(seta->picture().isNull());
}

// The grid is created after the strip and placed under it. The childAt checks at the end show that
// touches on the strip still go to the arrows.
TEST(FaixaRolagem, HalvesStandOverTheGridAndLeaveItTheFocus) {
    QWidget area;
    area.resize(400, 200);
    auto* faixa = new FaixaRolagem(&area, "btUpProduto", "btDownProduto");
    auto* grade = new QWidget(&area);  // built after the strip, as a view may
    grade->setGeometry(0, 0, 400, 101);
    // posicionar runs after the grid exists, and the strip must take exactly the rectangle it is
    // given.
    faixa->posicionar(QRect(340, 0, 60, 101));

    EXPECT_EQ(faixa->objectName(), QStringLiteral("pnlRolagem"));
    EXPECT_EQ(faixa->geometry(), QRect(340, 0, 60, 101));
    EXPECT_EQ(faixa->acima()->objectName(), QStringLiteral("btUpProduto"));
    EXPECT_EQ(faixa->abaixo()->objectName(), QStringLiteral("btDownProduto"));
    EXPECT_EQ(faixa->acima()->keyType(), QuenzoBtnNavigation::bnUP);
    EXPECT_EQ(faixa->abaixo()->keyType(), QuenzoBtnNavigation::bnDown);
    // An odd height: the lower arrow takes the extra pixel, nothing is left uncovered.
    EXPECT_EQ(faixa->acima()->geometry(), QRect(0, 0, 60, 50));
    // Worked split of height 101: the upper arrow gets 101 / 2 = 50 rows starting at y 0. The
    // lower arrow starts at 50 and gets 101 − 50 = 51 rows, so together they cover rows 0 to 100.
    EXPECT_EQ(faixa->abaixo()->geometry(), QRect(0, 50, 60, 51));
    // Neither arrow takes focus, so pressing them leaves the keyboard focus where it was.
    for (QWidget* seta : {static_cast<QWidget*>(faixa->acima()), static_cast<QWidget*>(faixa->abaixo())})
        EXPECT_EQ(seta->focusPolicy(), Qt::NoFocus) << seta->objectName().toStdString();
    // A touch on the strip reaches the arrows, not the grid underneath.
    EXPECT_EQ(area.childAt(350, 10), faixa->acima());
    // y 100 is the strip's last row, and it belongs to the lower arrow because that arrow holds
    // the extra pixel.
    EXPECT_EQ(area.childAt(350, 100), faixa->abaixo());
}
