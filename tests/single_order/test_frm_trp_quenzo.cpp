// The single-order view's window on the offscreen platform: its keys, swipes and
// buttons reach their operations, the pending reminder shows, a narrow screen is refused.

#include "core/resolucao_tela.h"
#include "single_order/frm_trp_quenzo.h"

#include "core/pedidos_reabertos.h"
#include "db/sql_text.h"
#include "recuperar_teste.h"
#include "caracteres_na_celula.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"
#include "ui/fontes.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"
#include "single_order/cabecalho_pedido.h"
#include "core/grade_itens.h"
#include "core/telas_da_barra.h"
#include "janelas_sobre_tela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace trp;

namespace {

const QDate kHoje(2024, 5, 10);

class FrmTRPQuenzoTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("frm_trp_quenzo")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        banco->apagarPedidos();
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
        md.iFontTRP = 12;
        md.sTRP_TIPO = QStringLiteral("P");
        a = venda(QTime(9, 0), {"a1", "a2"});
        b = venda(QTime(10, 0), {"b1"});
        c = venda(QTime(11, 0), {"c1"});
    }
    void TearDown() override { frm.reset(); }

    tools::PedidoGravado venda(QTime hora, std::initializer_list<const char*> itens) {
        tools::NovoPedido p;
        p.data = kHoje;
        p.hora = hora;
        for (const char* d : itens) {
            tools::ItemPedido i;
            i.descricao = QString::fromLatin1(d);
            p.itens.push_back(i);
        }
        return cenario.venda(p);
    }

    // Opens the view and lets it start: it shows the first open order (a).
    void abrir() {
        frm = std::make_unique<TfrmTRPQuenzo>(md, QRect(0, 0, 1024, 768));
        frm->show();
        frm->activateWindow();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The description of the current item row.
    QString descricaoAtual() {
        const db::Dataset& d = frm->logica().cdsTRP();
        return d.isOpen() && d.recordCount() > 0 ? d.fieldByName(QStringLiteral("TRP_DESCRICAO")).asString() : QString();
    }
    void tecla(int codigo) {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : frm.get();
        QKeyEvent press(QEvent::KeyPress, codigo, Qt::NoModifier);
        QApplication::sendEvent(alvo, &press);
    }
    void arrastar(QPoint de, QPoint para) {
        QWidget* v = frm->dbgConsulta->viewport();
        const auto enviar = [&](QEvent::Type tipo, QPoint p, Qt::MouseButtons botoes) {
            QMouseEvent e(tipo, p, v->mapToGlobal(p), Qt::LeftButton, botoes, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        };
        enviar(QEvent::MouseButtonPress, de, Qt::LeftButton);
        enviar(QEvent::MouseMove, (de + para) / 2, Qt::LeftButton);
        enviar(QEvent::MouseMove, para, Qt::LeftButton);
        enviar(QEvent::MouseButtonRelease, para, Qt::NoButton);
    }
    QString situacao(const tools::PedidoGravado& g, int linha) {
        return banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND "
                                            "CAI_DATA = %1 AND TRP_SEQ = %2")
                                 .arg(db::sql::date(g.data), db::sql::integer(g.linhas[linha].seq)));
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
    tools::Cenario cenario{banco->admin()};
    tools::PedidoGravado a, b, c;
    std::unique_ptr<TfrmTRPQuenzo> frm;
};
test::TestDatabase* FrmTRPQuenzoTeste::banco = nullptr;

TEST_F(FrmTRPQuenzoTeste, KeysReachTheirOperations) {
    abrir();
    ASSERT_EQ(descricaoAtual(), QStringLiteral("a1"));
    EXPECT_EQ(frm->dbgConsulta->modelo().linhas().size(), 2u);

    // Enter in the grid completes the current item and the grid keeps the focus.
    frm->dbgConsulta->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_EQ(situacao(a, 0), QStringLiteral("F"));
    EXPECT_EQ(QApplication::focusWidget(), frm->dbgConsulta);
    EXPECT_EQ(frm->dbgConsulta->linhaAtual(), 1);  // on to a2

    // F3 fetches the open order that starts when the list's current one does: a again,
    // on its open row, and the refresh runs.
    frm->logica().tmHora.stop();
    tecla(Qt::Key_F3);
    EXPECT_TRUE(frm->logica().tmHora.isActive());
    EXPECT_EQ(descricaoAtual(), QStringLiteral("a2"));
    EXPECT_EQ(frm->dbgConsulta->linhaAtual(), 1);

    // F2 opens the search; the order it returns is shown.
    frm->definirConsulta([this](TMD&, QWidget*) {
        return std::optional<PedidoEncontrado>(PedidoEncontrado{c.hrProducaoIni, c.data, c.venControle, c.ctrlVenda});
    });
    tecla(Qt::Key_F2);
    EXPECT_EQ(descricaoAtual(), QStringLiteral("c1"));

    // F5 asks, then completes the order.
    dialogos.responder({true});
    tecla(Qt::Key_F5);
    EXPECT_EQ(dialogos.confirmacoes, QStringList({"Confirma a baixa do pedido?"}));
    EXPECT_EQ(situacao(c, 0), QStringLiteral("F"));
    EXPECT_EQ(situacao(a, 1), QStringLiteral("A"));
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
}

