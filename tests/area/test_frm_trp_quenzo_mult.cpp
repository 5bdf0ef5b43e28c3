// The area view's window on the offscreen platform: the panels where the layout puts
// them, a touch on a line and the order menu reaching the logic and the database, and
// the panel grid's drawing and keys.

#include "area/frm_trp_quenzo_mult.h"
#include "area/figuras_area.h"
#include "area/grade_area.h"
#include "core/pedidos_reabertos.h"
#include "core/telas_da_barra.h"

#include "janelas_sobre_tela.h"
#include "pedidos_area.h"
#include "platform/assembly_windows.h"
#include "platform/paths.h"
#include "recuperar_teste.h"
#include "ui/fontes.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace trp;

namespace {

using test::kHoje;
const QRect kTela(0, 0, 1280, 800);

void pressionar(QWidget* w, QPoint p) {
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    QMouseEvent solta(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}
void pressionar(QWidget* w) { pressionar(w, w->rect().center()); }

class FrmMultTeste : public test::AreaFixture {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("frm_trp_quenzo_mult")); }
    static void TearDownTestSuite() { apagarBanco(); }
    void TearDown() override { frm.reset(); }

    void abrirForm(int paineis) {
        md.iTRP_QTDEAREA = static_cast<std::int16_t>(paineis);
        frm = std::make_unique<TfrmTRPQuenzoMult>(md, kTela);
        frm->show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    TGradeArea* grade(int i) { return frm->painel(i).dbgConsulta; }
    // The first line of panel i whose text holds that text.
    int linhaCom(int i, const QString& texto) {
        const auto& linhas = grade(i)->linhas();
        for (std::size_t l = 0; l < linhas.size(); ++l)
            if (linhas[l].LINHA.contains(texto)) return static_cast<int>(l);
        return -1;
    }
    void tocarNaGrade(int i, int linha) {
        ASSERT_GE(linha, 0);
        pressionar(grade(i), grade(i)->retanguloDaLinha(linha).center());
    }
    QString situacaoDe(const char* descricao) {
        return banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = '%1'")
                                 .arg(QLatin1String(descricao)));
    }

    std::unique_ptr<TfrmTRPQuenzoMult> frm;
};

// Each visible panel's frame lies where the layout puts it, with its parts inside; a
// single panel is centred, half the screen wide, without the till's caption.
TEST_F(FrmMultTeste, PanelsLieWhereTheLayoutPutsThem) {
    const struct {
        int paineis;
        std::vector<int> esquerdas;
        int largura;
        bool comCabecalho;
    } casos[] = {{3, {0, 426, 852}, 426, true}, {1, {320}, 640, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.paineis);
        abrirForm(caso.paineis);
        for (int i = 1; i <= 4; ++i) {
            const TfrmTRPQuenzoMult::ControlesPainel& c = frm->painel(i);
            const bool visivel = i <= caso.paineis;
            ASSERT_EQ(c.pn->isVisible(), visivel) << i;
            if (!visivel) continue;
            const int altura = kTela.height() - 31;
            EXPECT_EQ(c.pn->geometry(), QRect(caso.esquerdas[static_cast<std::size_t>(i - 1)], 31, caso.largura, altura));
            EXPECT_EQ(c.pnTopo->isVisible(), caso.comCabecalho);
            if (caso.comCabecalho) {
                EXPECT_EQ(c.pnlPDV->text(), QStringLiteral(" %1 - Caixa %1").arg(i));
            }
            EXPECT_EQ(c.dbgConsulta->width(), frm->logica().painel(i).geometria.larguraGrade);
            // The text column ends at the frame's inside edge: nothing drawn there is hidden.
            EXPECT_EQ(c.dbgConsulta->larguraMarca() + c.dbgConsulta->larguraTexto(), c.pnlFundo->width());
            EXPECT_EQ(c.dbgConsulta->larguraMarca(), i == 1 ? 22 : 20);
            // The footer at the frame's bottom with its two page buttons side by side,
            // panel 1's with the recall's button between them.
            EXPECT_EQ(c.pnl->geometry().bottom(), altura - 3);
            const QWidget* antes = i == 1 ? static_cast<QWidget*>(frm->btnRecuperar) : c.btnDown;
            if (i == 1) {
                EXPECT_EQ(antes->x(), c.btnDown->geometry().right() + 1);
                // Its caption on one line inside the button, with every panel count.
                const QFontMetrics fm(frm->btnRecuperar->font());
                EXPECT_LE(ui::LarguraTexto(fm, frm->btnRecuperar->text()), frm->btnRecuperar->width() - 8);
                EXPECT_LE(fm.height(), frm->btnRecuperar->height());
            }
            EXPECT_EQ(c.btnUp->x(), antes->geometry().right() + 1);
            EXPECT_EQ(c.btnUp->width(), c.btnDown->width());
            EXPECT_FALSE(c.pnMenuPDV->isVisible());
        }
        frm.reset();
    }
}

