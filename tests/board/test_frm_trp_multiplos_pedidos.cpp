// The board's form on the offscreen platform: the layouts of 8 and 12 areas, the
// header labels, the keys of the numeric pad reaching their operations, touches on an
// area selecting it, and the refusal of a narrow screen.

#include "board/frm_trp_multiplos_pedidos.h"

#include "board/frm_ajuda.h"
#include "board/grade_quadro.h"
#include "quadro_fixture.h"
#include "board/rotulo_estatistica.h"
#include "board/textos_quadro.h"
#include "core/pedidos_reabertos.h"
#include "core/resolucao_tela.h"
#include "core/telas_da_barra.h"
#include "recuperar_teste.h"
#include "ui/fontes.h"
#include "ui/flat_button.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <map>

using namespace trp;
using test::item;

namespace {

void clicar(QWidget* w, QPoint p = QPoint(5, 5)) {
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    QMouseEvent solta(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

class FormQuadroTeste : public test::QuadroFixture {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("frm_multiplos_pedidos")); }
    static void TearDownTestSuite() { apagarBanco(); }

    void abrirForm(int areas, QRect tela = QRect(0, 0, 1024, 768)) {
        frm = std::make_unique<TfrmTRPMultiplosPedidos>(md, areas, tela);
        frm->show();
        QApplication::processEvents();
        QApplication::processEvents();
        frm->activateWindow();
    }
    void TearDown() override {
        if (frm) frm->close();
        frm.reset();
    }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::KeypadModifier) {
        QWidget* foco = QApplication::focusWidget();
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(foco ? foco : frm.get(), &e);
    }

    std::unique_ptr<TfrmTRPMultiplosPedidos> frm;
};

TEST_F(FormQuadroTeste, AreasLieAtTheirPlacesInBothLayouts) {
    vendas(14);
    abrirForm(12, QRect(0, 0, 1280, 1024));
    EXPECT_EQ(frm->quadro()->geometry(), QRect(128, 128, 1024, 768));
    EXPECT_EQ(frm->area(0).pnlArea->geometry(), QRect(1, 32, 256, 241));
    EXPECT_EQ(frm->area(8).pnlArea->geometry(), QRect(-1, 509, 256, 241));
    EXPECT_EQ(frm->area(1).GridArea->objectName(), QStringLiteral("GridArea2"));
    EXPECT_TRUE(frm->area(11).pnlArea->isVisible());
    EXPECT_EQ(frm->hdrPagina->caption(), QStringLiteral("1/2"));
    EXPECT_TRUE(frm->area(0).pnlArea->autoFillBackground());  // the yellow frame
    EXPECT_EQ(frm->area(0).lblTipoVenda->text().left(8), QStringLiteral("BALCÃO: "));
    EXPECT_EQ(frm->area(0).lblPDV->text(), QStringLiteral("1-Caixa 1"));
    EXPECT_EQ(frm->area(0).lblTime->text(), QStringLiteral("02:00:00"));
    EXPECT_EQ(frm->btnAjuda->geometry().left(), 1024 / 2 - 335);

    frm->close();
    abrirForm(8);
    EXPECT_EQ(frm->area(4).pnlArea->geometry(), QRect(0, 387, 256, 357));
    EXPECT_EQ(frm->area(4).pnlgrid->height(), 270);
    EXPECT_FALSE(frm->area(8).pnlArea->isVisible());
    EXPECT_EQ(frm->hdrPagina->caption(), QStringLiteral("1/2"));
}

TEST_F(FormQuadroTeste, PadKeysReachTheirOperations) {
    vendas(13);
    venda(QTime(7, 0), {item("A"), item("B")});
    abrirForm(12);
    tecla(Qt::Key_2);
    EXPECT_EQ(frm->logica().linhaAtual[0], 1);
    tecla(Qt::Key_6);
    EXPECT_EQ(frm->logica().nAreaSelecionada, 1);
    EXPECT_EQ(QApplication::focusWidget(), frm->area(1).GridArea);
    tecla(Qt::Key_4);
    EXPECT_EQ(frm->logica().nAreaSelecionada, 0);
    tecla(Qt::Key_9);
    EXPECT_EQ(frm->hdrPagina->caption(), QStringLiteral("2/2"));
    tecla(Qt::Key_7);
    EXPECT_EQ(frm->hdrPagina->caption(), QStringLiteral("1/2"));
    // ENTER opens the confirmation panel; pad 2 moves to "Cancelar", ENTER presses it.
    tecla(Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(frm->area(0).pnlConfirmaArea->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), frm->area(0).btnBaixaPedido);
    tecla(Qt::Key_2);
    EXPECT_EQ(QApplication::focusWidget(), frm->area(0).btnCancel);
    tecla(Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(frm->area(0).pnlConfirmaArea->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), frm->area(0).GridArea);
}

