// The single-order view's logic against the server: loading orders, navigation and
// its end messages, completing items and orders, the pending fetch and check, the
// header's captions on every way an order comes onto the screen, orders whose key
// columns a till left NULL, and the timers after an abandoned action.

#include "single_order/trp_quenzo.h"

#include "core/consultas.h"
#include "db/schema_names.h"
#include "db/sql_text.h"
#include "single_order/cabecalho_pedido.h"
#include "pedidos_teste.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace trp;

namespace {

const QDate kHoje(2024, 5, 10);

using test::item;

using Dialogos = test::DialogosComAvisos;

// What the logic asked the screen to show. The header goes to the view's own header
// widget, so a test reads what the cook reads.
class TelaGravada : public TelaTRPQuenzo {
public:
    void ExibirCabecalho(const DadosCabecalho& d) override {
        cabecalhos << d.pedido;
        cabecalho.exibir(d);
    }
    void AjustarCabecalhoTipoVenda(int tipo) override { cabecalho.AjustarCabecalhoTipoVenda(tipo); }
    void AvisoPendente(bool ligado) override { avisos << ligado; }
    void ImagemCabecalho(int idx) override { imagens << idx; }

    // "MESA | Mesa: 21 | Controle: 7": the sale type, then each caption with its value.
    std::string legendas() const {
        QStringList partes{cabecalho.pnlTipoVenda->text().trimmed(),
                           cabecalho.lblPedido->text() + QLatin1Char(' ') + cabecalho.pnlPedido->text()};
        if (!cabecalho.lblSenha->isHidden())
            partes << cabecalho.lblSenha->text() + QLatin1Char(' ') + cabecalho.pnlSenha->text();
        return partes.join(QStringLiteral(" | ")).toStdString();
    }
    QStringList cabecalhos;
    QList<bool> avisos;
    QList<int> imagens;
    TCabecalhoPedido cabecalho;
};

class TRPQuenzoTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("trp_quenzo")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        banco->apagarPedidos();
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
        md.bTRP_REGTEMPOPRODUCAO = true;
        reiniciar();
    }

    tools::PedidoGravado venda(QTime hora, std::vector<tools::ItemPedido> itens, QDate data = kHoje) {
        tools::NovoPedido p;
        p.data = data;
        p.hora = hora;
        p.itens = std::move(itens);
        return cenario.venda(p);
    }
    tools::PedidoGravado preVenda(QTime hora, std::vector<tools::ItemPedido> itens) {
        tools::NovoPedido p;
        p.data = kHoje;
        p.hora = hora;
        p.itens = std::move(itens);
        return cenario.preVenda(p);
    }
    // A new view over the same station, as a restart of the program.
    void reiniciar() {
        logica = std::make_unique<TRPQuenzoLogica>(md);
        tela = std::make_unique<TelaGravada>();
        logica->definirTela(tela.get());
    }
    // An order of one sale type with one item: table and card orders carry their
    // number in TRP_CTRLVENDA2, a manual invoice its VENDAMANUAL number.
    tools::PedidoGravado pedidoDoTipo(int tipo, QTime hora, const char* descricao, const char* situacao = "A") {
        tools::NovoPedido p;
        p.data = kHoje;
        p.hora = hora;
        p.tipoVenda = tipo;
        p.ctrlVenda2 = tipo == db::tipovenda::Mesa ? 21 : tipo == db::tipovenda::Cartao ? 22 : 0;
        p.senha = 7;
        if (tipo == db::tipovenda::NFManual) p.numeroManual = 900;
        p.itens = {item(descricao, situacao)};
        return cenario.venda(p);
    }
    // Writes NULL into one column of an order's rows, as some tills leave it.
    void anular(const tools::PedidoGravado& g, const char* coluna) {
        banco->exec(QStringLiteral("UPDATE TRP SET %1 = NULL WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND CAI_DATA = %2 "
                                   "AND TRP_SEQ >= %3 AND TRP_SEQ <= %4")
                        .arg(QString::fromLatin1(coluna), db::sql::date(g.data), db::sql::integer(g.linhas.front().seq),
                             db::sql::integer(g.linhas.back().seq)));
    }
    void exibir(const tools::PedidoGravado& g) {
        logica->ExibirPedidoConsultado(g.data, g.venControle, g.ctrlVenda, g.hrProducaoIni);
    }

    // The displayed rows as "description:situation ...".
    std::string linhas() {
        QStringList r;
        const db::Dataset& d = logica->cdsTRP();
        for (int i = 0; i < d.recordCount(); ++i)
            r << d.value(i, d.fieldIndex(QStringLiteral("TRP_DESCRICAO"))).asString() + QLatin1Char(':') +
                     d.value(i, d.fieldIndex(QStringLiteral("TRP_SITUACAO"))).asString();
        return r.join(QLatin1Char(' ')).toStdString();
    }
    std::string linhaAtual() { return logica->cdsTRP().fieldByName(QStringLiteral("TRP_DESCRICAO")).asString().toStdString(); }
    void selecionar(const QString& descricao) {
        const db::Dataset& d = logica->cdsTRP();
        for (int i = 0; i < d.recordCount(); ++i)
            if (d.value(i, d.fieldIndex(QStringLiteral("TRP_DESCRICAO"))).asString() == descricao)
                return logica->SelecionarLinha(i);
        FAIL() << "no row " << descricao.toStdString();
    }
    QString situacao(const tools::PedidoGravado& g, int linha) {
        return banco->scalar(QStringLiteral("SELECT TRP_SITUACAO FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND "
                                            "CAI_DATA = %1 AND TRP_SEQ = %2 AND TRP_SEQAUX = %3")
                                 .arg(db::sql::date(g.data), db::sql::integer(g.linhas[linha].seq),
                                      db::sql::integer(g.linhas[linha].seqAux)));
    }
    QString fimVendaItem(const tools::PedidoGravado& g, int linha) {
        return banco->scalar(QStringLiteral("SELECT VIT_HRPRODUCAOFIM FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND "
                                            "CAI_DATA = %1 AND VEN_CONTROLE = %2 AND VIT_NUMLANCTO = %3")
                                 .arg(db::sql::date(g.data), db::sql::integer(g.venControle),
                                      db::sql::integer(g.linhas[linha].numLancto)));
    }
    std::string mensagens() {
        const QStringList m = dialogos.avisos;
        dialogos.avisos.clear();
        return m.join(QStringLiteral(" | ")).toStdString();
    }

    static test::TestDatabase* banco;
    Dialogos dialogos;
    TMD md;
    std::unique_ptr<TelaGravada> tela;
    tools::Cenario cenario{banco->admin()};
    std::unique_ptr<TRPQuenzoLogica> logica;
};
test::TestDatabase* TRPQuenzoTeste::banco = nullptr;