// A touch on an open item of an order with others open marks it produced; a touch on
// the header opens the panel's menu over the panel, captioned with the order; the
// menu's "Cancelar" closes it and "Baixar Pedido" completes the order.
TEST_F(FrmMultTeste, TouchesAndTheOrderMenuReachTheLogic) {
    venda(QTime(9, 50), {test::itemArea("Hamburguer"), test::itemArea("Batata"), test::itemArea("Refrigerante")}, 2);
    abrirForm(3);
    ASSERT_FALSE(grade(2)->linhas().empty());

    tocarNaGrade(2, linhaCom(2, QStringLiteral("Batata")));
    EXPECT_EQ(situacaoDe("Batata"), QStringLiteral("F"));
    EXPECT_EQ(situacaoDe("Hamburguer"), QStringLiteral("A"));
    const int batata = linhaCom(2, QStringLiteral("Batata"));
    ASSERT_GE(batata, 0);
    EXPECT_EQ(grade(2)->linhas()[static_cast<std::size_t>(batata)].SITUACAO, QStringLiteral("F"));

    const TfrmTRPQuenzoMult::ControlesPainel& c = frm->painel(2);
    tocarNaGrade(2, 0);  // the order's header
    ASSERT_TRUE(c.pnMenuPDV->isVisible());
    EXPECT_EQ(c.pnMenuPDV->geometry(), QRect(426 / 2 - 120, (800 - 31) / 2 - 105, 240, 210));
    const QStringList legenda = c.btBaixarPedidoPDV->text().split(QLatin1Char('\n'));
    ASSERT_EQ(legenda.size(), 2);
    EXPECT_EQ(legenda[0], QStringLiteral("Baixar Pedido"));
    EXPECT_EQ(legenda[1], grade(2)->linhas()[0].LINHA.trimmed());
    EXPECT_FALSE(c.btBaixarItemPDV->isVisible());

    pressionar(c.btCancelarPedidoPDV);
    EXPECT_FALSE(c.pnMenuPDV->isVisible());
    EXPECT_EQ(situacaoDe("Hamburguer"), QStringLiteral("A"));

    tocarNaGrade(2, 0);
    ASSERT_TRUE(c.pnMenuPDV->isVisible());
    pressionar(c.btBaixarPedidoPDV);
    EXPECT_FALSE(c.pnMenuPDV->isVisible());
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_SITUACAO <> 'F' OR TRP_PEDIDOBAIXADO <> 'S'")),
              QStringLiteral("0"));
    EXPECT_TRUE(grade(2)->linhas().empty());
    EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join(QLatin1Char('|')).toStdString();
}

