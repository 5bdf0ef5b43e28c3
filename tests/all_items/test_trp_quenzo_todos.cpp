// The all-items view's logic against the server: the list and its display values,
// completing items and orders, the automatic completion by time on both sides of
// midnight, the remembered row across refreshes, "Pendente" and the order search.

#include "all_items/consultar_todos.h"
#include "all_items/trp_quenzo_todos.h"
#include "core/pedidos_reabertos.h"
#include "core/recuperar_pedidos.h"

#include "db/sql_text.h"
#include "pedidos_teste.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace trp;

namespace {

const QDate kHoje(2024, 5, 10);

using test::item;

using Dialogos = test::DialogosComAvisos;

class TodosTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("trp_quenzo_todos")); }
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
        agora = QDateTime(kHoje, QTime(10, 0));
        md.relogioServidor = [this] { return agora; };
        logica = std::make_unique<TRPQuenzoTodosLogica>(md);
    }

    tools::PedidoGravado venda(QTime hora, std::vector<tools::ItemPedido> itens, QDate data = kHoje,
                               int tipoVenda = 1, int ctrlVenda2 = 0) {
        tools::NovoPedido p;
        p.data = data;
        p.hora = hora;
        p.tipoVenda = tipoVenda;
        p.ctrlVenda2 = ctrlVenda2;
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

    // The list as "description:situation ...".
    std::string linhas() {
        QStringList r;
        for (const LinhaTodos& l : logica->linhas()) r << l.TRP_DESCRICAO + QLatin1Char(':') + l.TRP_SITUACAO;
        return r.join(QLatin1Char(' ')).toStdString();
    }
    std::string linhaAtual() {
        const int i = logica->LinhaAtual();
        return i < 0 ? std::string() : logica->linhas()[static_cast<std::size_t>(i)].TRP_DESCRICAO.toStdString();
    }
    void selecionar(const char* descricao) {
        const auto& l = logica->linhas();
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].TRP_DESCRICAO == QLatin1String(descricao)) return logica->SelecionarLinha(static_cast<int>(i));
        FAIL() << "no row " << descricao;
    }
    // Every row of the station as "description:situation", in entry order.
    std::string situacoes() {
        return banco
            ->scalar(QStringLiteral("SELECT CAST(LIST(TRP_DESCRICAO || ':' || TRP_SITUACAO, ' ') AS VARCHAR(4000)) FROM (SELECT TRP_DESCRICAO, "
                                    "TRP_SITUACAO FROM TRP ORDER BY CAI_DATA, TRP_SEQ, TRP_SEQAUX)"))
            .toStdString();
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
    QDateTime agora;
    tools::Cenario cenario{banco->admin()};
    std::unique_ptr<TRPQuenzoTodosLogica> logica;
};
test::TestDatabase* TodosTeste::banco = nullptr;

TEST_F(TodosTeste, ListsOpenAndCancelledRowsByDateAndSequenceWithTheirDisplayValues) {
    venda(QTime(9, 0), {item("hoje", "A", {item("comp")}), item("feito", "F"), item("cancelado", "C")});
    const auto ontem = venda(QTime(22, 0), {item("ontem")}, kHoje.addDays(-1));
    const auto mesa = venda(QTime(9, 30), {item("mesa")}, kHoje, 3, 12);
    const auto papa = preVenda(QTime(9, 40), {item("papa")});
    // A till's cancellation of an earlier week has nothing left to produce; yesterday's
    // business day may still be running.
    venda(QTime(12, 0), {item("antigo", "C")}, kHoje.addDays(-5));
    venda(QTime(23, 0), {item("ontemC", "C")}, kHoje.addDays(-1));
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SENHA = 47 WHERE TRP_DESCRICAO = 'mesa'"));
    logica->Ativar();

    EXPECT_EQ(linhas(), "ontem:A ontemC:C hoje:A comp:A cancelado:C mesa:A papa:A");
    const auto& l = logica->linhas();
    // The store's names of the sale types (CADTIPOVENDA of the test database).
    EXPECT_EQ(l[0].valores.Tipo_VendaRes, QStringLiteral("BALCÃO"));
    EXPECT_EQ(l[0].valores.Tipo_Venda, QStringLiteral("Balcão"));
    EXPECT_EQ(l[0].valores.Pedido, QString::number(ontem.ctrlVenda));
    EXPECT_EQ(l[0].valores.Hora, QStringLiteral("22:00:00"));
    EXPECT_EQ(l[2].valores.Qtde, QStringLiteral("1"));  // the composite's main row
    EXPECT_EQ(l[3].valores.Tipo_Venda, QStringLiteral(" "));
    EXPECT_EQ(l[3].valores.Pedido, QString());
    EXPECT_EQ(l[3].valores.Qtde, QString());  // a composite's component
    EXPECT_EQ(l[5].valores.Tipo_VendaRes, QStringLiteral("MESA"));
    EXPECT_EQ(l[5].valores.Pedido, QStringLiteral("12"));  // the table number
    EXPECT_EQ(l[5].TRP_SENHA, QStringLiteral("47"));
    EXPECT_EQ(l[6].valores.Tipo_VendaRes, QStringLiteral("Papa-Fila"));
    EXPECT_EQ(l[6].valores.Pedido, QString::number(papa.ctrlVenda));
    EXPECT_EQ(l[6].TRP_SENHA, QString());  // no ticket: blank, not "0"
    (void)mesa;
    // Activation ends with "Pendente": the first open row.
    EXPECT_EQ(linhaAtual(), "ontem");
    EXPECT_TRUE(logica->tmHora.isActive());
    EXPECT_EQ(mensagens(), "");
}