TEST_F(FormQuadroTeste, APressOnAnyPartOfAnAreaSelectsIt) {
    vendas(3);
    abrirForm(12);
    clicar(frm->area(2).lblPDV);
    EXPECT_EQ(frm->logica().nAreaSelecionada, 2);
    clicar(frm->area(1).GridArea, QPoint(50, 5));
    EXPECT_EQ(frm->logica().nAreaSelecionada, 1);
    EXPECT_TRUE(frm->area(1).pnlArea->autoFillBackground());
    EXPECT_FALSE(frm->area(2).pnlArea->autoFillBackground());
}

// A double tap on an item produces it once: the second press does not open it again.
TEST_F(FormQuadroTeste, ADoubleTapOnAnItemIsOneTouch) {
    const auto g = venda(QTime(9, 50), {item("X-Burger"), item("Batata")});
    abrirForm(12);
    TGradeQuadro* grade = frm->area(0).GridArea;
    const QPoint p(50, 5);
    ASSERT_EQ(frm->logica().nAreaSelecionada, 0);
    clicar(grade, p);
    QMouseEvent duplo(QEvent::MouseButtonDblClick, p, grade->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grade, &duplo);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT CAST(LIST(TRP_SITUACAO, '') AS VARCHAR(10)) FROM (SELECT "
                                           "TRP_SITUACAO FROM TRP WHERE VEN_CONTROLE = %1 ORDER BY TRP_SEQ)")
                                .arg(g.venControle)),
              QStringLiteral("FA"));
}

TEST_F(FormQuadroTeste, TheScrollStripShowsOverElevenRowsWithEightAreas) {
    std::vector<tools::ItemPedido> muitos;
    for (int i = 0; i < 12; ++i) muitos.push_back(item("Item"));
    venda(QTime(9, 0), muitos);
    venda(QTime(9, 1), {muitos.begin(), muitos.begin() + 11});
    abrirForm(8);
    EXPECT_TRUE(frm->area(0).pnlControl->isVisible());
    EXPECT_FALSE(frm->area(1).pnlControl->isVisible());
    clicar(frm->area(0).btnRolarAbaixo);
    EXPECT_GT(frm->area(0).GridArea->topo(), 0);
}