// F8 and "Recuperar [F8]" open the recall; the order it reopened is on its panel again,
// its header the current line and "REABERTO" under it, until it is completed again.
TEST_F(FrmMultTeste, F8BringsAReopenedOrderBackOnItsPanelMarkedUntilCompletedAgain) {
    reabertos::Esquecer();
    const tools::PedidoGravado pronto =
        venda(QTime(9, 50), {test::itemArea("Hamburguer"), test::itemArea("Batata")}, 2);
    venda(QTime(9, 55), {test::itemArea("Suco")}, 2);
    ASSERT_TRUE(test::BaixarPedido(md, pronto).pedidoEncerrado);
    abrirForm(3);
    EXPECT_EQ(linhaCom(2, QStringLiteral("Hamburguer")), -1);

    int aberturas = 0;
    definirAbrirRecuperar(test::ContarAberturas(aberturas));
    ASSERT_TRUE(frm->btnRecuperar);
    EXPECT_EQ(frm->btnRecuperar->parentWidget(), frm->painel(1).pnl);
    EXPECT_EQ(frm->btnRecuperar->text(), QStringLiteral("Recuperar [F8]"));
    frm->btnRecuperar->click();
    EXPECT_EQ(aberturas, 1);

    definirAbrirRecuperar(test::RecuperarPeloNumero(pronto.venControle));
    dialogos.responder({true});
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(grade(1), &f8);
    const int marca = linhaCom(2, QStringLiteral("REABERTO"));
    ASSERT_GT(marca, 0);
    const int atual = frm->logica().painel(2).linhaAtual;
    ASSERT_GE(atual, 0);
    EXPECT_LT(atual, marca);
    EXPECT_EQ(grade(2)->linhas()[static_cast<std::size_t>(atual)].MESTRE, QStringLiteral("S"));
    EXPECT_EQ(grade(2)->linhaAtual(), atual);
    EXPECT_GT(linhaCom(2, QStringLiteral("Hamburguer")), marca);
    ASSERT_TRUE(frm->logica().ExecutarTique([&] { frm->logica().tmHoraTimer(); }));
    EXPECT_GT(linhaCom(2, QStringLiteral("REABERTO")), 0);

    // Completed again from its panel's menu: gone, and the mark with it.
    tocarNaGrade(2, atual);
    ASSERT_TRUE(frm->painel(2).pnMenuPDV->isVisible());
    pressionar(frm->painel(2).btBaixarPedidoPDV);
    EXPECT_EQ(situacaoDe("Hamburguer"), QStringLiteral("F"));
    EXPECT_EQ(linhaCom(2, QStringLiteral("Hamburguer")), -1);
    EXPECT_EQ(linhaCom(2, QStringLiteral("REABERTO")), -1);
    EXPECT_FALSE(reabertos::Reaberto({pronto.data, pronto.venControle, pronto.ctrlVenda, pronto.hrProducaoIni}));
    EXPECT_TRUE(dialogos.mensagens.isEmpty()) << dialogos.mensagens.join(QLatin1Char('|')).toStdString();
    definirAbrirRecuperar(nullptr);
}

// A tick that finds the rows of the last one moves only the headers' waiting times: the
// grid shows them moved, with every other line as it was.
TEST_F(FrmMultTeste, ATickWithTheSameRowsMovesTheHeadersTimes) {
    venda(QTime(9, 50), {test::itemArea("Hamburguer"), test::itemArea("Batata")}, 1);
    venda(QTime(9, 52), {test::itemArea("Suco")}, 1);
    abrirForm(1);
    // The first tick after the start still counts the orders' totals.
    ASSERT_TRUE(frm->logica().ExecutarTique([&] { frm->logica().tmHoraTimer(); }));
    const std::vector<area::LinhaArea> antes = grade(1)->linhas();
    ASSERT_GE(antes.size(), 5u);
    agora = agora.addSecs(7);
    ASSERT_TRUE(frm->logica().ExecutarTique([&] { frm->logica().tmHoraTimer(); }));
    const std::vector<area::LinhaArea>& depois = grade(1)->linhas();
    ASSERT_EQ(depois.size(), antes.size());
    EXPECT_EQ(depois, frm->logica().painel(1).linhas);
    int cabecalhos = 0;
    for (std::size_t k = 0; k < antes.size(); ++k) {
        if (antes[k].MESTRE != QLatin1String("S")) {
            EXPECT_EQ(depois[k], antes[k]) << k;
            continue;
        }
        ++cabecalhos;
        EXPECT_NE(depois[k].LINHA, antes[k].LINHA) << k;
        EXPECT_EQ(depois[k].LINHA.left(depois[k].LINHA.size() - 8), antes[k].LINHA.left(antes[k].LINHA.size() - 8));
    }
    EXPECT_EQ(cabecalhos, 2);
}