// Without a clock of the tests' own, the server's clock comes with the list's rows,
// and from a statement of its own only when the list is empty; either way it is the
// server's.
TEST_F(TodosTeste, TheServersClockComesWithTheListOrOnItsOwnWhenTheListIsEmpty) {
    md.relogioServidor = nullptr;
    const auto servidor = [&] {
        return QDateTime::fromString(banco->scalar(QStringLiteral(
                                         "SELECT CAST(CAST(CURRENT_TIMESTAMP AS TIMESTAMP) AS VARCHAR(24)) FROM RDB$DATABASE"))
                                         .left(19),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    for (const bool comLinhas : {false, true}) {
        if (comLinhas) venda(QTime(9, 0), {item("X-Burger")}, QDate::currentDate());
        const QDateTime antes = servidor();
        logica->tmHoraTimer();
        EXPECT_EQ(logica->linhas().empty(), !comLinhas);
        ASSERT_TRUE(logica->HrServer().isValid()) << comLinhas;
        EXPECT_LE(std::llabs(antes.secsTo(logica->HrServer())), 2) << comLinhas;
    }
}

TEST_F(TodosTeste, ATouchCompletesTheWholeGroupOfItsRowAlsoWhenCancelled) {
    const auto g = venda(QTime(9, 0), {item("x1"), item("x2", "A", {item("x2a"), item("x2b")}), item("x3", "C")});
    logica->Ativar();
    selecionar("x2a");  // a component: its main row and the other component go with it
    logica->Baixa_Trp();
    EXPECT_EQ(situacoes(), "x1:A x2:F x2a:F x2b:F x3:C");
    EXPECT_EQ(linhas(), "x1:A x3:C");
    EXPECT_FALSE(fimVendaItem(g, 1).isEmpty());
    EXPECT_TRUE(fimVendaItem(g, 0).isEmpty());

    selecionar("x3");  // a cancelled row completes like an open one
    logica->Baixa_Trp();
    EXPECT_EQ(situacoes(), "x1:A x2:F x2a:F x2b:F x3:F");
    EXPECT_EQ(linhas(), "x1:A");
    EXPECT_EQ(linhaAtual(), "x1");  // the row gone, the one before it is the last
    EXPECT_TRUE(logica->tmHora.isActive());
    EXPECT_EQ(mensagens(), "");
}

// A row another screen produced after this list was read keeps its finish time and its
// sale item's; the cook reads that it is done, and the list shows it gone.
TEST_F(TodosTeste, TouchingARowProducedElsewhereKeepsItsFinishTime) {
    const auto g = venda(QTime(9, 0), {item("a"), item("b")});
    logica->Ativar();
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F', TRP_HRPRODUCAOFIM = '09:58:00' WHERE CAI_DATA = %1 "
                               "AND TRP_SEQ = %2")
                    .arg(db::sql::date(g.data))
                    .arg(g.linhas[0].seq));
    agora = QDateTime(kHoje, QTime(10, 0, 30));
    selecionar("a");
    logica->Baixa_Trp();
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TRP_HRPRODUCAOFIM FROM TRP WHERE TRP_SEQ = %1").arg(g.linhas[0].seq)),
              QStringLiteral("09:58:00"));
    EXPECT_TRUE(fimVendaItem(g, 0).isEmpty());
    EXPECT_EQ(mensagens(), "Aviso: Item já produzido (pequeno)");
    EXPECT_EQ(linhas(), "b:A");
}