// Every row of a long order, rows whose description wraps among them, comes fully into
// view by the strip, never under it, and is whole when the keys make it the current
// row, at both sizes of the font button and in both layouts; the five-second reload
// keeps each area's place and current row.
TEST_F(FormQuadroTeste, EveryRowOfALongOrderReachesViewAndKeepsItsPlaceAcrossTheReload) {
    std::vector<tools::ItemPedido> muitos;
    for (int i = 0; i < 25; ++i)
        muitos.push_back(item(i % 3 == 1 ? "Pizza Grande Meia Calabresa Meia Queijos" : "Item"));
    venda(QTime(9, 0), muitos);
    venda(QTime(9, 1), muitos);
    struct Caso {
        int areas, pontos;
    } casos[] = {{8, 8}, {8, 11}, {12, 8}, {12, 11}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.areas) + " areas, " + std::to_string(caso.pontos) + " points");
        md.iFontAreaPedido = caso.pontos;
        abrirForm(caso.areas);
        ASSERT_EQ(frm->area(0).GridArea->fontePontos(), caso.pontos);
        for (int a : {0, 1}) {
            const TfrmTRPMultiplosPedidos::ControlesArea& c = frm->area(a);
            TGradeQuadro* g = c.GridArea;
            ASSERT_TRUE(c.pnlControl->isVisible());
            EXPECT_LE(g->geometry().bottom(), c.pnlControl->geometry().top()) << "the strip covers the grid";
            EXPECT_GT(g->alturaConteudo(), 25 * TGradeQuadro::kAlturaLinha) << "no description wrapped";
            // By the strip: every row wholly in view at some step, the last one at the end.
            std::vector<bool> vista(25, false);
            const auto marcarVistas = [&] {
                for (int i = g->topo(); i < g->topo() + g->linhasVisiveis(); ++i) {
                    const QRect r = g->retanguloLinha(i);
                    if (r.top() >= 0 && r.bottom() < g->height()) vista[static_cast<std::size_t>(i)] = true;
                }
            };
            marcarVistas();
            for (int vez = 0; vez < 25 && g->topo() + g->linhasVisiveis() < 25; ++vez) {
                clicar(c.btnRolarAbaixo);
                marcarVistas();
            }
            EXPECT_EQ(g->topo() + g->linhasVisiveis(), 25) << "the last row in view";
            for (int i = 0; i < 25; ++i) EXPECT_TRUE(vista[static_cast<std::size_t>(i)]) << "row " << i;
        }
        // By the keys: each row the current one, whole inside its grid.
        TGradeQuadro* g = frm->area(0).GridArea;
        frm->logica().Executar([&] { frm->logica().SelecionarArea(0); });
        for (int i = 0; i < 25; ++i) tecla(Qt::Key_8);
        for (int i = 0; i < 25; ++i) {
            const QRect r = g->retanguloLinha(g->linhaAtual());
            EXPECT_EQ(g->linhaAtual(), i);
            EXPECT_TRUE(r.top() >= 0 && r.bottom() < g->height()) << "row " << i << " at " << r.top() << ".." << r.bottom();
            tecla(Qt::Key_2);
        }
        // Area 0 on a row in the middle, area 1 scrolled back a page from its end: a
        // reload keeps both.
        for (int i = 0; i < 11; ++i) tecla(Qt::Key_8);
        ASSERT_EQ(g->linhaAtual(), 13);
        clicar(frm->area(1).btnRolarAcima);
        const int topo0 = frm->area(0).GridArea->topo(), linha0 = frm->area(0).GridArea->linhaAtual();
        const int topo1 = frm->area(1).GridArea->topo(), linha1 = frm->area(1).GridArea->linhaAtual();
        ASSERT_GT(topo1, 0);
        ASSERT_TRUE(frm->logica().ExecutarTique([&] { frm->logica().tmrUpdateAllTimer(); }));
        EXPECT_EQ(frm->area(0).GridArea->topo(), topo0);
        EXPECT_EQ(frm->area(0).GridArea->linhaAtual(), linha0);
        EXPECT_EQ(frm->area(1).GridArea->topo(), topo1);
        EXPECT_EQ(frm->area(1).GridArea->linhaAtual(), linha1);
        frm->close();
        frm.reset();
    }
}