const std::string kInicio = "Aviso: Início do arquivo...";
const std::string kFinal = "Aviso: Final do arquivo...";

TEST_F(TRPQuenzoTeste, AStationWithoutOrdersStartsEmptyAtTheStartOfTheList) {
    logica->Ativar();
    EXPECT_TRUE(logica->itensAbertos());
    EXPECT_EQ(logica->cdsTRP().recordCount(), 0);
    EXPECT_EQ(mensagens(), kInicio);
    EXPECT_TRUE(logica->tmHora.isActive());
    EXPECT_FALSE(logica->tmrBtnPendente.isActive());
    EXPECT_FALSE(logica->avisoPendenteLigado());
}

TEST_F(TRPQuenzoTeste, TwoPreSalesOfTheSameDateAndStartTimeStayApart) {
    const auto c = preVenda(QTime(11, 0), {item("c1"), item("c2")});
    const auto d = preVenda(QTime(11, 0), {item("d1")});
    logica->CarregarItensPedido(0, c.ctrlVenda, QTime(11, 0), kHoje);
    EXPECT_EQ(linhas(), "c1:A c2:A");
    logica->CarregarItensPedido(0, d.ctrlVenda, QTime(11, 0), kHoje);
    EXPECT_EQ(linhas(), "d1:A");
}