// A double click on an item is one touch: the first press produces the item, the
// second is only the double click (the order's menu with several panels), never a
// second touch that would open the item again.
TEST_F(FrmMultTeste, ADoubleClickOnAnItemTouchesItOnce) {
    venda(QTime(9, 50), {test::itemArea("Hamburguer"), test::itemArea("Batata")}, 2);
    abrirForm(3);
    const QPoint ponto = grade(2)->retanguloDaLinha(linhaCom(2, QStringLiteral("Batata"))).center();
    pressionar(grade(2), ponto);
    ASSERT_EQ(situacaoDe("Batata"), QStringLiteral("F"));
    QMouseEvent duplo(QEvent::MouseButtonDblClick, ponto, grade(2)->mapToGlobal(ponto), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grade(2), &duplo);
    EXPECT_EQ(situacaoDe("Batata"), QStringLiteral("F"));
    EXPECT_TRUE(frm->painel(2).pnMenuPDV->isVisible());
}

// The keys reach the first panel's grid from the start: with several panels Enter
// opens the menu of the current line's order.
TEST_F(FrmMultTeste, EnterReachesTheFirstPanelFromTheStart) {
    venda(QTime(9, 50), {test::itemArea("Hamburguer"), test::itemArea("Batata")}, 1);
    abrirForm(2);
    ASSERT_EQ(QApplication::focusWidget(), grade(1));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    EXPECT_TRUE(frm->painel(1).pnMenuPDV->isVisible());
    EXPECT_EQ(situacaoDe("Hamburguer"), QStringLiteral("A"));
}

// After a window over the view closes, the keys reach the panel the cook worked in:
// Enter opens the menu of its current line's order.
TEST_F(FrmMultTeste, AfterADialogTheKeysReachThePanelAgain) {
    venda(QTime(9, 50), {test::itemArea("Hamburguer")}, 1);
    venda(QTime(9, 51), {test::itemArea("Suco")}, 2);
    registrarExibirSenhas([](TMD&, QWidget* origem) { test::AbrirEFecharJanela(origem); });
    test::DialogosComJanelas janelas;
    const std::vector<std::pair<const char*, std::function<void()>>> casos = {
        {"message", [&] { test::MensagemSemEspera(janelas); }},
        {"called tickets", [&] { test::SenhasDaBarra(frm.get()); }},
    };
    for (const auto& [janela, abrir] : casos) {
        SCOPED_TRACE(janela);
        abrirForm(2);
        frm->activateWindow();
        grade(2)->setFocus();
        test::Assentar();
        abrir();
        test::Assentar();
        EXPECT_EQ(QApplication::focusWidget(), grade(2));
        test::TeclaNaJanela(frm.get(), Qt::Key_Return);
        EXPECT_TRUE(frm->painel(2).pnMenuPDV->isVisible());
        EXPECT_FALSE(frm->painel(1).pnMenuPDV->isVisible());
        frm.reset();
    }
    registrarExibirSenhas(nullptr);
}