// The font button enlarges every text the cook reads from the pass, and at its smallest
// and largest size, with 8 and 12 areas, the order number, the waiting time, the pager
// and a 10-character quantity are whole, every line of a 55-character address lies
// inside its label and the header, and the footer's figures end before the edge.
TEST_F(FormQuadroTeste, TheFontButtonEnlargesTheBoardAndNothingTheCookNeedsIsCut) {
    const QString endereco = QStringLiteral("Rua das Acácias Amarelas, 1234, Apto 56, Bloco B, Fundo");
    ASSERT_EQ(endereco.size(), 55);
    tools::NovoPedido p;
    p.data = test::kHoje;
    p.hora = QTime(7, 0);  // the oldest order: area 1
    p.tipoVenda = 2;
    p.venControle = 1234;
    p.infAdicional = endereco;
    p.viagem = true;
    p.pager = 123;
    p.pdv = 2;
    tools::ItemPedido grande = item("Pizza Grande Meia Calabresa Meia Queijos");
    grande.qtdeMilesimos = 123456789;  // 123456.789: 10 characters
    tools::ItemPedido medio = item("Refrigerante");
    medio.qtdeMilesimos = 1234567;  // 1234.567
    p.itens = {grande, medio, item("Batata")};
    cenario->venda(p);
    vendas(11);
    const QChar separador = QLocale().decimalPoint().at(0);

    for (int areas : {8, 12}) {
        abrirForm(areas);
        const TfrmTRPMultiplosPedidos::ControlesArea& c = frm->area(0);
        const int alturaGrade8 = c.pnlgrid->height();
        const QFont grade8 = c.GridArea->font();
        std::map<int, int> rodape;  // the footer's character height at each size
        for (int pontos : {11, 8}) {
            SCOPED_TRACE(std::to_string(areas) + " areas, " + std::to_string(pontos) + " points");
            ajustarFonteDasGrades(tela::Quadro, pontos);
            ASSERT_EQ(frm->fontePontos(), pontos);
            const QFont fonte = ui::fontePontos(pontos, true);
            // Every text grows with the button: the header's, the grid's, the footer's.
            for (QLabel* l : {c.lblPDV, c.lblInfAdic, c.lblViagem, c.lblPager})
                EXPECT_EQ(l->font().pixelSize(), fonte.pixelSize()) << qPrintable(l->objectName());
            EXPECT_EQ(c.GridArea->font().pixelSize(), fonte.pixelSize());
            rodape[pontos] = static_cast<TRotuloEstatistica*>(frm->lblHoraAtual)->fonteFigura().pixelSize();

            const auto inteiro = [](QLabel* l) {
                auto* estatistica = qobject_cast<TRotuloEstatistica*>(l);
                const int largura = estatistica ? estatistica->larguraNecessaria()
                                                : quadro::LarguraTexto(QFontMetrics(l->font()), l->text());
                return l->width() >= largura && l->x() >= 0 && l->geometry().right() < l->parentWidget()->width();
            };
            EXPECT_TRUE(c.lblTipoVenda->text().endsWith(QStringLiteral("1234"))) << c.lblTipoVenda->text().toStdString();
            EXPECT_TRUE(inteiro(c.lblTipoVenda));
            EXPECT_EQ(c.lblTime->text(), QStringLiteral("03:00:00"));
            EXPECT_TRUE(inteiro(c.lblTime));
            EXPECT_LE(c.lblTipoVenda->geometry().right(), c.lblTime->x());
            EXPECT_EQ(c.lblPager->text(), QStringLiteral("Pager: 123"));
            EXPECT_TRUE(c.lblPager->isVisible() && inteiro(c.lblPager));
            EXPECT_TRUE(c.lblViagem->isVisible() && inteiro(c.lblViagem));
            EXPECT_LE(c.lblPager->geometry().right(), c.lblViagem->x());

            // The address: all of it, each line inside the label, the label inside the header.
            const QFontMetrics fm(c.lblInfAdic->font());
            const QStringList linhas = c.lblInfAdic->text().split(QLatin1Char('\n'));
            EXPECT_EQ(linhas.join(QLatin1Char(' ')), endereco);
            for (const QString& linha : linhas) EXPECT_LE(quadro::LarguraTexto(fm, linha), c.lblInfAdic->width());
            EXPECT_GE(c.lblInfAdic->height(), static_cast<int>(linhas.size()) * fm.lineSpacing());
            EXPECT_LE(c.lblInfAdic->geometry().bottom(), c.pnlCabecalho->height() - 1);
            EXPECT_LE(c.btnBaixa->geometry().bottom(), c.pnlCabecalho->height() - 1);
            // The parts below the header follow it and stay inside the area.
            EXPECT_GE(c.StaticText->y(), c.pnlCabecalho->geometry().bottom());
            EXPECT_GE(c.pnlgrid->y(), c.StaticText->geometry().bottom() - 1);
            EXPECT_LE(c.pnlgrid->geometry().bottom(), c.pnlArea->height() - 1);
            EXPECT_LE(c.pnlConfirmaArea->geometry().bottom(), c.pnlArea->height() - 1);

            // The quantities whole in their column.
            TGradeQuadro* g = c.GridArea;
            for (int linha : {0, 1}) {
                const QString qtde = quadro::TextoQtde(g->itens()[static_cast<std::size_t>(linha)].TRP_QTDE, separador);
                EXPECT_EQ(qtde.size(), linha == 0 ? 10 : 8);
                EXPECT_GE(g->colunaQtde(0, 10).width(), quadro::LarguraTexto(QFontMetrics(g->fonteLinha(linha)), qtde));
                EXPECT_LE(g->colunaDescricao(0, 10).right(), g->width() - 1);
            }
            // The description wraps instead of losing its end.
            EXPECT_EQ(g->linhasDescricao(0).join(QLatin1Char(' ')),
                      QStringLiteral("Pizza Grande Meia Calabresa Meia Queijos"));

            // The footer's figures whole, in order, before the divider and the edge.
            QLabel* anterior = nullptr;
            for (QLabel* l : {frm->lblPedidos, frm->lblBaixados, frm->lblEmAberto, frm->lblEmEspera, frm->lblCancelados,
                              frm->lblBaixadosHora, frm->lblTempoMedio, frm->lblDiario, frm->lblHoraAtual}) {
                EXPECT_TRUE(inteiro(l)) << qPrintable(l->objectName());
                EXPECT_LE(l->geometry().bottom(), frm->pnlRodape->height() - 1);
                if (anterior) {
                    EXPECT_LT(anterior->geometry().right(), l->x()) << qPrintable(l->objectName());
                }
                anterior = l;
            }
            EXPECT_LT(frm->lblBaixadosHora->geometry().right(), 650);
        }
        EXPECT_GT(rodape[11], rodape[8]) << "the footer's figures grew";
        // Back at 8 points: the grid and the header as they were.
        EXPECT_EQ(c.pnlgrid->height(), alturaGrade8);
        EXPECT_EQ(c.GridArea->font(), grade8);
        frm->close();
        frm.reset();
    }
}