TEST_F(TodosTeste, AfterACompletionTheGridGoesBackToTheRowTheCookRemembered) {
    venda(QTime(9, 0), {item("a"), item("b"), item("c"), item("d")});
    logica->Ativar();
    selecionar("c");
    logica->TeclaPressionada();  // a key on c remembers it
    selecionar("a");             // then a touch on a
    logica->Baixa_Trp();
    EXPECT_EQ(linhas(), "b:A c:A d:A");
    EXPECT_EQ(linhaAtual(), "c");
}

TEST_F(TodosTeste, BaixarPedidoOnAComponentCompletesTheOrderOfItsMainRow) {
    const auto a = venda(QTime(9, 0), {item("a1")});
    const auto b = venda(QTime(9, 5), {item("b1", "A", {item("b1a")}), item("b2", "C")});
    logica->Ativar();

    selecionar("b1a");
    dialogos.responder({false});
    logica->btnBaixarPedidoClick();
    EXPECT_EQ(dialogos.confirmacoes.join(QLatin1Char('|')), QStringLiteral("Confirma a baixa do pedido?"));
    EXPECT_EQ(linhas(), "a1:A b1:A b1a:A b2:C");

    selecionar("b1a");
    dialogos.responder({true});
    logica->btnBaixarPedidoClick();
    EXPECT_EQ(situacoes(), "a1:A b1:F b1a:F b2:F");
    EXPECT_EQ(linhas(), "a1:A");
    EXPECT_FALSE(fimVendaItem(b, 0).isEmpty());
    EXPECT_TRUE(fimVendaItem(a, 0).isEmpty());
    EXPECT_TRUE(logica->tmHora.isActive());
    EXPECT_EQ(mensagens(), "");
}

// A main row whose order number is blank (a table without its number) is still its
// order's row: the walk back does not go on into the order above.
TEST_F(TodosTeste, BaixarPedidoStopsAtAMainRowWithoutOrderNumber) {
    venda(QTime(9, 0), {item("acima")});
    venda(QTime(9, 5), {item("mesa", "A", {item("mesa-comp")})}, kHoje, 3, 0);
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_CTRLVENDA2 = NULL WHERE TRP_TIPOVENDA = 3"));
    logica->Ativar();
    ASSERT_EQ(logica->linhas()[1].valores.Pedido, QString());
    selecionar("mesa-comp");
    dialogos.responder({true});
    logica->btnBaixarPedidoClick();
    EXPECT_EQ(situacoes(), "acima:A mesa:F mesa-comp:F");
}

TEST_F(TodosTeste, EmptyListMessages) {
    logica->Ativar();
    logica->btnBaixarItemClick();
    logica->btnBaixarPedidoClick();
    logica->Baixa_Trp();  // a touch on an empty grid does nothing
    EXPECT_EQ(mensagens(), "Aviso: Não há itens para serem baixados. | Aviso: Não há pedido para ser baixado.");
    EXPECT_TRUE(dialogos.confirmacoes.isEmpty());
}

// When the current row itself leaves, the row that took its place is current: the cook
// stays where he was in the list rather than being sent to its top.
TEST_F(TodosTeste, TheCurrentRowStaysOnItsItemWhenRowsAboveLeaveAndGoesToTheNextWhenItLeaves) {
    const auto a = venda(QTime(9, 0), {item("a1"), item("a2")});
    venda(QTime(9, 5), {item("b1"), item("b2")});
    logica->Ativar();
    selecionar("b2");
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE VEN_CONTROLE = %1").arg(a.venControle));
    venda(QTime(9, 10), {item("c1")});
    logica->tmHoraTimer();
    EXPECT_EQ(linhas(), "b1:A b2:A c1:A");
    EXPECT_EQ(linhaAtual(), "b2");

    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_DESCRICAO = 'b2'"));
    logica->tmHoraTimer();
    EXPECT_EQ(linhaAtual(), "c1");
    // The last row gone, the new last one.
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_DESCRICAO = 'c1'"));
    logica->tmHoraTimer();
    EXPECT_EQ(linhaAtual(), "b1");
}