// One to four panels on a 1024 wide screen, at both sizes of the font button: an
// item's name too long for its panel (four panels) wraps onto more lines, drawn whole,
// never cut; its line is as tall as that, and comes whole into view.
TEST_F(FrmMultTeste, OneToFourPanelsOnA1024ScreenKeepItemNamesWhole) {
    const char* longo = "X-BURGUER DUPLO BACON CHEDDAR SEM CEBOLA";
    for (int pdv = 1; pdv <= 4; ++pdv) venda(QTime(9, 50), {test::itemArea("Suco"), test::itemArea(longo)}, pdv);
    for (const int paineis : {1, 2, 3, 4}) {
        for (const int pontos : {12, 14}) {
            SCOPED_TRACE(testing::Message() << paineis << " panels, " << pontos << " points");
            md.iTRP_QTDEAREA = static_cast<std::int16_t>(paineis);
            md.iFontTRP = pontos;
            frm = std::make_unique<TfrmTRPQuenzoMult>(md, QRect(0, 0, 1024, 768));
            frm->show();
            for (int k = 0; k < 5; ++k) QApplication::processEvents();
            for (int i = 1; i <= paineis; ++i) {
                TGradeArea* g = grade(i);
                ASSERT_EQ(g->fontePontos(), pontos);
                const int l = linhaCom(i, QString::fromLatin1(longo));
                ASSERT_GE(l, 0) << i;
                const QString texto = g->linhas()[static_cast<std::size_t>(l)].LINHA;
                const int largura = g->larguraTexto() - 4;
                ASSERT_EQ(g->larguraMarca() + g->larguraTexto(), frm->painel(i).pnlFundo->width()) << i;  // all seen
                const bool cabe = QFontMetrics(g->font()).horizontalAdvance(texto) <= largura;
                if (paineis == 4) {
                    ASSERT_FALSE(cabe) << i;  // on one line it would be cut
                }
                const QFont fonte = g->fonteDaLinha(l);
                EXPECT_GE(fonte.pixelSize(), 8);
                const QRect usado =
                    QFontMetrics(fonte).boundingRect(QRect(0, 0, largura, 1000), Qt::TextWordWrap, texto);
                g->definirLinhaAtual(l);
                const QRect r = g->retanguloDaLinha(l);
                EXPECT_LE(usado.width(), largura) << i;
                EXPECT_LE(usado.height(), r.height()) << i;
                EXPECT_EQ(r.height() > g->alturaLinha(), !cabe) << i;
                EXPECT_TRUE(g->rect().contains(r)) << i;
            }
            frm.reset();
        }
    }
}

// Orders that leave above the first line on screen do not scroll the panel: the first
// line and the current one stay on their lines.
TEST_F(FrmMultTeste, ARefreshKeepsThePanelsFirstAndCurrentLines) {
    std::vector<tools::PedidoGravado> pedidos;
    for (int k = 0; k < 30; ++k)
        pedidos.push_back(venda(QTime(9, 0).addSecs(60 * k), {test::itemArea("Suco"), test::itemArea("Batata")}, 1));
    abrirForm(1);
    TGradeArea* g = grade(1);
    g->setFocus();
    test::TeclaNaJanela(frm.get(), Qt::Key_PageDown);
    test::TeclaNaJanela(frm.get(), Qt::Key_Down);
    ASSERT_GT(g->topo(), 6);
    ASSERT_LT(g->topo() + g->linhasVisiveis(), 80);  // not held at the list's end
    const area::LinhaArea primeira = g->linhas()[static_cast<std::size_t>(g->topo())];
    const area::LinhaArea atual = g->linhas()[static_cast<std::size_t>(g->linhaAtual())];
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE VEN_CONTROLE IN (%1, %2)")
                    .arg(pedidos[0].venControle)
                    .arg(pedidos[1].venControle));
    ASSERT_TRUE(frm->logica().ExecutarTique([&] { frm->logica().tmHoraTimer(); }));
    ASSERT_EQ(g->linhas().size(), 28u * 3);
    EXPECT_TRUE(area::MesmaLinha(g->linhas()[static_cast<std::size_t>(g->topo())], primeira));
    EXPECT_TRUE(area::MesmaLinha(g->linhas()[static_cast<std::size_t>(g->linhaAtual())], atual));
}

// A till of a visible panel that does not exist: the message, then the view closes
// (which ends the program).
TEST_F(FrmMultTeste, AMissingTillClosesTheView) {
    md.aPDV_CODIGOAREA[2] = 9;
    abrirForm(2);
    EXPECT_EQ(dialogos.mensagens,
              QStringList{QStringLiteral("Algum PDV configurado para esse TRP não foi encontrado.")});
    EXPECT_FALSE(frm->isVisible());
}

// The title bar's font button sizes every panel's lines, and the next load writes its
// headers for that size.
TEST_F(FrmMultTeste, TheFontButtonSizesEveryPanel) {
    abrirForm(4);
    ASSERT_TRUE(telaAberta(tela::Area));
    ajustarFonteDasGrades(tela::Area, 14);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(grade(i)->fontePontos(), 14) << i;
    EXPECT_EQ(frm->logica().TamanhoFonte(), 14);
    frm.reset();
    EXPECT_FALSE(telaAberta(tela::Area));
}