TEST_F(TRPQuenzoTeste, StartShowsTheFirstOpenOrderAndNavigationWalksTheOrders) {
    venda(QTime(9, 0), {item("a1", "F"), item("a2")});
    const auto b = venda(QTime(10, 0), {item("b1")});
    const auto c = venda(QTime(11, 0), {item("c1", "F")});

    // Activation: the pending fetch finds the first order of the list, the refresh and
    // the navigation that follow land on it, with the cursor on its open row.
    logica->Ativar();
    EXPECT_EQ(linhas(), "a1:F a2:A");
    EXPECT_EQ(linhaAtual(), "a2");
    EXPECT_EQ(mensagens(), "");
    EXPECT_TRUE(logica->tmHora.isActive());
    EXPECT_FALSE(logica->tmrBtnPendente.isActive());

    logica->Navegar(QLatin1Char('d'));
    EXPECT_EQ(linhas(), "b1:A");
    EXPECT_EQ(logica->iTRP_SEQ_SALVO, b.primeiroSeq());

    // Onto an order with nothing left to do: the refresh stops, the pending check runs.
    logica->Navegar(QLatin1Char('D'));
    EXPECT_EQ(linhas(), "c1:F");
    EXPECT_EQ(logica->dtTRP_HRPRODUCAOINI_SALVO, c.hrProducaoIni);
    EXPECT_FALSE(logica->tmHora.isActive());
    EXPECT_TRUE(logica->tmrBtnPendente.isActive());
    EXPECT_TRUE(logica->avisoPendenteLigado());  // a and b have open rows

    logica->Navegar(QLatin1Char('x'));  // any other letter: previous
    EXPECT_EQ(linhas(), "b1:A");
    EXPECT_TRUE(logica->tmHora.isActive());
    EXPECT_FALSE(logica->tmrBtnPendente.isActive());
    EXPECT_EQ(mensagens(), "");
}

// The list starts at the earliest start time of any date, and "Pendente" looks only at
// that start time: an empty screen takes up the oldest open order instead of waiting
// for the cook, both at start and when an order arrives at an empty station.
TEST_F(TRPQuenzoTeste, AnEmptyScreenTakesUpTheOldestOpenOrder) {
    venda(QTime(8, 0), {item("ontem", "F")}, kHoje.addDays(-1));
    venda(QTime(12, 0), {item("hoje")});
    logica->Ativar();
    EXPECT_EQ(linhas(), "hoje:A");
    EXPECT_TRUE(logica->tmHora.isActive());

    reiniciar();
    banco->exec(QStringLiteral("DELETE FROM TRP"));
    logica->Ativar();
    EXPECT_EQ(linhas(), "");
    mensagens();
    const auto novo = venda(QTime(12, 30), {item("novo1"), item("novo2")});
    logica->tmHoraTimer();
    EXPECT_EQ(linhas(), "novo1:A novo2:A");
    EXPECT_EQ(logica->iTRP_SEQ_SALVO, novo.primeiroSeq());
    logica->tmHoraTimer();  // later ticks keep it
    EXPECT_EQ(linhas(), "novo1:A novo2:A");
    EXPECT_EQ(mensagens(), "");
}