// F8 and "Recuperar [F8]" open the recall; the order it reopened becomes the displayed
// one, "REABERTO" before its sale type, until the cook completes it again.
TEST_F(FrmTRPQuenzoTeste, F8ReopensACompletedOrderAsTheDisplayedOneMarkedUntilCompletedAgain) {
    md.relogioServidor = [] { return QDateTime(kHoje, QTime(12, 0)); };
    md.bTRP_REGTEMPOPRODUCAO = true;
    reabertos::Esquecer();
    abrir();
    const QString tipoVenda = frm->pnlCabecalho->pnlTipoVenda->text();
    dialogos.responder({true});
    tecla(Qt::Key_F5);
    ASSERT_EQ(situacao(a, 1), QStringLiteral("F"));
    frm->btDownCupom->click();
    ASSERT_EQ(descricaoAtual(), QStringLiteral("b1"));

    int aberturas = 0;
    definirAbrirRecuperar(test::ContarAberturas(aberturas));
    frm->btnRecuperar->click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(frm->btnRecuperar->text(), QStringLiteral("Recuperar [F8]"));
    EXPECT_EQ(descricaoAtual(), QStringLiteral("b1"));

    definirAbrirRecuperar(test::RecuperarPeloNumero(a.venControle));
    dialogos.responder({true});
    tecla(Qt::Key_F8);
    EXPECT_EQ(situacao(a, 0), QStringLiteral("A"));
    EXPECT_EQ(descricaoAtual(), QStringLiteral("a1"));
    EXPECT_EQ(frm->pnlCabecalho->pnlTipoVenda->text(), QStringLiteral("REABERTO - ") + tipoVenda);
    frm->logica().tmHoraTimer();
    EXPECT_EQ(frm->pnlCabecalho->pnlTipoVenda->text(), QStringLiteral("REABERTO - ") + tipoVenda);

    // Completed again: no longer marked, shown or looked up.
    dialogos.responder({true});
    tecla(Qt::Key_F5);
    EXPECT_EQ(situacao(a, 1), QStringLiteral("F"));
    EXPECT_FALSE(reabertos::Reaberto({a.data, a.venControle, a.ctrlVenda, a.hrProducaoIni}));
    frm->logica().tmHoraTimer();
    frm->logica().ExibirPedidoConsultado(a.data, a.venControle, a.ctrlVenda, a.hrProducaoIni);
    EXPECT_EQ(descricaoAtual(), QStringLiteral("a1"));
    EXPECT_EQ(frm->pnlCabecalho->pnlTipoVenda->text(), tipoVenda);
    EXPECT_TRUE(dialogos.mensagens.isEmpty()) << dialogos.mensagens.join(QLatin1Char('|')).toStdString();
    definirAbrirRecuperar(nullptr);
}

// The recall's button joins the bottom bar: every button keeps its caption and its
// order, none overlaps the next, and the bar keeps its ends.
TEST_F(FrmTRPQuenzoTeste, TheBottomBarMakesRoomForTheRecall) {
    abrir();
    const std::vector<QWidget*> barra{frm->btnConsultar, frm->btnPendente,  frm->btnBaixarItem, frm->btnBaixarPedido,
                                      frm->btnRecuperar, frm->btUpCupom,    frm->btDownCupom,   frm->btnFechar};
    EXPECT_EQ(barra.front()->x(), 7);
    EXPECT_EQ(barra.back()->geometry().right() + 1, 798);
    for (std::size_t i = 1; i < barra.size(); ++i) {
        EXPECT_GT(barra[i]->x(), barra[i - 1]->geometry().right()) << i;
        EXPECT_GE(barra[i]->width(), 50) << i;
    }
    EXPECT_TRUE(frm->shpPendente->geometry().contains(frm->btnPendente->geometry()));
}