TEST_F(TodosTeste, PendenteGoesToTheFirstOpenRow) {
    venda(QTime(9, 0), {item("c1", "C"), item("c2", "C"), item("a1"), item("a2")});
    logica->Ativar();
    EXPECT_EQ(linhaAtual(), "a1");
    selecionar("a2");
    logica->btnPendenteClick();
    EXPECT_EQ(linhaAtual(), "a1");
}

// The automatic completion closes the sales with open rows ordered at or before the
// limit time of day. Around midnight the limit lies on the previous evening: only
// rows ordered between now and the limit go, never those ordered after midnight.
TEST_F(TodosTeste, AutomaticCompletionByTimeOnBothSidesOfMidnight) {
    struct Caso {
        const char* nome;
        QDateTime agora;
        int limite;
        QDate data;
        QTime hora;
        bool fecha;
    };
    const QDate ontem = kHoje.addDays(-1);
    const Caso casos[] = {
        {"09:49 at 10:00, 600 s", QDateTime(kHoje, QTime(10, 0)), 600, kHoje, QTime(9, 49), true},
        {"09:51 at 10:00, 600 s", QDateTime(kHoje, QTime(10, 0)), 600, kHoje, QTime(9, 51), false},
        {"previous date 23:00 at 10:00, 300 s", QDateTime(kHoje, QTime(10, 0)), 300, ontem, QTime(23, 0), false},
        {"previous date 08:00 at 10:00, 300 s", QDateTime(kHoje, QTime(10, 0)), 300, ontem, QTime(8, 0), true},
        {"23:45 at 23:59, 600 s", QDateTime(kHoje, QTime(23, 59)), 600, kHoje, QTime(23, 45), true},
        {"23:55 at 23:59, 600 s", QDateTime(kHoje, QTime(23, 59)), 600, kHoje, QTime(23, 55), false},
        {"23:50 at 00:02, 600 s", QDateTime(kHoje, QTime(0, 2)), 600, ontem, QTime(23, 50), true},
        {"23:55 at 00:02, 600 s", QDateTime(kHoje, QTime(0, 2)), 600, ontem, QTime(23, 55), false},
        {"00:01 at 00:02, 600 s", QDateTime(kHoje, QTime(0, 2)), 600, kHoje, QTime(0, 1), false},
        {"00:01 at 00:20, 600 s", QDateTime(kHoje, QTime(0, 20)), 600, kHoje, QTime(0, 1), true},
        // Sent while the tick ran, after its clock was read: seconds old, not overdue.
        {"today 00:02:30 at 00:02, 600 s", QDateTime(kHoje, QTime(0, 2)), 600, kHoje, QTime(0, 2, 30), false},
    };
    md.bTRP_OCULTARPEDIDO = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco->apagarPedidos();
        agora = c.agora;
        md.iTRP_OCULTARPEDIDOTEMPO = static_cast<std::int16_t>(c.limite);
        const auto g = venda(c.hora, {item("x", "A", {item("xc")}), item("y", "C")}, c.data);
        logica->tmHoraTimer();
        EXPECT_EQ(situacoes(), c.fecha ? "x:F xc:F y:F" : "x:A xc:A y:C");
        EXPECT_EQ(linhas(), c.fecha ? "" : "x:A xc:A y:C");
        EXPECT_EQ(fimVendaItem(g, 0).isEmpty(), !c.fecha);
    }
    // Without the switch nothing closes by itself.
    md.bTRP_OCULTARPEDIDO = false;
    banco->apagarPedidos();
    agora = QDateTime(kHoje, QTime(10, 0));
    venda(QTime(8, 0), {item("velho")});
    logica->tmHoraTimer();
    EXPECT_EQ(situacoes(), "velho:A");
    EXPECT_EQ(mensagens(), "");
}