TEST_F(TRPQuenzoTeste, EndsOfTheListShowTheirMessagesAndKeepTheDisplayedOrder) {
    venda(QTime(9, 0), {item("a1")});
    venda(QTime(10, 0), {item("b1")});
    venda(QTime(11, 0), {item("c1")});
    struct Caso {
        const char* moves;  // from b, the order in the middle
        std::string mensagem;
        std::string exibido;
    };
    const Caso casos[] = {
        {"P", kInicio, "b1:A"},   // "Primeiro" only moves the list's entry
        {"U", kFinal, "b1:A"},    // so does "Último", after filling the header again
        {"EE", kInicio, "a1:A"},  // left on the first order
        {"DD", kFinal, "c1:A"},   // right on the last one
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.moves);
        reiniciar();
        logica->Ativar();
        logica->Navegar(QLatin1Char('D'));
        for (const char* l = caso.moves; l[1]; ++l) logica->Navegar(QLatin1Char(*l));
        const auto chaveAntes = std::pair(logica->iTRP_SEQ_SALVO, logica->dtTRP_HRPRODUCAOINI_SALVO);
        const int cabecalhosAntes = tela->cabecalhos.size();
        mensagens();
        logica->Navegar(QLatin1Char(caso.moves[std::strlen(caso.moves) - 1]));
        EXPECT_EQ(mensagens(), caso.mensagem);
        EXPECT_EQ(linhas(), caso.exibido);
        EXPECT_EQ(std::pair(logica->iTRP_SEQ_SALVO, logica->dtTRP_HRPRODUCAOINI_SALVO), chaveAntes);
        EXPECT_EQ(tela->cabecalhos.size(), cabecalhosAntes + (caso.mensagem == kFinal ? 1 : 0));
    }
}

TEST_F(TRPQuenzoTeste, CompletingAnItemCompletesItsGroupAndMovesToTheNextOpenRowAfterIt) {
    const auto g = venda(QTime(9, 0), {item("x1"), item("x2", "A", {item("x2a"), item("x2b")}), item("x3", "F"),
                                        item("x4")});
    exibir(g);
    selecionar(QStringLiteral("x2a"));  // a component: the whole group of x2 goes
    logica->Baixa_Trp();
    EXPECT_EQ(linhas(), "x1:A x2:F x2a:F x2b:F x3:F x4:A");
    EXPECT_EQ(linhaAtual(), "x4");  // past the produced x3; x1 is not visited
    EXPECT_EQ(logica->bm->TRP_SEQ, g.linhas[5].seq);
    EXPECT_TRUE(logica->tmHora.isActive());
    EXPECT_FALSE(fimVendaItem(g, 1).isEmpty());
    EXPECT_TRUE(fimVendaItem(g, 0).isEmpty());
    EXPECT_EQ(mensagens(), "");
}

TEST_F(TRPQuenzoTeste, CompletingAnItemSendsNothingToTheTicketPanel) {
    md.bTRP_ENVIARPEDIDOPAINELSENHA = true;
    md.iPNL_CODIGO = 1;
    exibir(venda(QTime(9, 0), {item("x1")}));
    logica->Baixa_Trp();
    EXPECT_EQ(linhas(), "x1:F");
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA")), QStringLiteral("0"));
}

TEST_F(TRPQuenzoTeste, CompletingTheLastOpenItemStampsTheSaleAndFetchesAPendingOrder) {
    const auto g = venda(QTime(9, 0), {item("x1", "F"), item("x2")});
    const auto outro = venda(QTime(9, 0), {item("y1", "F"), item("y2")});  // sent at the same moment
    exibir(g);
    selecionar(QStringLiteral("x2"));
    logica->Baixa_Trp();
    EXPECT_EQ(situacao(g, 1), QStringLiteral("F"));
    EXPECT_FALSE(fimVendaItem(g, 1).isEmpty());
    EXPECT_EQ(linhas(), "y1:F y2:A");
    EXPECT_EQ(linhaAtual(), "y2");
    EXPECT_EQ(logica->iVEN_CONTROLE_SALVO, outro.venControle);
    EXPECT_TRUE(logica->tmHora.isActive());
}

TEST_F(TRPQuenzoTeste, ProducedAndCancelledRows) {
    const auto g = venda(QTime(9, 0), {item("x1", "F"), item("x2"), item("x3")});
    cenario.cancelarLinha(1, 1, kHoje, g.linhas[2].seq);
    exibir(g);
    selecionar(QStringLiteral("x1"));
    logica->Baixa_Trp();
    EXPECT_EQ(mensagens(), "Aviso: Item de pedido já baixado.");
    selecionar(QStringLiteral("x3"));
    logica->Baixa_Trp();  // cancelled: ignored without a message
    EXPECT_EQ(mensagens(), "");
    EXPECT_EQ(situacao(g, 2), QStringLiteral("C"));

    // The whole order completes only its open rows.
    dialogos.responder({true});
    logica->btnBaixarPedidoClick(true);
    EXPECT_EQ(dialogos.confirmacoes, QStringList({"Confirma a baixa do pedido?"}));
    EXPECT_EQ(linhas(), "x1:F x2:F x3:C");
    EXPECT_FALSE(fimVendaItem(g, 1).isEmpty());
    EXPECT_TRUE(logica->bReselecionarPedido);
}

