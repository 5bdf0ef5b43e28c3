// The consolidated products view as the cook sees it, on the offscreen platform:
// texts, the sort choice by the caption strip, the refresh tick, the scroll buttons,
// the font button and the two ways the view is opened.

#include "core/marca_conexao.h"
#include "core/resolucao_tela.h"
#include "consolidated/frm_trp_quenzo_consolidado.h"

#include "consolidado_fixture.h"
#include "core/barra_titulo.h"
#include "core/pedidos_reabertos.h"
#include "recuperar_teste.h"
#include "core/telas_da_barra.h"
#include "ui/fontes.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_office_image.h"
#include "ui/quenzo_panel_color.h"
#include "consolidated/consolidado_grade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include "janelas_sobre_tela.h"
#include "quando_modal.h"
#include <gtest/gtest.h>

using namespace trp;

namespace {

// The screen every view here is built for, 1024 by 768; the narrow-screen test refuses 1023 by
// 768, so this is the smallest size that opens.
const QRect kTela(0, 0, 1024, 768);

// Quantities are in thousandths of a unit: 1000 is one unit and 1500 is one and a half, so the
// fixture's two Batata rows add up to 2500, which is 2.5.
tools::ItemPedido item(int cod, const QString& descricao, std::int64_t milesimos) {
    tools::ItemPedido i;
    i.codProduto = cod;
    i.descricao = descricao;
    i.qtdeMilesimos = milesimos;
    return i;
}

// Caption labels are not buttons, so a click is simulated as a left press and release at the
// widget's centre, sent straight to it; the release carries no held buttons, as a real one does.
void clicar(QWidget* w) {
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    const QPointF g = w->mapToGlobal(p);
    QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Reads the code column of every row from top to bottom as integers, so a sort order can be
// compared as one vector.
std::vector<std::int64_t> codigosNaGrade(const TGradeConsolidado& g) {
    std::vector<std::int64_t> v;
    for (int l = 0; l < g.quantidadeLinhas(); ++l) v.push_back(g.textoCelula(l, TGradeConsolidado::colCodigo).toLongLong());
    return v;
}

// Which marks show: code, description, quantity.
std::array<bool, 3> marcas(const TfrmTRPQuenzoConsolidado& f) {
    // Uses isHidden rather than isVisible because several tests never show the form, and Qt
    // reports every child of an unshown window as not visible.
    return {!f.imgOrdemCodigo->isHidden(), !f.imgOrdemDescricao->isHidden(), !f.imgOrdemQuantidade->isHidden()};
}

// Runs inside the modal view that the next ExibirForm opens, then closes it.
void dentroDaVisao(std::function<void(TfrmTRPQuenzoConsolidado&)> verificar, bool* aberta) {
    *aberta = false;
    // The callback records whether the active modal widget is the consolidated view; on any other
    // modal it returns false and checks nothing. On the view it runs the checks and closes it with
    // its own close button. The flag pointer must outlive the callback, which is why callers pass
    // a local that they read after ExibirForm returns.
    test::QuandoModal([verificar = std::move(verificar), aberta] {
        auto* f = qobject_cast<TfrmTRPQuenzoConsolidado*>(QApplication::activeModalWidget());
        *aberta = f != nullptr;
        if (!f) return false;
        verificar(*f);
        f->btnFechar->click();
        return true;
    });
}

// Every test starts with two sales whose totals are Suco (10) 5.0, Batata (20) 1.0 + 1.5 = 2.5 and
// Arroz (30) 1.0. By quantity the rows read 10, 20, 30; by code also 10, 20, 30; by description
// Arroz, Batata, Suco, that is 30, 20, 10.
class ConsolidadoFormTest : public test::ConsolidadoFixture {
protected:
    void SetUp() override {
        ConsolidadoFixture::SetUp();
        venda({item(30, QStringLiteral("Arroz"), 1000), item(10, QStringLiteral("Suco"), 5000),
               item(20, QStringLiteral("Batata"), 1000)});
        venda({item(20, QStringLiteral("Batata"), 1500)});
    }
};

TEST_F(ConsolidadoFormTest, ShowsCaptionsTitleAndLiveTotals) {
    TfrmTRPQuenzoConsolidado f(md, kTela);
    f.AplicarOrdem(md.iOrdemConsolidado);

    EXPECT_EQ(f.lblCodigo->text(), QStringLiteral("Código"));
    EXPECT_EQ(f.lblDescricao->text(), QStringLiteral("Descrição Produto"));
    EXPECT_EQ(f.lblUnidade->text(), QStringLiteral("Unidade"));
    EXPECT_EQ(f.lblQuantidade->text(), QStringLiteral("Quantidade"));
    EXPECT_EQ(f.btnFechar->text(), QStringLiteral("&Fechar"));
    // The close button's place is fixed for the 1024-wide screen, and the button panel stays 10
    // pixels above the bottom of the main panel.
    EXPECT_EQ(f.btnFechar->geometry(), QRect(834, 4, 166, 51));
    EXPECT_EQ(f.pnlBotoes->geometry().bottom(), f.pnlPrincipal->height() - 10);  // kept at the bottom
    auto* caption = f.pnlTitulo->findChild<QLabel*>(QStringLiteral("lblCaptionTitulo"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QStringLiteral("TRPQuenzo - Produto Consolidado"));
    EXPECT_FALSE(f.pnlTitulo->findChild<QWidget*>(QStringLiteral("btnConsolidado")));  // the view is open
    auto* hora = f.pnlTitulo->findChild<QLabel*>(QStringLiteral("lblHora"));
    ASSERT_TRUE(hora);
    // Five characters: hours and minutes with a separator.
    EXPECT_EQ(hora->text().size(), 5);

    // Sorted by quantity, largest first, with its mark.
    EXPECT_EQ(marcas(f), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(codigosNaGrade(*f.dbgConsulta), (std::vector<std::int64_t>{10, 20, 30}));
    EXPECT_EQ(f.dbgConsulta->textoCelula(1, TGradeConsolidado::colDescricao), QStringLiteral("Batata"));
    EXPECT_EQ(f.dbgConsulta->textoCelula(1, TGradeConsolidado::colUnidade), QStringLiteral("UN"));
    // 2500 thousandths with exponent -3, the 2.5 units of Batata traced in the fixture.
    EXPECT_EQ(f.dbgConsulta->textoCelula(1, TGradeConsolidado::colQuantidade), TextoQuantidade({2500, -3}));
    EXPECT_EQ(f.dbgConsulta->linhaAtual(), 0);

    // Bold Verdana at the station's size.
    EXPECT_EQ(f.dbgConsulta->font().families().value(0), QStringLiteral("Verdana"));
    EXPECT_TRUE(f.dbgConsulta->font().bold());
    EXPECT_EQ(ui::pontosDaFonte(f.dbgConsulta->font()), 22);

    // The tick finds what the tills sent since.
    EXPECT_TRUE(f.logica().tmHora.isActive());
    // The refresh tick runs every two seconds and is still running after a manual tick.
    EXPECT_EQ(f.logica().tmHora.interval(), 2000);
    // 9.0 units of Água is more than Suco's 5.0, so the new product comes first in quantity order.
    venda({item(40, QStringLiteral("Água"), 9000)});
    f.tmHoraTimer();
    EXPECT_EQ(codigosNaGrade(*f.dbgConsulta), (std::vector<std::int64_t>{40, 10, 20, 30}));
    EXPECT_TRUE(f.logica().tmHora.isActive());
    EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join(QLatin1Char('\n')).toStdString();
}

// Unselected rows alternate by parity, light green on even rows and white on odd ones, both with
// blue text; a selected row is navy with white text whatever its parity.
TEST(ConsolidadoRegras, RowColours) {
    const struct {
        int linha;
        bool selecionada;
        QColor fundo, texto;
    } casos[] = {
        {0, false, QColor(0xD3, 0xE7, 0xD3), Qt::blue},
        {1, false, Qt::white, Qt::blue},
        {2, false, QColor(0xD3, 0xE7, 0xD3), Qt::blue},
        {1, true, QColor(0x00, 0x00, 0x80), Qt::white},
        {0, true, QColor(0x00, 0x00, 0x80), Qt::white},
    };
    for (const auto& c : casos) {
        const CoresConsolidado cores = CoresLinhaConsolidado(c.linha, c.selecionada);
        EXPECT_EQ(cores.fundo, c.fundo) << c.linha << c.selecionada;
        EXPECT_EQ(cores.texto, c.texto) << c.linha << c.selecionada;
    }
}

// F8 and "Recuperar [F8]" open the recall; the products of the order it reopened count
// again, their lines marked "REABERTO" until the order is completed again.
TEST_F(ConsolidadoFormTest, F8ReopensAnOrderWhoseProductsCountAgainMarkedUntilCompleted) {
    // Starts from an empty list of reopened orders, since the REABERTO marks checked below depend
    // on it.
    reabertos::Esquecer();
    const tools::PedidoGravado pronto =
        venda({item(40, QStringLiteral("Pudim"), 2000), item(20, QStringLiteral("Batata"), 1000)});
    // Pins the server clock at noon on the order's date, so completing and reopening it do not
    // depend on the real time.
    md.relogioServidor = [d = pronto.data] { return QDateTime(d, QTime(12, 0)); };
    // Completing the order takes Pudim and its Batata row out of the totals, so the grid still
    // shows only 10, 20 and 30.
    ASSERT_TRUE(test::BaixarPedido(md, pronto).pedidoEncerrado);
    TfrmTRPQuenzoConsolidado f(md, kTela);
    f.AplicarOrdem(ordem_consolidado::Codigo);
    ASSERT_EQ(codigosNaGrade(*f.dbgConsulta), (std::vector<std::int64_t>{10, 20, 30}));
    const auto descricoes = [&f] {
        QStringList d;
        for (int l = 0; l < f.dbgConsulta->quantidadeLinhas(); ++l)
            d << f.dbgConsulta->textoCelula(l, TGradeConsolidado::colDescricao);
        return d.join(QLatin1Char('|'));
    };

    int aberturas = 0;
    // The first hook only counts openings: one button click must open the recall exactly once.
    definirAbrirRecuperar(test::ContarAberturas(aberturas));
    f.btnRecuperar->click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(f.btnRecuperar->text(), QStringLiteral("Recuperar [F8]"));
    // QRect::right is the last pixel inside, so adding one gives the edge; the recall button ends
    // 8 pixels before the close button.
    EXPECT_EQ(f.btnRecuperar->geometry().right() + 8 + 1, f.btnFechar->x());

    definirAbrirRecuperar(test::RecuperarPeloNumero(pronto.venControle));
    // The recall asks one yes-or-no question, answered yes here.
    dialogos.responder({true});
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(f.dbgConsulta, &f8);
    EXPECT_EQ(codigosNaGrade(*f.dbgConsulta), (std::vector<std::int64_t>{10, 20, 30, 40}));
    EXPECT_EQ(descricoes(), QStringLiteral("Suco|REABERTO - Batata|Arroz|REABERTO - Pudim"));
    // Batata counts again: 2500 + 1000 = 3500 thousandths, 3.5 units; dropping separators makes
    // the check hold whatever decimal sign the locale uses.
    EXPECT_EQ(f.dbgConsulta->textoCelula(1, TGradeConsolidado::colQuantidade).remove(QRegularExpression("[.,]")),
              QStringLiteral("35"));
    EXPECT_EQ(f.dbgConsulta->linhaAtual(), 1);
    // A tick keeps the marks while the order stays reopened.
    f.tmHoraTimer();
    EXPECT_EQ(descricoes(), QStringLiteral("Suco|REABERTO - Batata|Arroz|REABERTO - Pudim"));

    // Completed again: the totals as before, no mark.
    ASSERT_TRUE(test::BaixarPedido(md, pronto).pedidoEncerrado);
    // Completed again, the Pudim row leaves and Batata goes back to 2.5 without a mark.
    f.tmHoraTimer();
    EXPECT_EQ(descricoes(), QStringLiteral("Suco|Batata|Arroz"));
    EXPECT_TRUE(dialogos.mensagens.isEmpty()) << dialogos.mensagens.join(QLatin1Char('|')).toStdString();
    // Removes the hook so later tests do not open a recall by number.
    definirAbrirRecuperar(nullptr);
}

TEST_F(ConsolidadoFormTest, CaptionsChooseTheSortAndUnidadeSaysItHasNone) {
    TfrmTRPQuenzoConsolidado f(md, kTela);
    f.AplicarOrdem(md.iOrdemConsolidado);
    const QString arquivo = platform::localPath(md.sArquivoTRPIni);

    // Unit has no sort: one warning in the plain style, marks unchanged, and nothing written, so
    // the local file is not even created.
    clicar(f.lblUnidade);
    EXPECT_EQ(dialogos.textos, QStringList{QStringLiteral("Atenção: Não existe ordenação por unidade.")});
    EXPECT_EQ(dialogos.expandidos, QList<bool>{false});
    EXPECT_EQ(marcas(f), (std::array<bool, 3>{false, false, true}));
    EXPECT_FALSE(QFile::exists(arquivo));

    clicar(f.lblDescricao);
    EXPECT_EQ(marcas(f), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(codigosNaGrade(*f.dbgConsulta), (std::vector<std::int64_t>{30, 20, 10}));
    // Each sort chosen by a caption is written at once to the local file's Configuracoes section.
    EXPECT_EQ(ordemSalva(), ordem_consolidado::Descricao);

    clicar(f.lblCodigo);
    EXPECT_EQ(marcas(f), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(codigosNaGrade(*f.dbgConsulta), (std::vector<std::int64_t>{10, 20, 30}));
    EXPECT_EQ(ordemSalva(), ordem_consolidado::Codigo);

    // The visible mark is clickable too.
    f.imgOrdemCodigo->click();
    EXPECT_EQ(ordemSalva(), ordem_consolidado::Codigo);
    clicar(f.lblQuantidade);
    EXPECT_EQ(marcas(f), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(ordemSalva(), ordem_consolidado::Quantidade);

    // The data module's order stays at the start-up value; the choice lives only in the file until
    // the next start.
    EXPECT_EQ(md.iOrdemConsolidado, 1);
    EXPECT_TRUE(f.logica().tmHora.isActive());
    EXPECT_EQ(dialogos.textos.size(), 1);
}

TEST_F(ConsolidadoFormTest, RowKeptByTicksAndScrollButtonsAndTheTimerSurvivesALostConnection) {
    // Thirty more products, codes 100 to 129, make 33 rows with the fixture's three.
    for (int cod = 100; cod < 130; ++cod) venda({item(cod, QStringLiteral("Produto"), 1000)});
    md.iOrdemConsolidado = ordem_consolidado::Codigo;
    TfrmTRPQuenzoConsolidado f(md, kTela);
    f.show();
    f.AplicarOrdem(md.iOrdemConsolidado);
    ASSERT_EQ(f.dbgConsulta->quantidadeLinhas(), 33);

    // The scroll buttons page the grid; the logic follows.
    const int pagina = f.dbgConsulta->linhasPorPagina();
    // The page must be longer than five rows and shorter than the list, so one down click moves a
    // whole page without reaching the end.
    ASSERT_GT(pagina, 5);
    ASSERT_LT(pagina, 33);
    f.btDownProduto->click();
    EXPECT_EQ(f.dbgConsulta->linhaAtual(), pagina);
    EXPECT_EQ(f.logica().LinhaAtual(), pagina);
    EXPECT_EQ(f.dbgConsulta->primeiraVisivel(), pagina);  // the whole page moved
    f.tmHoraTimer();
    EXPECT_EQ(f.dbgConsulta->primeiraVisivel(), pagina);  // and stays across the refresh
    EXPECT_EQ(f.dbgConsulta->linhaAtual(), pagina);
    // Further clicks stop at the last row, 32; one click up then goes back a page from there.
    f.btDownProduto->click();
    f.btDownProduto->click();
    EXPECT_EQ(f.dbgConsulta->linhaAtual(), 32);
    f.btUpProduto->click();
    EXPECT_EQ(f.dbgConsulta->linhaAtual(), 32 - pagina);
    EXPECT_TRUE(f.logica().tmHora.isActive());

    // A row chosen on the grid follows its product across the ticks: a product sorted
    // before it moves it one row down.
    f.dbgConsulta->selectRow(4);
    EXPECT_EQ(f.logica().LinhaAtual(), 4);
    venda({item(5, QStringLiteral("Novo"), 1000)});
    f.tmHoraTimer();
    EXPECT_EQ(f.dbgConsulta->quantidadeLinhas(), 34);
    EXPECT_EQ(f.dbgConsulta->linhaAtual(), 5);
    EXPECT_EQ(f.dbgConsulta->textoCelula(5, TGradeConsolidado::colCodigo), QStringLiteral("101"));

    // A lost connection: the list stays as it was, the refresh goes on.
    banco->exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1")
                    .arg(md.ibdConexao().attachmentId()));
    // Product 6 is not seen while the connection is lost: the grid keeps its 34 rows and the timer
    // keeps running.
    venda({item(6, QStringLiteral("Outro"), 1000)});
    f.tmHoraTimer();
    EXPECT_EQ(f.dbgConsulta->quantidadeLinhas(), 34);
    EXPECT_TRUE(f.logica().tmHora.isActive());
    auto* marca = f.pnlTitulo->findChild<MarcaConexao*>(QStringLiteral("lblSemConexao"));
    ASSERT_TRUE(marca);
    // Asks the mark to update now instead of waiting for it to change on its own.
    marca->Atualizar();
    EXPECT_TRUE(marca->isVisible());  // the title bar says it, no box stops the refresh
    ASSERT_TRUE(test::AguardarReconexao(md));
    f.tmHoraTimer();
    // Once reconnected, the next tick finds product 6: 35 rows.
    EXPECT_EQ(f.dbgConsulta->quantidadeLinhas(), 35);
    marca->Atualizar();
    EXPECT_FALSE(marca->isVisible());

    // The list shrinks below the row: the last row.
    f.dbgConsulta->selectRow(30);
    // Completing every product from 110 up leaves 10, 20, 30, 5, 6 and 100 to 109, fifteen rows;
    // row 30 is past the end, so the selection falls to the last row, 14.
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_CODPRODUTO >= 110"));
    f.tmHoraTimer();
    EXPECT_EQ(f.dbgConsulta->quantidadeLinhas(), 15);
    EXPECT_EQ(f.dbgConsulta->linhaAtual(), 14);
    EXPECT_TRUE(dialogos.caixas.isEmpty());
}

// After a window over the view closes, the arrow keys move the grid's row again.
TEST_F(ConsolidadoFormTest, AfterADialogTheArrowsMoveTheGridsRow) {
    // The called-tickets hook opens a window over the view and closes it again.
    registrarExibirSenhas([](TMD&, QWidget* origem) { test::AbrirEFecharJanela(origem); });
    test::DialogosComJanelas janelas;
    TfrmTRPQuenzoConsolidado f(md, kTela);
    f.show();
    f.activateWindow();
    f.AplicarOrdem(ordem_consolidado::Codigo);
    test::Assentar();
    const std::vector<std::pair<const char*, std::function<void()>>> casos = {
        {"message", [&] { test::MensagemSemEspera(janelas); }},
        {"called tickets", [&] { test::SenhasDaBarra(&f); }},
    };
    for (const auto& [janela, abrir] : casos) {
        SCOPED_TRACE(janela);
        // Each case starts on row 0, so one Down key must land on row 1 in both the grid and the
        // logic.
        f.dbgConsulta->selectRow(0);
        abrir();
        test::Assentar();
        // Focus must come back to the grid after the window closes, or the arrow key would go
        // elsewhere.
        EXPECT_EQ(QApplication::focusWidget(), f.dbgConsulta);
        test::TeclaNaJanela(&f, Qt::Key_Down);
        EXPECT_EQ(f.dbgConsulta->linhaAtual(), 1);
        EXPECT_EQ(f.logica().LinhaAtual(), 1);
    }
    registrarExibirSenhas(nullptr);
}

// At both font sizes of the font button, a description too long for its column wraps
// onto a second line in a taller row, which comes whole into view.
TEST_F(ConsolidadoFormTest, LongDescriptionsWrapAndComeWholeIntoView) {
    // Capital Ws are wide enough that the text passes its column at either font size, checked by
    // the precondition below.
    const QString longo = QStringLiteral("WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW WWW");
    venda({item(99, longo, 1000)});
    for (const int pontos : {22, 24}) {
        SCOPED_TRACE(pontos);
        md.iFontConsolidado = pontos;
        TfrmTRPQuenzoConsolidado f(md, kTela);
        f.show();
        f.AplicarOrdem(ordem_consolidado::Codigo);
        TGradeConsolidado* g = f.dbgConsulta;
        const int ultima = g->quantidadeLinhas() - 1;
        ASSERT_EQ(g->textoCelula(ultima, TGradeConsolidado::colDescricao), longo);
        const QFontMetrics fm(g->font());
        ASSERT_GT(fm.horizontalAdvance(longo), g->columnWidth(TGradeConsolidado::colDescricao));
        // The wrapped row is at least one line spacing taller than an unwrapped one.
        EXPECT_GE(g->rowHeight(ultima), g->rowHeight(0) + fm.lineSpacing());
        g->selectRow(ultima);
        // Selecting the row scrolls until its column-1 cell is wholly inside the viewport, not
        // just partly shown.
        EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(g->model()->index(ultima, 1))));
    }
}

// A total or a code wider than its column at the largest font is drawn smaller, whole;
// one that fits keeps the grid's font, and a description is never shrunk.
TEST_F(ConsolidadoFormTest, TotalsAndCodesWiderThanTheirColumnAreDrawnSmallerNeverCut) {
    // Code 1234567 and 1234567 thousandths, 1234.567 units, are meant to overflow their columns at
    // 24 points; X-Burger's code 2 and 2.0 units fit.
    venda({item(1234567, QStringLiteral("Refrigerante Lata"), 1234567), item(2, QStringLiteral("X-Burger"), 2000)});
    md.iFontConsolidado = 24;
    TfrmTRPQuenzoConsolidado f(md, kTela);
    f.show();
    f.AplicarOrdem(ordem_consolidado::Codigo);
    TGradeConsolidado* g = f.dbgConsulta;
    int encolhidas = 0;
    for (int linha = 0; linha < g->quantidadeLinhas(); ++linha) {
        for (const auto coluna : {TGradeConsolidado::colCodigo, TGradeConsolidado::colQuantidade}) {
            const QString texto = g->textoCelula(linha, coluna);
            SCOPED_TRACE(texto.toStdString());
            const QFont fonte = FonteCelulaConsolidado(g->font(), coluna, texto, g->columnWidth(coluna));
            // Every code and total, shrunk or not, fits within its column less a 6-pixel margin.
            EXPECT_LE(ui::LarguraTexto(QFontMetrics(fonte), texto), g->columnWidth(coluna) - 6);
            const bool cabia = ui::LarguraTexto(QFontMetrics(g->font()), texto) <= g->columnWidth(coluna) - 6;
            // The pixel size changes exactly when the text would not fit at the grid's font.
            EXPECT_EQ(fonte.pixelSize() == g->font().pixelSize(), cabia);
            encolhidas += cabia ? 0 : 1;
        }
    }
    EXPECT_EQ(encolhidas, 2);  // the long code and the long total; the others fit
    // Even 200 Ws in 50 pixels keep the grid's font in the description column, which wraps
    // instead.
    EXPECT_EQ(FonteCelulaConsolidado(g->font(), TGradeConsolidado::colDescricao, QString(200, QLatin1Char('W')), 50),
              g->font());
}

// In mode C the title bar's font button belongs to the consolidated view and starts pressed as A+
// at 22 points.
TEST_F(ConsolidadoFormTest, FontButtonOfAStationInModeC) {
    TfrmTRPQuenzoConsolidado f(md, kTela);
    auto* fonte = f.pnlTitulo->findChild<QAbstractButton*>(QStringLiteral("btnFontePedido"));
    ASSERT_TRUE(fonte);
    EXPECT_EQ(fonte->property("tag").toInt(), tela::Consolidado);
    EXPECT_EQ(fonte->text(), QStringLiteral("A+"));
    EXPECT_TRUE(fonte->isChecked());

    const struct {
        int consolidado, areaPedido;
        const char* legenda;
        bool pressionado;
    } cliques[] = {{24, 11, "A+", true}, {22, 8, "A", false}};
    for (const auto& c : cliques) {
        fonte->click();
        EXPECT_EQ(md.iFontConsolidado, c.consolidado);
        EXPECT_EQ(md.iFontAreaPedido, c.areaPedido);
        EXPECT_EQ(ui::pontosDaFonte(f.dbgConsulta->font()), c.consolidado);
        EXPECT_EQ(chaveSalva("FontConsolidado"), c.consolidado);
        EXPECT_EQ(chaveSalva("FontAreaPedido"), c.areaPedido);
        EXPECT_EQ(fonte->text(), QString::fromLatin1(c.legenda));
        EXPECT_EQ(fonte->isChecked(), c.pressionado);
    }
    EXPECT_EQ(md.iFontTRP, 12);
}

TEST_F(ConsolidadoFormTest, ExibirFormRefusesANarrowScreen) {
    // A width under 1024 is refused whatever the height; the view never opens and only the plain
    // warning is shown.
    for (const QRect& tela : {QRect(0, 0, 800, 600), QRect(0, 0, 1023, 768)}) {
        // Clears both recorded lists per screen so each case sees only its own warning.
        dialogos.limpar();
        dialogos.expandidos.clear();
        bool aberta = false;
        dentroDaVisao([](TfrmTRPQuenzoConsolidado&) {}, &aberta);
        TfrmTRPQuenzoConsolidado::ExibirForm(md, tela);
        QApplication::processEvents();
        EXPECT_FALSE(aberta);
        EXPECT_EQ(dialogos.textos,
                  QStringList{QStringLiteral("Atenção: Resolução do monitor deve ser maior ou igual à 1024 por 768.")});
        EXPECT_EQ(dialogos.expandidos, QList<bool>{false});
    }
}

// The first opening reads quantity order and chooses description, which goes only to the file.
TEST_F(ConsolidadoFormTest, SortChosenInOneOpeningIsForTheNextStartNotTheNextOpening) {
    bool aberta = false;
    dentroDaVisao(
        [](TfrmTRPQuenzoConsolidado& f) {
            EXPECT_EQ(marcas(f), (std::array<bool, 3>{false, false, true}));
            EXPECT_EQ(codigosNaGrade(*f.dbgConsulta), (std::vector<std::int64_t>{10, 20, 30}));
            clicar(f.lblDescricao);
        },
        &aberta);
    TfrmTRPQuenzoConsolidado::ExibirForm(md, kTela);
    ASSERT_TRUE(aberta);
    EXPECT_EQ(ordemSalva(), ordem_consolidado::Descricao);

    // Reopened in the same run: the order read at start-up.
    dentroDaVisao([](TfrmTRPQuenzoConsolidado& f) { EXPECT_EQ(f.logica().Ordem(), ordem_consolidado::Quantidade); },
                  &aberta);
    TfrmTRPQuenzoConsolidado::ExibirForm(md, kTela);
    ASSERT_TRUE(aberta);
    EXPECT_EQ(ordemSalva(), ordem_consolidado::Descricao);  // opening saves nothing

    // The next start reads the file.
    md.iOrdemConsolidado = static_cast<std::int16_t>(ordemSalva());
    dentroDaVisao(
        [](TfrmTRPQuenzoConsolidado& f) {
            EXPECT_EQ(marcas(f), (std::array<bool, 3>{false, true, false}));
            EXPECT_EQ(codigosNaGrade(*f.dbgConsulta), (std::vector<std::int64_t>{30, 20, 10}));
        },
        &aberta);
    TfrmTRPQuenzoConsolidado::ExibirForm(md, kTela);
    ASSERT_TRUE(aberta);
}

TEST_F(ConsolidadoFormTest, OpenedByTheTitleBarOfAnotherView) {
    // A station in mode "P": the single-order view's bar has "Consolidado".
    md.sTRP_TIPO = QStringLiteral("P");
    RegistrarConsolidadoNaBarra();
    QWidget outra;
    outra.setObjectName(QStringLiteral("frmTRPQuenzo"));
    outra.resize(1024, 768);
    auto* titulo = new QWidget(&outra);
    titulo->setGeometry(0, 0, 1024, 31);
    MontarBarraTitulo(md, titulo, true, false, QStringLiteral("TRPQuenzo - Pedidos "));
    auto* consolidado = titulo->findChild<QAbstractButton*>(QStringLiteral("btnConsolidado"));
    ASSERT_TRUE(consolidado);
    outra.show();

    bool aberta = false;
    dentroDaVisao(
        [](TfrmTRPQuenzoConsolidado& f) {
            EXPECT_EQ(codigosNaGrade(*f.dbgConsulta), (std::vector<std::int64_t>{10, 20, 30}));
            EXPECT_TRUE(telaAberta(tela::Consolidado));
        },
        &aberta);
    // The button opens the view modally over the other window; the checks run inside it.
    consolidado->click();
    QApplication::processEvents();
    // The view covers the screen of the view below; the test platform's screen may be
    // too narrow for it, and then the button gets the refusal instead.
    if (ResolucaoPermitida(outra.screen()->geometry().width())) {
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join(QLatin1Char('\n')).toStdString();
    } else {
        EXPECT_FALSE(aberta);
        EXPECT_EQ(dialogos.textos,
                  QStringList{QStringLiteral("Atenção: Resolução do monitor deve ser maior ou igual à 1024 por 768.")});
    }
    EXPECT_FALSE(telaAberta(tela::Consolidado));  // closed: back to the view below
    EXPECT_TRUE(outra.isVisible());
    // Unregisters the opener so later tests' bars do not carry it.
    registrarExibirConsolidado({});

    // Its own bar, over a station in mode "P": no "Consolidado", and the font button
    // sizes the single-order view's grid, not this one.
    TfrmTRPQuenzoConsolidado f(md, kTela);
    EXPECT_FALSE(f.pnlTitulo->findChild<QWidget*>(QStringLiteral("btnConsolidado")));
    auto* fonte = f.pnlTitulo->findChild<QAbstractButton*>(QStringLiteral("btnFontePedido"));
    ASSERT_TRUE(fonte);
    EXPECT_EQ(fonte->property("tag").toInt(), tela::Pedido);
    fonte->click();
    // The click raises the single-order size from 12 to 14 and leaves the consolidated grid and
    // its setting at 22.
    EXPECT_EQ(md.iFontTRP, 14);
    EXPECT_EQ(ui::pontosDaFonte(f.dbgConsulta->font()), 22);
    EXPECT_EQ(md.iFontConsolidado, 22);
}

}  // namespace