TEST_F(FormQuadroTeste, HoldCompletionAndViewKeysReachTheBoardAndTheToolbarFollows) {
    md.bTRP_REGTEMPOPRODUCAO = false;
    venda(QTime(9, 0), {item("A"), item("B")});
    venda(QTime(9, 1));
    abrirForm(12);
    EXPECT_EQ(frm->hdrSituacao->caption(), QStringLiteral("Em Aberto"));
    EXPECT_FALSE(frm->btnEmEspera->isEnabled());
    EXPECT_EQ(frm->lblEmAberto->text(), QStringLiteral("Em Aberto: 2"));
    EXPECT_EQ(frm->lblBaixados->text(), QStringLiteral("Baixados: 0"));
    EXPECT_EQ(frm->lblDiario->text(), QStringLiteral("Diário: 00:00:00"));
    EXPECT_EQ(frm->lblHoraAtual->text(), QStringLiteral("Hora Atual: 00:00:00"));
    for (QLabel* l : {frm->lblBaixados, frm->lblDiario, frm->lblHoraAtual, frm->lblBaixadosHora})
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 0, 0x80)) << qPrintable(l->objectName());
    EXPECT_EQ(frm->lblEmAberto->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
    EXPECT_EQ(frm->lblTempoMedio->geometry().left(), 665);
    EXPECT_EQ(frm->lblBaixadosHora->toolTip(), QStringLiteral("Total de pedidos baixados durante na hora atual."));

    // The header's "Baixar" selects its area and opens its confirmation; "Cancelar" closes it.
    clicar(frm->area(1).btnBaixa);
    EXPECT_EQ(frm->logica().nAreaSelecionada, 1);
    EXPECT_TRUE(frm->area(1).pnlConfirmaArea->isVisible());
    frm->area(1).btnCancel->click();
    EXPECT_FALSE(frm->area(1).pnlConfirmaArea->isVisible());
    clicar(frm->area(0).lblPDV);

    // Pad 5 holds the selected order: the hold button wakes up.
    tecla(Qt::Key_5);
    EXPECT_EQ(frm->logica().nQtdeEspera, 1);
    EXPECT_TRUE(frm->btnEmEspera->isEnabled());
    EXPECT_EQ(frm->lblEmEspera->text(), QStringLiteral("Em Espera: 1"));
    // Pad 1 in the open view: the hold view, whose header buttons read "Normal".
    tecla(Qt::Key_1);
    EXPECT_EQ(frm->hdrSituacao->caption(), QStringLiteral("Em Espera"));
    EXPECT_EQ(frm->btnEmEspera->text(), QStringLiteral("Abertos"));
    EXPECT_EQ(frm->area(0).btnEspera->text(), QStringLiteral("Normal"));
    // Space on the first of two items completes it; ENTER on the last opens the panel
    // whose "Baixar Pedido" completes the order; the hold view empties and the board
    // goes back to the open view by itself at the next count.
    tecla(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(frm->logica().cdsClientAreas[0].front().TRP_SITUACAO, QStringLiteral("F"));
    tecla(Qt::Key_Return, Qt::NoModifier);
    ASSERT_TRUE(frm->area(0).pnlConfirmaArea->isVisible());
    tecla(Qt::Key_Space, Qt::NoModifier);
    EXPECT_FALSE(frm->area(0).pnlConfirmaArea->isVisible());
    frm->logica().Executar([&] { frm->logica().tmrHoraTimer(); });
    EXPECT_EQ(frm->hdrSituacao->caption(), QStringLiteral("Em Aberto"));
    EXPECT_EQ(frm->lblBaixados->text(), QStringLiteral("Baixados: 1"));
    EXPECT_TRUE(frm->btnBaixado->isEnabled());

    // The completed view: its header buttons are disabled.
    clicar(frm->btnBaixado);
    EXPECT_EQ(frm->hdrSituacao->caption(), QStringLiteral("Baixados"));
    EXPECT_EQ(frm->btnBaixado->text(), QStringLiteral("Abertos"));
    EXPECT_FALSE(frm->area(0).btnBaixa->isEnabled());
    EXPECT_FALSE(frm->area(0).btnEspera->isEnabled());
}

TEST_F(FormQuadroTeste, TheHelpScreenOpensWithItsKeysAndClosesWithEnter) {
    vendas(3);
    abrirForm(12);
    tecla(Qt::Key_6);
    ASSERT_EQ(frm->logica().nAreaSelecionada, 1);
    for (auto [k, m] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_3, Qt::NoModifier},
                        std::pair{Qt::Key_3, Qt::KeypadModifier}}) {
        QStringList linhas;
        bool aberta = false;
        // The board opens the help once the key's action is over; the check runs inside it.
        tecla(k, m);
        QTimer::singleShot(0, [&] {
            auto* ajuda = qobject_cast<TfrmAjuda*>(QApplication::activeModalWidget());
            if (!ajuda) return;
            aberta = true;
            EXPECT_EQ(ajuda->size(), QSize(504, 365));
            EXPECT_EQ(ajuda->btnFechar->text(), QStringLiteral("&FECHAR [ENTER]"));
            linhas = ajuda->memObs->toPlainText().split(QLatin1Char('\n'));
            // ENTER closes it wherever the focus is.
            ajuda->memObs->setFocus();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(ajuda->memObs, &enter);
        });
        for (int i = 0; i < 5 && !aberta; ++i) QApplication::processEvents();
        EXPECT_TRUE(aberta) << k;
        ASSERT_EQ(linhas.size(), 11);
        EXPECT_EQ(linhas[0], QStringLiteral("0 ou ESPAÇO - baixa um item;"));
        EXPECT_EQ(linhas[7], QStringLiteral("7 - Move para a página anterior de pedidos;  "));
        EXPECT_EQ(linhas[10], QStringLiteral("ENTER - Baixa pedido."));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(frm->logica().nAreaSelecionada, 1);
        EXPECT_EQ(frm->focusWidget(), frm->area(1).GridArea);
    }
    // Its button closes it too.
    bool fechou = false;
    frm->btnAjuda->click();
    QTimer::singleShot(0, [&] {
        if (auto* ajuda = qobject_cast<TfrmAjuda*>(QApplication::activeModalWidget())) {
            ajuda->btnFechar->click();
            fechou = true;
        }
    });
    for (int i = 0; i < 5 && !fechou; ++i) QApplication::processEvents();
    EXPECT_TRUE(fechou);
}