TEST_F(TRPQuenzoTeste, CompletingTheOrderByTheButtonAsksAndTheAutomaticCompletionLooksAhead) {
    logica->btnBaixarPedidoClick(true);  // nothing displayed
    EXPECT_EQ(mensagens(), "Aviso: Não há pedido para ser baixado.");
    logica->btnBaixarPedidoClick(false);
    EXPECT_EQ(mensagens(), "");

    const auto g = venda(QTime(9, 0), {item("x1"), item("x2", "F")});
    exibir(g);
    dialogos.responder({false});
    logica->btnBaixarPedidoClick(true);
    EXPECT_EQ(linhas(), "x1:A x2:F");

    // Automatic: nothing open from the current row on, even with x1 open before it.
    selecionar(QStringLiteral("x2"));
    logica->btnBaixarPedidoClick(false);
    EXPECT_EQ(situacao(g, 0), QStringLiteral("A"));
    // A station feeding a ticket panel sends the order once it is completed whole.
    md.bTRP_ENVIARPEDIDOPAINELSENHA = true;
    md.iPNL_CODIGO = 1;
    selecionar(QStringLiteral("x1"));
    logica->btnBaixarPedidoClick(false);
    EXPECT_EQ(situacao(g, 0), QStringLiteral("F"));
    EXPECT_EQ(dialogos.confirmacoes.size(), 1);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA")), QStringLiteral("1"));
}

TEST_F(TRPQuenzoTeste, AnOrderPastItsTimeCompletesItself) {
    // The view reads the server's clock through the data module: a fixed noon keeps
    // the order two minutes old whatever the time of day the test runs at.
    const QDateTime agora(md.DataHoraServidor().date(), QTime(12, 0));
    md.relogioServidor = [agora] { return agora; };
    tools::NovoPedido p;
    p.data = agora.date();
    p.hora = agora.time().addSecs(-120);
    p.itens = {item("x1")};
    const auto g = cenario.venda(p);
    md.bTRP_OCULTARPEDIDO = true;
    md.iTRP_OCULTARPEDIDOTEMPO = 600;
    md.bTRP_MUDARCOR = true;
    md.iTRP_MUDARCORTEMPO = 60;
    exibir(g);
    logica->tmProducaoTimer();
    EXPECT_EQ(situacao(g, 0), QStringLiteral("A"));
    EXPECT_EQ(tela->imagens, QList<int>({imagem_cabecalho::Vermelha}));
    md.iTRP_OCULTARPEDIDOTEMPO = 60;
    logica->tmProducaoTimer();
    EXPECT_EQ(situacao(g, 0), QStringLiteral("F"));
    EXPECT_EQ(tela->imagens.size(), 1);  // the picture is set only when it changes
}

TEST_F(TRPQuenzoTeste, TheRefreshRereadsTheDisplayedOrder) {
    const auto g = venda(QTime(9, 0), {item("x1", "F")});
    exibir(g);
    // Rows sent later with the same start time belong to the displayed order.
    cenario.maisItensNaVenda(g, [] {
        tools::NovoPedido p;
        p.hora = QTime(9, 0);
        p.itens = {item("x2")};
        return p;
    }());
    logica->tmHoraTimer();
    EXPECT_EQ(linhas(), "x1:F x2:A");
}