// The automatic completion closes the overdue order, not the later order of the same
// sale sent a moment ago, nor another day's sale with the same number.
TEST_F(TodosTeste, AutomaticCompletionClosesTheOverdueOrderOnly) {
    md.bTRP_OCULTARPEDIDO = true;
    md.iTRP_OCULTARPEDIDOTEMPO = 600;
    const auto cedo = venda(QTime(9, 0), {item("cedo")});
    tools::NovoPedido tarde;
    tarde.data = kHoje;
    tarde.hora = QTime(9, 59, 30);
    tarde.itens = {item("tarde")};
    cenario.maisItensNaVenda(cedo, tarde);
    // Sale numbers start again every day: yesterday's overdue sale with the number of
    // one sent today a moment ago.
    const auto recente = venda(QTime(9, 59, 50), {item("recente")});
    tools::NovoPedido ontem;
    ontem.data = kHoje.addDays(-1);
    ontem.hora = QTime(8, 0);
    ontem.venControle = recente.venControle;
    ontem.itens = {item("ontem")};
    cenario.venda(ontem);
    logica->tmHoraTimer();
    EXPECT_EQ(situacoes(), "ontem:F cedo:F tarde:A recente:A");
    EXPECT_EQ(linhas(), "tarde:A recente:A");
    EXPECT_EQ(mensagens(), "");
}

TEST_F(TodosTeste, SearchFindsAnOpenOrderAndTheGridMovesToItsFirstRow) {
    const auto produzido = venda(QTime(9, 0), {item("p1", "F")});
    const auto aberto = venda(QTime(9, 5), {item("a1"), item("a2")});
    const auto papa = preVenda(QTime(9, 10), {item("papa1")});
    const auto delivery = venda(QTime(9, 15), {item("d1")}, kHoje, 2);
    ConsultarTodosLogica consulta(md);
    const QString naoEncontrado = QStringLiteral("Aviso: Pedido não encontrado ou já produzido. (pequeno)");
    // The pre-sale's number is also the produced sale's (the first of each).
    ASSERT_EQ(papa.ctrlVenda, produzido.ctrlVenda);
    // The miss says why on its second line.
    const auto porque = [](const QString& motivo) {
        return QStringLiteral("Aviso: Pedido não encontrado ou já produzido.\r%1 (pequeno)").arg(motivo);
    };
    struct Caso {
        int botao;
        QString numero;
        std::optional<std::int64_t> ven;  // the sale found, or nothing
        QString mensagem;
    };
    const Caso casos[] = {
        {botao_tipo_venda::Balcao, QString::number(produzido.ctrlVenda), std::nullopt,
         porque(QStringLiteral("Pedido %1 produzido.").arg(produzido.ctrlVenda))},
        {botao_tipo_venda::Balcao, QString::number(aberto.ctrlVenda), aberto.venControle, {}},
        {botao_tipo_venda::Delivery, QString::number(aberto.ctrlVenda), std::nullopt,
         porque(QStringLiteral("Pedido %1 é do tipo Balcão.").arg(aberto.ctrlVenda))},
        {botao_tipo_venda::Delivery, QString::number(delivery.ctrlVenda), delivery.venControle, {}},
        // That number's counter order is the produced sale, not the pre-sale.
        {botao_tipo_venda::Balcao, QString::number(papa.ctrlVenda), std::nullopt,
         porque(QStringLiteral("Pedido %1 produzido.").arg(papa.ctrlVenda))},
        {botao_tipo_venda::PapaFila, QString::number(papa.ctrlVenda), 0, {}},
        {botao_tipo_venda::Balcao, QStringLiteral("  "), std::nullopt, QStringLiteral("Aviso: Preencha o campo PEDIDO.")},
        {botao_tipo_venda::Balcao, QStringLiteral("1234567"), std::nullopt, naoEncontrado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero.toStdString() + " button " + std::to_string(c.botao));
        const auto v = consulta.Consultar(c.botao, c.numero);
        EXPECT_EQ(v.has_value(), c.ven.has_value());
        if (v && c.ven) {
            EXPECT_EQ(v->VEN_CONTROLE, *c.ven);
        }
        EXPECT_EQ(QString::fromStdString(mensagens()), c.mensagem);
    }
    // Six digits are an order number like any other.
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_CTRLVENDA = 123456 WHERE VEN_CONTROLE = %1").arg(aberto.venControle));
    const auto seis = consulta.Consultar(botao_tipo_venda::Balcao, QStringLiteral("123456"));
    ASSERT_TRUE(seis);

    const auto achadoPapa = consulta.Consultar(botao_tipo_venda::PapaFila, QString::number(papa.ctrlVenda));
    ASSERT_TRUE(achadoPapa);

    logica->Ativar();
    logica->IrParaVenda(*seis);
    EXPECT_EQ(linhaAtual(), "a1");
    logica->IrParaVenda(*achadoPapa);
    EXPECT_EQ(linhaAtual(), "papa1");
}