// "Recuperar [F8]" joins the toolbar with every control after it still in order and
// clear of the title bar's "Consolidado"; F8 and the button open the recall. The order
// reopened from the completed view is back in the open view, its tile selected and
// marked "REABERTO", until it is completed again.
TEST_F(FormQuadroTeste, F8BringsAReopenedOrderBackInTheOpenViewMarkedUntilCompletedAgain) {
    reabertos::Esquecer();
    vendas(2);
    const tools::PedidoGravado pronto = venda(QTime(8, 30), {item("Pudim")});
    ASSERT_TRUE(test::BaixarPedido(md, pronto).pedidoEncerrado);
    abrirForm(12);
    std::vector<QWidget*> barra{frm->btnAjuda, frm->btnRecuperar, frm->btnBaixado, frm->hdrSituacao};
    for (const char* nome : {"btnSenhas", "btnEmEspera", "btnVoltarPagina", "hdrPagina", "btnAvancarPagina",
                             "btnConsolidado"})
        if (auto* w = frm->findChild<QWidget*>(QString::fromLatin1(nome))) barra.push_back(w);
    ASSERT_EQ(barra.size(), 10u);
    for (std::size_t i = 1; i < barra.size(); ++i)
        EXPECT_GT(barra[i]->x(), barra[i - 1]->geometry().right()) << barra[i]->objectName().toStdString();
    EXPECT_EQ(frm->btnRecuperar->text(), QStringLiteral("Recuperar [F8]"));

    int aberturas = 0;
    definirAbrirRecuperar(test::ContarAberturas(aberturas));
    frm->btnRecuperar->click();
    EXPECT_EQ(aberturas, 1);

    frm->btnBaixado->click();  // the completed view
    ASSERT_FALSE(frm->logica().bExibirAbertos);
    definirAbrirRecuperar(test::RecuperarPeloNumero(pronto.venControle));
    dialogos.responder({true});
    tecla(Qt::Key_F8, Qt::NoModifier);
    EXPECT_TRUE(frm->logica().bExibirAbertos);
    const int a = frm->logica().nAreaSelecionada;
    ASSERT_GE(a, 0);
    EXPECT_EQ(frm->logica().cdsClientAreas[static_cast<std::size_t>(a)].front().VEN_CONTROLE, pronto.venControle);
    EXPECT_TRUE(frm->area(a).lblInfAdic->text().startsWith(QStringLiteral("REABERTO"))) << frm->area(a).lblInfAdic->text().toStdString();
    EXPECT_FALSE(frm->area(0).lblInfAdic->text().contains(QStringLiteral("REABERTO")));

    // Completed again with ENTER on its tile: off the board, no longer marked.
    tecla(Qt::Key_Return, Qt::NoModifier);
    ASSERT_TRUE(frm->area(a).pnlConfirmaArea->isVisible());
    tecla(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = 'Pudim'")),
              QStringLiteral("F"));
    EXPECT_FALSE(reabertos::Reaberto({pronto.data, pronto.venControle, pronto.ctrlVenda, pronto.hrProducaoIni}));
    for (int k = 0; k < 12; ++k) {
        if (frm->logica().vazia(k)) continue;
        EXPECT_NE(frm->logica().cdsClientAreas[static_cast<std::size_t>(k)].front().VEN_CONTROLE, pronto.venControle);
        EXPECT_FALSE(frm->area(k).lblInfAdic->text().contains(QStringLiteral("REABERTO"))) << k;
    }
    EXPECT_TRUE(dialogos.mensagens.isEmpty()) << dialogos.mensagens.join(QLatin1Char('|')).toStdString();
    definirAbrirRecuperar(nullptr);
}