TEST_F(TRPQuenzoTeste, ThePendingCheckBlinksOnlyWhileTheStationHasOpenRows) {
    logica->tmrBtnPendenteTimer();
    EXPECT_FALSE(logica->avisoPendenteLigado());
    venda(QTime(9, 0), {item("x1")});
    logica->tmrBtnPendenteTimer();
    EXPECT_TRUE(logica->avisoPendenteLigado());
    logica->tmrBtnPendenteTimer();
    EXPECT_FALSE(logica->avisoPendenteLigado());
    EXPECT_EQ(tela->avisos, QList<bool>({false, true, false}));
    EXPECT_TRUE(logica->tmrBtnPendente.isActive());
}

// A database failure in the middle of an action (here the connection dropped by the
// server) abandons it, and the timers come back as they were before it: the refresh
// goes on instead of leaving the kitchen screen frozen.
TEST_F(TRPQuenzoTeste, AnAbandonedActionPutsTheTimersBack) {
    const auto g = venda(QTime(9, 0), {item("x1")});
    exibir(g);
    ASSERT_TRUE(logica->tmHora.isActive());
    ASSERT_FALSE(logica->tmrBtnPendente.isActive());
    banco->exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ") +
                db::sql::integer(md.ibdConexao().attachmentId()));

    EXPECT_FALSE(logica->Executar([&] { logica->Baixa_Trp(); }));
    EXPECT_TRUE(logica->tmHora.isActive());
    EXPECT_FALSE(logica->tmrBtnPendente.isActive());
    EXPECT_EQ(situacao(g, 0), QStringLiteral("A"));
    EXPECT_EQ(dialogos.caixas.size(), 1);  // the lost connection, told once

    // Attached again in the background, the next tick goes on.
    ASSERT_TRUE(test::AguardarReconexao(md));
    EXPECT_TRUE(logica->Executar([&] { logica->tmHoraTimer(); }));
    EXPECT_EQ(linhas(), "x1:A");
}

// Whatever brings an order onto the screen, the header's captions are those of its sale
// type: captions left from the order shown before ("Mesa:" over a counter order's
// number) would have the cook complete an order other than the one they read. Each
// path starts from an order of another sale type.
TEST_F(TRPQuenzoTeste, TheHeaderCaptionsAreThoseOfTheOrderShownOnEveryPath) {
    using namespace db::tipovenda;
    struct Tipo {
        int tipo;
        int antes;              // the sale type of the order shown before
        const char* cabecalho;  // %1: the order's TRP_CTRLVENDA
    };
    const Tipo tipos[] = {
        {Mesa, Cartao, "MESA | Mesa: 21 | Controle: %1"},
        {Cartao, Mesa, "CARTÃO | Cartão: 22 | Controle: %1"},
        {NFManual, Mesa, "NF MANUAL | NF: 900 | Senha: 7"},
        {Balcao, Mesa, "BALCÃO | Pedido: %1 | Senha: 7"},
    };
    // Each path brings the order "alvo" onto the screen.
    struct Caminho {
        const char* nome;
        std::function<tools::PedidoGravado(int tipo, int antes)> levar;
    };
    const Caminho caminhos[] = {
        {"start after a finished order of an earlier hour",
         [&](int tipo, int antes) {
             pedidoDoTipo(antes, QTime(8, 0), "outro", "F");
             const auto alvo = pedidoDoTipo(tipo, QTime(10, 0), "alvo");
             logica->Ativar();
             return alvo;
         }},
        {"right arrow",
         [&](int tipo, int antes) {
             exibir(pedidoDoTipo(antes, QTime(9, 0), "outro"));
             const auto alvo = pedidoDoTipo(tipo, QTime(10, 0), "alvo");
             logica->Navegar(QLatin1Char('D'));
             return alvo;
         }},
        {"Pendente from a finished order of another start time",
         [&](int tipo, int antes) {
             exibir(pedidoDoTipo(antes, QTime(9, 0), "outro", "F"));
             const auto alvo = pedidoDoTipo(tipo, QTime(10, 0), "alvo");
             logica->btnPendenteClick();
             return alvo;
         }},
        {"search",
         [&](int tipo, int antes) {
             exibir(pedidoDoTipo(antes, QTime(9, 0), "outro"));
             const auto alvo = pedidoDoTipo(tipo, QTime(10, 0), "alvo");
             exibir(alvo);
             return alvo;
         }},
        {"completing the last item moves on",
         [&](int tipo, int antes) {
             exibir(pedidoDoTipo(antes, QTime(9, 0), "outro"));
             const auto alvo = pedidoDoTipo(tipo, QTime(10, 0), "alvo");
             logica->Baixa_Trp();
             return alvo;
         }},
        {"the shown order vanishes: the tick takes up the next one into the empty screen, then \"Último\"",
         [&](int tipo, int antes) {
             const auto outro = pedidoDoTipo(antes, QTime(9, 0), "outro");
             exibir(outro);
             const auto alvo = pedidoDoTipo(tipo, QTime(10, 0), "alvo");
             banco->exec(QStringLiteral("DELETE FROM TRP WHERE CAI_DATA = %1 AND TRP_SEQ = %2")
                             .arg(db::sql::date(outro.data), db::sql::integer(outro.primeiroSeq())));
             logica->tmHoraTimer();
             logica->Navegar(QLatin1Char('U'));
             EXPECT_EQ(mensagens(), kFinal);
             return alvo;
         }},
    };
    for (const Tipo& t : tipos) {
        for (const Caminho& caminho : caminhos) {
            SCOPED_TRACE(std::string(caminho.nome) + ", sale type " + std::to_string(t.tipo));
            banco->apagarPedidos();
            reiniciar();
            const tools::PedidoGravado alvo = caminho.levar(t.tipo, t.antes);
            mensagens();
            EXPECT_EQ(linhas(), "alvo:A");
            QString esperado = QString::fromUtf8(t.cabecalho);
            if (esperado.contains(QStringLiteral("%1"))) esperado = esperado.arg(alvo.ctrlVenda);
            EXPECT_EQ(tela->legendas(), esperado.toStdString());
        }
    }
}