// ---- The panel grid alone -----------------------------------------------------------

area::LinhaArea linha(const char* texto, const char* tipo, const char* situacao, QTime tempo = QTime(9, 50)) {
    area::LinhaArea l;
    l.LINHA = QString::fromLatin1(texto);
    l.TIPO = QString::fromLatin1(tipo);
    l.SITUACAO = QString::fromLatin1(situacao);
    l.DATA = kHoje;
    l.TEMPO = tempo;
    return l;
}

// Relative luminance and contrast ratio of two colours (the web's accessibility rule).
double luminancia(QColor c) {
    const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}
double contraste(QColor a, QColor b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The check and the cross stand out on every background a marked line takes: a
// produced line, highlighted or not, and a cancelled one.
TEST(GradeArea, TheMarksKeepTheirContrastOnEveryBackground) {
    for (int marca : {area::figura_marca::VistoVerde, area::figura_marca::CruzVermelha}) {
        for (const char* fundo : {"#008000", "#C0DCC0", "#808080", "#C0C0C0", "#D8E4F8", "#FFFFFF"}) {
            QImage img(16, 16, QImage::Format_ARGB32);
            img.fill(QColor::fromString(QLatin1String(fundo)));
            {
                QPainter p(&img);
                p.drawPixmap(0, 0, area::FiguraMarcaArea(marca, 16));
            }
            int nitidos = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (contraste(img.pixelColor(x, y), QColor::fromString(QLatin1String(fundo))) >= 3.0) ++nitidos;
            EXPECT_GE(nitidos, 20) << marca << " on " << fundo;
        }
    }
}

// A header wider than its panel (four panels, the largest font) loses its padding, then
// font size, never its number, pager or the last digit of its waiting time.
TEST(GradeArea, AHeaderTooWideKeepsItsNumbersAndItsTimeWhole) {
    const QString cabecalho = QStringLiteral("Delivery            Ped: 123456   Pager: 15       00:25:41");
    QFont fonte = ui::fontePontos(14, true);
    const int largura = 200;
    ASSERT_GT(QFontMetrics(fonte).horizontalAdvance(cabecalho), largura);
    const QString texto = CabecalhoQueCabe(cabecalho, fonte, largura);
    EXPECT_LE(QFontMetrics(fonte).horizontalAdvance(texto), largura);
    EXPECT_TRUE(texto.endsWith(QStringLiteral("00:25:41"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("123456")) && texto.contains(QStringLiteral("Pager: 15")));
    EXPECT_GE(fonte.pixelSize(), 8);
    EXPECT_LT(fonte.pixelSize(), ui::fontePontos(14, true).pixelSize());

    QFont normal = ui::fontePontos(10, true);
    EXPECT_EQ(CabecalhoQueCabe(QStringLiteral("Mesa  Nº 12   00:01:02"), normal, 400),
              QStringLiteral("Mesa  Nº 12   00:01:02"));
    EXPECT_EQ(normal.pixelSize(), ui::fontePontos(10, true).pixelSize());
}

// Each line in its colours, produced and cancelled items with their marks, the header
// red once its order waited past the limit.
TEST(GradeArea, DrawsEachLineInItsColoursWithItsMark) {
    TGradeArea g(2);
    g.resize(476, 400);
    g.definirLarguraTexto(420);
    g.definirRegraCor(true, 600);
    g.definirRelogio([] { return QDateTime(kHoje, QTime(10, 0)); });
    g.definirLinhas({linha("Balcão Nº 1", "V", "N", QTime(9, 49, 59)),  // 601 s: late
                     linha("Balcão Nº 2", "V", "N", QTime(9, 50)),      // 600 s: not yet
                     linha("   1    Suco", "I", "A"), linha("   1    Batata", "I", "F"),
                     linha("   1    Salada", "I", "C"), linha("   1    Pudim", "I", "A")},
                    5);
    const QImage img = g.grab().toImage();
    const int h = g.alturaLinha();
    const auto fundo = [&](int l) { return QColor(img.pixel(300, l * h + 2)).name(); };
    EXPECT_EQ(fundo(0), QStringLiteral("#ff0000"));
    EXPECT_EQ(fundo(1), QStringLiteral("#000080"));
    EXPECT_EQ(fundo(2), QStringLiteral("#d8e4f8"));
    EXPECT_EQ(fundo(3), QStringLiteral("#c0dcc0"));
    EXPECT_EQ(fundo(4), QStringLiteral("#c0c0c0"));
    EXPECT_EQ(fundo(5), QStringLiteral("#0000ff"));  // the current line

    // The mark cell: green strokes on the produced line, red on the cancelled one,
    // nothing on an open one.
    const auto tracos = [&](int l, auto cor) {
        int n = 0;
        for (int y = l * h + 5; y < l * h + 21; ++y)
            for (int x = 6; x < 22; ++x) n += cor(QColor(img.pixel(x, y))) ? 1 : 0;
        return n;
    };
    const auto verde = [](QColor c) { return c.green() > c.red() + 60 && c.green() > c.blue() + 60; };
    const auto vermelho = [](QColor c) { return c.red() > c.green() + 80 && c.red() > c.blue() + 80; };
    EXPECT_GT(tracos(3, verde), 10);
    EXPECT_GT(tracos(4, vermelho), 10);
    EXPECT_EQ(tracos(2, verde) + tracos(2, vermelho), 0);
}

// The keys move the current line and report it, a page at a time with the view; a
// press below the last line reports -1 and leaves the current line.
TEST(GradeArea, KeysAndPressesMoveTheCurrentLine) {
    TGradeArea g(1);
    std::vector<area::LinhaArea> linhas;
    for (int i = 0; i < 100; ++i) linhas.push_back(linha("item", "I", "A"));
    g.resize(476, g.alturaLinha() * 10 + 5);
    g.definirLinhas(linhas, -1);
    std::vector<int> movida, pressionada;
    int enter = 0;
    QObject::connect(&g, &TGradeArea::linhaMovida, [&](int l) { movida.push_back(l); });
    QObject::connect(&g, &TGradeArea::linhaPressionada, [&](int l) { pressionada.push_back(l); });
    QObject::connect(&g, &TGradeArea::teclaEnter, [&] { ++enter; });
    const auto tecla = [&](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&g, &e);
        return std::pair{g.linhaAtual(), g.topo()};
    };
    EXPECT_EQ(tecla(Qt::Key_Down), std::pair(0, 0));
    EXPECT_EQ(tecla(Qt::Key_PageDown), std::pair(10, 10));
    EXPECT_EQ(tecla(Qt::Key_Up), std::pair(9, 9));
    EXPECT_EQ(tecla(Qt::Key_PageUp), std::pair(0, 0));
    g.definirLinhaAtual(95);
    EXPECT_EQ(tecla(Qt::Key_PageDown), std::pair(99, 90));
    EXPECT_EQ(movida, (std::vector<int>{0, 10, 9, 0, 99}));
    tecla(Qt::Key_Return);
    EXPECT_EQ(enter, 1);

    g.definirLinhas(std::vector<area::LinhaArea>(linhas.begin(), linhas.begin() + 3), 1);
    pressionar(&g, QPoint(100, g.alturaLinha() * 2 + 3));
    pressionar(&g, QPoint(100, g.alturaLinha() * 5));
    EXPECT_EQ(pressionada, (std::vector<int>{2, -1}));
    EXPECT_EQ(g.linhaAtual(), 2);
}

// A wrapped line is as tall as its lines of text: touches, the lines after it and the
// scroll to the current line all follow its height.
TEST(GradeArea, AWrappedLineMovesTheLinesAfterIt) {
    TGradeArea g(4);
    g.resize(250, 0);
    g.definirLarguraTexto(225);
    std::vector<area::LinhaArea> linhas;
    for (int i = 0; i < 20; ++i) linhas.push_back(linha("   1    Suco", "I", "A"));
    linhas[3] = linha("   1    X-BURGUER DUPLO BACON CHEDDAR SEM CEBOLA ", "I", "A");
    g.resize(250, g.alturaLinha() * 6 + 3);
    g.definirLinhas(linhas, 0);
    const QRect longa = g.retanguloDaLinha(3);
    EXPECT_GT(longa.height(), g.alturaLinha());
    EXPECT_EQ(g.retanguloDaLinha(4).top(), longa.bottom() + 1);
    EXPECT_EQ(g.linhaEm(QPoint(100, longa.bottom() - 2)), 3);
    EXPECT_EQ(g.linhaEm(QPoint(100, longa.bottom() + 2)), 4);
    EXPECT_LT(g.linhasVisiveis(), 6);  // the long line takes the room of more than one
    for (int l = 0; l < 20; ++l) {
        g.definirLinhaAtual(l);
        EXPECT_TRUE(g.rect().contains(g.retanguloDaLinha(l))) << l;
    }
    // The last line ends at the bottom: no empty room under it.
    EXPECT_GE(g.retanguloDaLinha(19).bottom(), g.height() - g.alturaLinha());

    // Short lines keep the grid's font and one line.
    QFont fonte = ui::fontePontos(12);
    EXPECT_EQ(LinhasDoItem(QStringLiteral("   1    Suco"), fonte, 225), 1);
    EXPECT_EQ(fonte.pixelSize(), ui::fontePontos(12).pixelSize());
    // A line too long for three lines at 8 pixels takes as many as it needs.
    QString muito;
    for (int i = 0; i < 12; ++i) muito += QStringLiteral("PALAVRA ");
    fonte = ui::fontePontos(14);
    EXPECT_GT(LinhasDoItem(muito, fonte, 60), 3);
    EXPECT_EQ(fonte.pixelSize(), 8);
}

}  // namespace