// After any window over the view closes, the keys reach the grid again, on the row the
// window chose (the order found) or on the row of before: Return completes that row.
TEST_F(FrmTRPQuenzoTeste, AfterEveryDialogTheKeysActOnTheGridsRow) {
    struct Caso {
        const char* janela;
        std::function<void()> abrir;
        const char* linha;  // the row Return completes
    };
    test::DialogosComJanelas janelas;
    const std::vector<Caso> casos = {
        {"search", [&] { test::TeclaNaJanela(frm.get(), Qt::Key_F2); }, "b1"},
        {"confirmation refused", [&] { test::TeclaNaJanela(frm.get(), Qt::Key_F5); }, "a2"},
        {"message", [&] { test::MensagemSemEspera(janelas); }, "a2"},
        {"called tickets", [&] { test::SenhasDaBarra(frm.get()); }, "a2"},
    };
    registrarExibirSenhas([](TMD&, QWidget* origem) { test::AbrirEFecharJanela(origem); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        SetUp();
        abrir();
        frm->definirConsulta([this](TMD&, QWidget* dono) {
            test::AbrirEFecharJanela(dono);
            return std::optional<PedidoEncontrado>(PedidoEncontrado{QTime(10, 0), b.data, b.venControle, b.ctrlVenda});
        });
        test::TeclaNaJanela(frm.get(), Qt::Key_Down);
        ASSERT_EQ(descricaoAtual(), QStringLiteral("a2"));
        c.abrir();
        test::Assentar();
        EXPECT_EQ(QApplication::focusWidget(), frm->dbgConsulta);
        test::TeclaNaJanela(frm.get(), Qt::Key_Return);
        EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE TRP_DESCRICAO = '%1'")
                                    .arg(QLatin1String(c.linha))),
                  QStringLiteral("F"));
        EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_SITUACAO = 'A'")), QStringLiteral("3"));
        frm.reset();
    }
    registrarExibirSenhas(nullptr);
}

// At both font sizes of the font button, an item name too long for its column wraps
// onto a second line in a taller row, and the last row comes whole into view.
TEST_F(FrmTRPQuenzoTeste, LongNamesWrapAndEveryRowComesWholeIntoView) {
    banco->apagarPedidos();
    const char* longo = "WWWWWWWW WWWWWWWW WWWWWWWW WWWWWWWW WWW";  // 40 characters, the column's size
    std::vector<const char*> itens(20, "curto");
    itens.push_back(longo);
    tools::NovoPedido p;
    p.data = kHoje;
    p.hora = QTime(8, 0);
    for (const char* d : itens) {
        tools::ItemPedido i;
        i.descricao = QString::fromLatin1(d);
        p.itens.push_back(i);
    }
    cenario.venda(p);
    for (const int pontos : {12, 14}) {
        SCOPED_TRACE(pontos);
        md.iFontTRP = pontos;
        abrir();
        TGradeItens* g = frm->dbgConsulta;
        const int ultima = g->modelo().rowCount() - 1;
        ASSERT_EQ(g->modelo().linhas()[static_cast<std::size_t>(ultima)].TRP_DESCRICAO, QLatin1String(longo));
        const QFontMetrics fm(g->font());
        const bool cabe = fm.horizontalAdvance(QLatin1String(longo)) <= g->columnWidth(coluna_grade::Descricao) - 6;
        if (pontos == 14) {
            ASSERT_FALSE(cabe);  // the larger font no longer fits it on one line
        }
        if (!cabe) {
            EXPECT_GE(g->rowHeight(ultima), g->rowHeight(0) + fm.lineSpacing());
        }
        g->definirLinhaAtual(ultima);
        EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(g->modelo().index(ultima, coluna_grade::Descricao))));
        frm.reset();
    }
}

// At the larger font a ten-character quantity no longer fits its column: it is drawn
// smaller, every digit of it.
TEST_F(FrmTRPQuenzoTeste, AQuantityWiderThanItsColumnIsDrawnSmallerNeverCut) {
    banco->apagarPedidos();
    tools::NovoPedido p;
    p.data = kHoje;
    p.hora = QTime(8, 0);
    tools::ItemPedido i;
    i.descricao = QStringLiteral("granel");
    i.qtdeMilesimos = 888888888;  // 888888.888
    p.itens.push_back(i);
    cenario.venda(p);
    md.iFontTRP = 14;
    abrir();
    TGradeItens* g = frm->dbgConsulta;
    ASSERT_EQ(g->modelo().rowCount(), 1);
    const QModelIndex qtde = g->modelo().index(0, coluna_grade::Qtde);
    const QString texto = qtde.data().toString();
    ASSERT_EQ(texto, QStringLiteral("888888.888"));
    const QRect celula = g->visualRect(qtde);
    ASSERT_GT(ui::LarguraTexto(QFontMetrics(g->font()), texto), celula.width() - 4);  // the case: it does not fit
    EXPECT_EQ(test::CaracteresNaCelula(g->viewport()->grab().toImage(), celula), texto.size());
}