// On a finished order of an earlier hour (where a restart on a station with history
// can open) "Pendente" still reaches the oldest order that waits, at another start time.
TEST_F(TRPQuenzoTeste, PendenteReachesTheOldestOpenOrderWhateverItsStartTime) {
    venda(QTime(8, 0), {item("feito", "F")});
    venda(QTime(12, 0), {item("novo")});
    venda(QTime(10, 0), {item("antigo")});
    logica->Ativar();
    EXPECT_EQ(linhas(), "antigo:A");
    logica->Navegar(QLatin1Char('E'));
    ASSERT_EQ(linhas(), "feito:F");
    EXPECT_TRUE(logica->tmrBtnPendente.isActive());  // waiting, the reminder blinks
    mensagens();

    logica->btnPendenteClick();
    EXPECT_EQ(linhas(), "antigo:A");
    EXPECT_TRUE(logica->tmHora.isActive());
    logica->tmHoraTimer();  // the refresh keeps it
    EXPECT_EQ(linhas(), "antigo:A");
    EXPECT_EQ(mensagens(), "");
}

// A till may leave a key column NULL: such an order walks, loads and completes as if it
// held the zero value, with no error from the server.
TEST_F(TRPQuenzoTeste, OrdersWithNullKeyColumnsAreShownWalkedAndCompleted) {
    const auto semInicio = venda(QTime(8, 0), {item("n1"), item("n2")});
    anular(semInicio, "TRP_HRPRODUCAOINI");
    venda(QTime(9, 0), {item("a1")});
    const auto preVendaSemControle = preVenda(QTime(10, 0), {item("p1")});
    anular(preVendaSemControle, "TRP_CTRLVENDA");
    const auto vendaSemControle = venda(QTime(11, 0), {item("v1")});
    anular(vendaSemControle, "VEN_CONTROLE");
    logica->Ativar();
    mensagens();

    // Both ways through every order, and the ends of the list.
    const std::pair<char, const char*> passos[] = {
        {'E', "n1:A n2:A"}, {'E', "n1:A n2:A"}, {'D', "a1:A"}, {'D', "p1:A"}, {'D', "v1:A"},
        {'D', "v1:A"},      {'E', "p1:A"},      {'E', "a1:A"}, {'E', "n1:A n2:A"},
    };
    for (const auto& [letra, esperado] : passos) {
        logica->Navegar(QLatin1Char(letra));
        EXPECT_EQ(linhas(), esperado) << letra;
    }
    EXPECT_EQ(mensagens(), kInicio + " | " + kFinal);

    // The order without a start time is the zero time's: the refresh keeps it and an
    // item completes.
    EXPECT_EQ(logica->dtTRP_HRPRODUCAOINI_SALVO, QTime(0, 0));
    logica->tmHoraTimer();
    EXPECT_EQ(linhas(), "n1:A n2:A");
    logica->Baixa_Trp();
    EXPECT_EQ(linhas(), "n1:F n2:A");
    EXPECT_EQ(situacao(semInicio, 0), QStringLiteral("F"));

    // Whole orders without their sale controls complete.
    logica->Navegar(QLatin1Char('D'));
    for (const auto* g : {&preVendaSemControle, &vendaSemControle}) {
        logica->Navegar(QLatin1Char('D'));
        dialogos.responder({true});
        logica->btnBaixarPedidoClick(true);
        EXPECT_EQ(situacao(*g, 0), QStringLiteral("F"));
    }
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << dialogos.caixas.join(QLatin1Char('\n')).toStdString();
}