// An order reopened onto another page than the one shown: the board turns to its page
// and selects its tile.
TEST_F(FormQuadroTeste, AReopenedOrderOnAnotherPageIsShownOnItsPage) {
    reabertos::Esquecer();
    vendas(12);
    const tools::PedidoGravado pronto = venda(QTime(9, 30), {item("Pudim")});  // the thirteenth
    ASSERT_TRUE(test::BaixarPedido(md, pronto).pedidoEncerrado);
    vendas(1);  // keeps a second page after the reopen's one
    abrirForm(12);
    ASSERT_EQ(frm->logica().nPaginaAtual, 1);
    definirAbrirRecuperar(test::RecuperarPeloNumero(pronto.venControle));
    dialogos.responder({true});
    tecla(Qt::Key_F8, Qt::NoModifier);
    EXPECT_EQ(frm->logica().nPaginaAtual, 2);
    const int a = frm->logica().nAreaSelecionada;
    ASSERT_GE(a, 0);
    EXPECT_EQ(frm->logica().cdsClientAreas[static_cast<std::size_t>(a)].front().VEN_CONTROLE, pronto.venControle);
    EXPECT_TRUE(frm->area(a).lblInfAdic->text().startsWith(QStringLiteral("REABERTO")));
    EXPECT_TRUE(dialogos.mensagens.isEmpty()) << dialogos.mensagens.join(QLatin1Char('|')).toStdString();
    definirAbrirRecuperar(nullptr);
}

TEST_F(FormQuadroTeste, ANarrowScreenIsRefused) {
    test::RecordingDialogs gravador;
    EXPECT_FALSE(VerificarResolucao(800));
    ASSERT_FALSE(gravador.textos.isEmpty());
    EXPECT_TRUE(gravador.textos.back().contains(QStringLiteral("1024 por 768")));
}

}  // namespace