namespace {

// What the assembly strip asked of the window system.
class JanelasGravadas : public platform::AssemblyWindows {
public:
    explicit JanelasGravadas(QStringList* pedidos) : pedidos_(pedidos) {}
    void DevolverFoco(const QString& classe, quintptr) override { *pedidos_ << classe; }
    void ManterAcima(quintptr) override {}
    QString backend() const override { return QStringLiteral("gravadas"); }

private:
    QStringList* pedidos_;
};

// The strip gives the focus back to the window the till program named in its file,
// after a touch on a line and after a click on a panel's frame.
TEST_F(FrmMultTeste, TheAssemblyStripGivesTheFocusBackToTheTillsWindow) {
    QTemporaryDir raiz;
    platform::setRootFolder(raiz.path());
    QDir(raiz.path()).mkpath(QStringLiteral("pdvquenzo"));
    QFile arquivo(raiz.path() + QStringLiteral("/pdvquenzo/log_trpmontagem.dat"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("OutroPrograma\r\nPDVQuenzo\r\n");
    arquivo.close();
    venda(QTime(9, 50), {test::itemArea("X-Burger"), test::itemArea("Batata")}, 1);

    md.bTRPMontagem = true;
    md.bTRP_PERMITIRBAIXA = true;
    frm = std::make_unique<TfrmTRPQuenzoMult>(md, kTela);
    QStringList pedidos;
    frm->definirJanelas(std::make_unique<JanelasGravadas>(&pedidos));
    frm->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(frm->geometry(), QRect(800, 0, 480, 800));
    EXPECT_FALSE(frm->btnRecuperar);  // the strip has no recall over the till

    tocarNaGrade(1, linhaCom(1, QStringLiteral("X-Burger")));
    EXPECT_EQ(situacaoDe("X-Burger"), QStringLiteral("F"));
    ASSERT_FALSE(pedidos.isEmpty());
    EXPECT_EQ(pedidos.last(), QStringLiteral("PDVQuenzo"));
    pedidos.clear();
    pressionar(frm->painel(1).pn, QPoint(1, 1));
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("PDVQuenzo")});
    platform::setRootFolder(QString());
}

}  // namespace