TEST_F(TodosTeste, SearchMatchesTheNumberTheGridShowsAndMovesToThatVeryOrder) {
    // Table 33 and card 159 carry sale controls of their own; the grid shows 33 and 159.
    const auto mesa = venda(QTime(9, 0), {item("mesa33")}, kHoje, 3, 33);
    const auto cartao = venda(QTime(9, 5), {item("cartao159")}, kHoje, 4, 159);
    // Sale numbers start again every day: yesterday's sale 121 is still open, listed
    // above today's sale of the same control and number.
    const auto hoje = venda(QTime(9, 10), {item("hoje121")});
    tools::NovoPedido ontem;
    ontem.data = kHoje.addDays(-1);
    ontem.hora = QTime(22, 0);
    ontem.venControle = static_cast<int>(hoje.venControle);
    ontem.itens = {item("ontem121")};
    cenario.venda(ontem);
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_CTRLVENDA = 121 WHERE VEN_CONTROLE = %1").arg(hoje.venControle));
    ConsultarTodosLogica consulta(md);
    logica->Ativar();
    ASSERT_EQ(logica->linhas()[static_cast<std::size_t>(1)].valores.Pedido, QStringLiteral("33"));

    struct Caso {
        int botao;
        QString numero;
        const char* linha;  // the row the grid lands on, or "" when nothing is found
    } const casos[] = {
        {botao_tipo_venda::Mesa, QStringLiteral("33"), "mesa33"},
        {botao_tipo_venda::Mesa, QString::number(mesa.ctrlVenda), ""},
        {botao_tipo_venda::Cartao, QStringLiteral("159"), "cartao159"},
        {botao_tipo_venda::Balcao, QStringLiteral("121"), "hoje121"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero.toStdString());
        logica->SelecionarLinha(0);
        const auto v = consulta.Consultar(c.botao, c.numero);
        if (*c.linha == 0) {
            EXPECT_FALSE(v);
            EXPECT_NE(mensagens(), "");
            continue;
        }
        ASSERT_TRUE(v);
        logica->IrParaVenda(*v);
        EXPECT_EQ(linhaAtual(), c.linha);
    }
    (void)cartao;
}

// The recall reopens a completed order: the list shows its rows open again, the grid
// on its first row and its main row marked, until a completion takes it again.
TEST_F(TodosTeste, AnOrderReopenedFromTheRecallIsShownMarkedUntilCompletedAgain) {
    reabertos::Esquecer();
    venda(QTime(9, 0), {item("outro")});
    venda(QTime(9, 10), {item("lanche", "F", {item("pao", "F")}), item("suco", "F")});
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_HRPRODUCAOFIM = '09:30:00' WHERE TRP_SITUACAO = 'F'"));
    logica->Ativar();
    EXPECT_EQ(linhas(), "outro:A");

    RecuperarLogica recuperar(md);
    recuperar.CarregarLista();
    ASSERT_EQ(recuperar.Pedidos().size(), 1u);
    dialogos.responder({true});
    const auto reaberto = recuperar.Reabrir(0);
    ASSERT_TRUE(reaberto);
    logica->AposReabrir(*reaberto);
    EXPECT_EQ(linhas(), "outro:A lanche:A pao:A suco:A");
    EXPECT_EQ(linhaAtual(), "lanche");
    const auto& l = logica->linhas();
    EXPECT_FALSE(l[0].reaberto);
    EXPECT_TRUE(l[1].reaberto && l[2].reaberto && l[3].reaberto);

    // Completed again from the view: gone from the list, and no longer marked.
    dialogos.responder({true});
    logica->btnBaixarPedidoClick();
    logica->tmHoraTimer();
    EXPECT_EQ(linhas(), "outro:A");
    EXPECT_FALSE(reabertos::Reaberto(*reaberto));
}

}  // namespace