// A refresh of the order keeps the rows the cook scrolled to on screen.
TEST_F(FrmTRPQuenzoTeste, ARefreshKeepsTheScrollPosition) {
    banco->apagarPedidos();
    tools::NovoPedido p;
    p.data = kHoje;
    p.hora = QTime(8, 0);
    for (int k = 0; k < 60; ++k) {
        tools::ItemPedido i;
        i.descricao = QStringLiteral("item %1").arg(k);
        p.itens.push_back(i);
    }
    cenario.venda(p);
    abrir();
    TGradeItens* g = frm->dbgConsulta;
    frm->btDownProduto->click();
    frm->btDownProduto->click();
    for (int k = 0; k < 3; ++k) test::TeclaNaJanela(frm.get(), Qt::Key_Up);
    const int topo = g->rowAt(0);
    const int atual = g->linhaAtual();
    ASSERT_GT(topo, 0);
    frm->logica().tmHoraTimer();
    EXPECT_EQ(g->rowAt(0), topo);
    EXPECT_EQ(g->linhaAtual(), atual);
}

TEST_F(FrmTRPQuenzoTeste, SwipesOnTheGridMoveThroughTheOrders) {
    abrir();
    arrastar(QPoint(400, 30), QPoint(150, 40));  // left: previous
    EXPECT_EQ(dialogos.mensagens, QStringList({"Início do arquivo..."}));
    arrastar(QPoint(150, 30), QPoint(500, 40));  // right: next
    EXPECT_EQ(descricaoAtual(), QStringLiteral("b1"));
    arrastar(QPoint(300, 200), QPoint(310, 20));  // up: "Primeiro"
    arrastar(QPoint(300, 20), QPoint(300, 250));  // down: "Último"
    EXPECT_EQ(dialogos.mensagens, QStringList({"Início do arquivo...", "Início do arquivo...", "Final do arquivo..."}));
    EXPECT_EQ(descricaoAtual(), QStringLiteral("b1"));
    frm->btDownCupom->click();
    EXPECT_EQ(descricaoAtual(), QStringLiteral("c1"));
}

TEST_F(FrmTRPQuenzoTeste, ThePendingReminderRedFrame) {
    abrir();
    frm->btDownCupom->click();
    frm->btDownCupom->click();
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_DESCRICAO = 'c1'"));
    frm->btUpCupom->click();
    frm->btDownCupom->click();  // onto the produced c: the pending check starts
    EXPECT_TRUE(frm->logica().tmrBtnPendente.isActive());
    EXPECT_TRUE(frm->shpPendente->isVisible());
    EXPECT_EQ(frm->btnPendente->fontColor(), QColor(0xFF, 0x00, 0x00));
    frm->logica().tmrBtnPendenteTimer();
    EXPECT_FALSE(frm->shpPendente->isVisible());
    EXPECT_EQ(frm->btnPendente->fontColor(), QColor(Qt::white));
}

TEST_F(FrmTRPQuenzoTeste, ANarrowScreenIsRefused) {
    // The offscreen platform's screen is 800 pixels wide.
    ASSERT_FALSE(ResolucaoPermitida(800));
    ASSERT_TRUE(ResolucaoPermitida(1024));
    TfrmTRPQuenzo::ExibirForm(md);
    EXPECT_EQ(dialogos.textos, QStringList({"Atenção: Resolução do monitor deve ser maior ou igual à 1024 por 768."}));
}

// Texts from the database are shown as written: markup in an order's additional
// information or description is not rendered (a "<font size=7 color=red>" would turn
// into a huge red word), on every label of the order panel.
TEST_F(FrmTRPQuenzoTeste, DatabaseTextsAreShownAsPlainText) {
    const QString marcado = QStringLiteral("<font size=7 color=red>SEM CEBOLA</font>");
    tools::NovoPedido p;
    p.data = kHoje;
    p.hora = QTime(8, 0);
    p.infAdicional = marcado;
    tools::ItemPedido i;
    i.descricao = QStringLiteral("<b>X-Salada</b>");
    p.itens = {i};
    cenario.venda(p);
    abrir();
    ASSERT_EQ(descricaoAtual(), QStringLiteral("<b>X-Salada</b>"));
    EXPECT_EQ(frm->pnlCabecalho->pnlInfAdicional->text(), QLatin1Char(' ') + marcado);
    for (const QLabel* l : frm->pnlPedido->findChildren<QLabel*>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString() << " " << l->text().toStdString();
}

}  // namespace