// A start abandoned on an error leaves the empty-screen pickup working.
TEST_F(TRPQuenzoTeste, AnAbandonedStartLeavesTheEmptyScreenPickupOn) {
    banco->exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ") +
                db::sql::integer(md.ibdConexao().attachmentId()));
    EXPECT_FALSE(logica->Executar([&] { logica->Ativar(); }));
    ASSERT_TRUE(test::AguardarReconexao(md));
    ASSERT_TRUE(logica->Executar([&] { logica->tmHoraTimer(); }));
    venda(QTime(12, 0), {item("novo")});
    logica->tmHoraTimer();
    EXPECT_EQ(linhas(), "novo:A");
}

// A station's screen refreshes all day on a database the whole store shares: no
// transaction of the terminal but its read-only reading one (which holds nothing back)
// may outlive its tick or action, and the store's own sale types added while it runs
// show up.
TEST_F(TRPQuenzoTeste, TicksAndCompletionsLeaveNoTransactionOpen) {
    const auto a = venda(QTime(9, 0), {item("a1"), item("a2")});
    venda(QTime(9, 5), {item("b1")});
    md.bTRP_MUDARCOR = true;
    md.iTRP_MUDARCORTEMPO = 600;
    exibir(a);
    const auto transacoesAbertas = [&] {
        return banco->scalar(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = %1 "
                                                "AND NOT (MON$READ_ONLY = 1 AND MON$ISOLATION_MODE = 2)")
                                 .arg(md.ibdConexao().attachmentId()));
    };
    for (int tique = 0; tique < 10; ++tique) {
        ASSERT_TRUE(logica->Executar([&] {
            logica->tmHoraTimer();
            logica->tmProducaoTimer();
        }));
        EXPECT_EQ(transacoesAbertas(), QStringLiteral("0")) << tique;
    }
    selecionar(QStringLiteral("a1"));
    ASSERT_TRUE(logica->Executar([&] { logica->Baixa_Trp(); }));
    EXPECT_EQ(situacao(a, 0), QStringLiteral("F"));
    ASSERT_TRUE(logica->Executar([&] { logica->btnBaixarPedidoClick(false); }));
    EXPECT_EQ(situacao(a, 1), QStringLiteral("F"));
    EXPECT_EQ(transacoesAbertas(), QStringLiteral("0"));

    EXPECT_EQ(DescricaoTipoVenda(md, 7, 1), LegendaTipoVenda(1));
    banco->exec(QStringLiteral("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME) VALUES (1, 7, 'Drive')"));
    EXPECT_EQ(DescricaoTipoVenda(md, 7, 1), QStringLiteral("Drive"));
    EXPECT_EQ(transacoesAbertas(), QStringLiteral("0"));
}

}  // namespace
