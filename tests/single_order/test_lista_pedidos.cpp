// The single-order view's order list against the server: its order, its current
// entry and flags at both ends, locating by MIN_SEQ and by TRP_CTRLVENDA, for the open
// orders (read whole) and for every order of the station (walked on the index).

#include "single_order/lista_pedidos.h"

#include "single_order/lista_pedidos_fontes.h"
#include "db/sql_text.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <algorithm>
#include <QStringList>
#include <gtest/gtest.h>

using namespace trp;

namespace {

const QDate kHoje(2024, 5, 10);
const QDate kOntem(2024, 5, 9);

tools::ItemPedido item(const char* descricao, const char* situacao = "A") {
    tools::ItemPedido i;
    i.descricao = QString::fromLatin1(descricao);
    i.situacao = QString::fromLatin1(situacao);
    return i;
}

tools::NovoPedido pedido(const QDate& data, QTime hora, std::vector<tools::ItemPedido> itens, int loja = 1,
                         int trp = 1) {
    tools::NovoPedido p;
    p.loja = loja;
    p.trp = trp;
    p.data = data;
    p.hora = hora;
    p.itens = std::move(itens);
    return p;
}

class ListaPedidosTeste : public ::testing::Test {
protected:
    // One database for the suite: the orders are only read.
    static void SetUpTestSuite() {
        banco = new test::TestDatabase(QStringLiteral("lista_pedidos"));
        tools::Cenario c(banco->admin());
        // Written out of order on purpose: the list orders by the start time of day,
        // whatever the date and the store.
        a = new tools::PedidoGravado(c.venda(pedido(kHoje, QTime(10, 0), {item("a1"), item("a2")})));
        b = new tools::PedidoGravado(c.venda(pedido(kOntem, QTime(9, 0), {item("b1", "F")})));
        // Two pre-sales of the same date and start time: two orders.
        pc = new tools::PedidoGravado(c.preVenda(pedido(kHoje, QTime(11, 0), {item("c1")})));
        pd = new tools::PedidoGravado(c.preVenda(pedido(kHoje, QTime(11, 0), {item("d1"), item("d2", "F")})));
        e = new tools::PedidoGravado(c.venda(pedido(kHoje, QTime(12, 0), {item("e1")}, 2)));
        // Its first row is produced: open, its lowest open TRP_SEQ is the second row's.
        f = new tools::PedidoGravado(c.venda(pedido(kHoje, QTime(8, 0), {item("f1", "F"), item("f2")})));
        c.venda(pedido(kHoje, QTime(7, 0), {item("outra estacao")}, 1, 2));
    }
    static void TearDownTestSuite() {
        for (auto* p : {a, b, pc, pd, e, f}) delete p;
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
    }

    static QString nome(const EntradaPedido& en) {
        for (auto [g, n] : {std::pair{a, "a"}, {b, "b"}, {pc, "c"}, {pd, "d"}, {e, "e"}, {f, "f"}})
            if (g->data == en.CAI_DATA && g->venControle == en.VEN_CONTROLE && g->ctrlVenda == en.TRP_CTRLVENDA &&
                g->hrProducaoIni == en.TRP_HRPRODUCAOINI && g->loja == en.LOJ_CODIGO)
                return QString::fromLatin1(n);
        return QStringLiteral("?");
    }
    // "start-time name MIN_SEQ QTDE_FECHADO": sorted, the list order up to ties.
    static QString descrever(const EntradaPedido& en, std::int64_t minSeq, std::int64_t qtdeFechado) {
        return QStringList{en.TRP_HRPRODUCAOINI.toString(), nome(en), QString::number(minSeq),
                           QString::number(qtdeFechado)}
            .join(QLatin1Char(' '));
    }
    static QStringList caminhar(ListaPedidos& lista, bool paraFrente) {
        QStringList nomes;
        paraFrente ? lista.Primeiro() : lista.Ultimo();
        if (lista.Vazia()) return nomes;
        for (;;) {
            nomes << nome(lista.Atual());
            paraFrente ? lista.Proximo() : lista.Anterior();
            if (paraFrente ? lista.Eof() : lista.Bof()) break;
        }
        return nomes;
    }

    static test::TestDatabase* banco;
    static tools::PedidoGravado *a, *b, *pc, *pd, *e, *f;
    test::RecordingDialogs dialogos;
    TMD md;
};
test::TestDatabase* ListaPedidosTeste::banco = nullptr;
tools::PedidoGravado *ListaPedidosTeste::a, *ListaPedidosTeste::b, *ListaPedidosTeste::pc, *ListaPedidosTeste::pd,
    *ListaPedidosTeste::e, *ListaPedidosTeste::f;

TEST_F(ListaPedidosTeste, EveryOrderOfTheStationByStartTimeWhateverTheDateOrStore) {
    ListaPedidos lista(md);
    lista.Carregar(QString());
    EXPECT_EQ(caminhar(lista, true), QStringList({"f", "b", "a", "c", "d", "e"}));
    EXPECT_EQ(caminhar(lista, false), QStringList({"e", "d", "c", "a", "b", "f"}));
}

// The list statement defines the entries: walking either list visits exactly its
// orders, with the same lowest TRP_SEQ and QTDE_FECHADO, in ascending start time.
TEST_F(ListaPedidosTeste, TheWalkListsWhatTheListStatementGroups) {
    for (const char* situacao : {"", "A"}) {
        SCOPED_TRACE(situacao);
        ListaPedidos lista(md);
        lista.Carregar(QString::fromLatin1(situacao));
        QStringList daCaminhada;
        for (lista.Primeiro();; lista.Proximo()) {
            if (daCaminhada.size() > 0 && lista.Eof()) break;
            const EntradaPedido& en = lista.Atual();
            daCaminhada << descrever(en, en.MIN_SEQ, en.QTDE_FECHADO);
        }
        QStringList doComando;
        Query q;
        md.Consultar(sqlListaPedidos(1, QString::fromLatin1(situacao)), q, transacao::Principal);
        for (q->first(); !q->eof(); q->next()) {
            EntradaPedido en;
            en.LOJ_CODIGO = q->fieldByName(QStringLiteral("LOJ_CODIGO")).asInteger();
            en.CAI_DATA = q->fieldByName(QStringLiteral("CAI_DATA")).asDate();
            en.VEN_CONTROLE = q->fieldByName(QStringLiteral("VEN_CONTROLE")).asInteger();
            en.TRP_CTRLVENDA = q->fieldByName(QStringLiteral("TRP_CTRLVENDA")).asInteger();
            en.TRP_HRPRODUCAOINI = q->fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")).asTime();
            doComando << descrever(en, q->fieldByName(QStringLiteral("MIN_SEQ")).asInteger(),
                                   q->fieldByName(QStringLiteral("QTDE_FECHADO")).asInteger());
        }
        // Orders with the same start time come in the server's order there.
        QStringList ordenado = doComando;
        std::sort(ordenado.begin(), ordenado.end());
        QStringList caminhada = daCaminhada;
        std::sort(caminhada.begin(), caminhada.end());
        EXPECT_EQ(caminhada, ordenado);
        EXPECT_EQ(daCaminhada.size(), situacao[0] ? 5 : 6);
    }
}

TEST_F(ListaPedidosTeste, OpenOrdersOnlyWithTheirLowestOpenSequence) {
    ListaPedidos lista(md);
    lista.Carregar(QStringLiteral("A"));
    QStringList nomes = caminhar(lista, true);
    // c and d start at the same time: the server orders them as it likes.
    ASSERT_EQ(nomes.size(), 5);
    EXPECT_EQ(nomes.mid(0, 2), QStringList({"f", "a"}));
    EXPECT_TRUE(nomes.contains(QStringLiteral("c")) && nomes.contains(QStringLiteral("d")));
    EXPECT_EQ(nomes[4], QStringLiteral("e"));

    lista.Primeiro();
    EXPECT_EQ(nome(lista.Atual()), QStringLiteral("f"));
    EXPECT_EQ(lista.Atual().MIN_SEQ, f->primeiroSeq() + 1);
    EXPECT_EQ(lista.Atual().QTDE_FECHADO, 1);

    ListaPedidos todas(md);
    todas.Carregar(QStringLiteral("  "));
    todas.Primeiro();
    EXPECT_EQ(todas.Atual().MIN_SEQ, f->primeiroSeq());
}

// Rules of the current entry and the two flags, the same for both kinds of list.
TEST_F(ListaPedidosTeste, CurrentEntryAndFlagsAtBothEnds) {
    for (const char* situacao : {"", "A"}) {
        SCOPED_TRACE(situacao);
        ListaPedidos lista(md);
        const QString primeira = QStringLiteral("f");
        lista.Carregar(QString::fromLatin1(situacao));
        EXPECT_TRUE(lista.Bof());
        EXPECT_FALSE(lista.Eof());
        EXPECT_EQ(nome(lista.Atual()), primeira);

        lista.Anterior();  // on the first entry: at-start, the entry stays
        EXPECT_TRUE(lista.Bof());
        EXPECT_EQ(nome(lista.Atual()), primeira);

        lista.Proximo();
        EXPECT_FALSE(lista.Bof());
        EXPECT_FALSE(lista.Eof());

        lista.Ultimo();
        EXPECT_EQ(nome(lista.Atual()), QStringLiteral("e"));
        EXPECT_TRUE(lista.Eof());
        lista.Anterior();
        EXPECT_FALSE(lista.Eof());
        lista.Proximo();
        EXPECT_FALSE(lista.Eof());
        lista.Proximo();  // on the last entry: at-end, the entry stays
        EXPECT_TRUE(lista.Eof());
        EXPECT_EQ(nome(lista.Atual()), QStringLiteral("e"));

        lista.Primeiro();
        EXPECT_TRUE(lista.Bof());
        EXPECT_FALSE(lista.Eof());

        // Locating: found makes it current and clears both flags; not found changes nothing.
        ASSERT_TRUE(lista.LocalizarMinSeq(pd->primeiroSeq()));
        EXPECT_EQ(nome(lista.Atual()), QStringLiteral("d"));
        EXPECT_FALSE(lista.Bof());
        lista.Ultimo();
        EXPECT_FALSE(lista.LocalizarMinSeq(9999));
        EXPECT_FALSE(lista.LocalizarCtrlVenda(9999));
        EXPECT_TRUE(lista.Eof());
        EXPECT_EQ(nome(lista.Atual()), QStringLiteral("e"));
        // d's pre-sale control is f's sale control: the first entry in list order wins.
        ASSERT_EQ(pd->ctrlVenda, f->ctrlVenda);
        ASSERT_TRUE(lista.LocalizarCtrlVenda(pd->ctrlVenda));
        EXPECT_EQ(nome(lista.Atual()), QStringLiteral("f"));
        EXPECT_FALSE(lista.Eof());
        // Sale 1 of yesterday (b, produced), of today (a) and of store 2 (e).
        ASSERT_TRUE(a->ctrlVenda == b->ctrlVenda && a->ctrlVenda == e->ctrlVenda);
        ASSERT_TRUE(lista.LocalizarCtrlVenda(a->ctrlVenda));
        EXPECT_EQ(nome(lista.Atual()), situacao[0] ? QStringLiteral("a") : QStringLiteral("b"));

        // The refresh's locate: by MIN_SEQ first, by TRP_CTRLVENDA only when that fails.
        ASSERT_TRUE(lista.LocalizarMinSeqOuCtrlVenda(pd->primeiroSeq(), a->ctrlVenda));
        EXPECT_EQ(nome(lista.Atual()), QStringLiteral("d"));
        ASSERT_TRUE(lista.LocalizarMinSeqOuCtrlVenda(9999, pd->ctrlVenda));
        EXPECT_EQ(nome(lista.Atual()), QStringLiteral("f"));
        lista.Ultimo();
        EXPECT_FALSE(lista.LocalizarMinSeqOuCtrlVenda(9999, 9999));
        EXPECT_TRUE(lista.Eof());
    }
}

TEST_F(ListaPedidosTeste, LocateByLowestSequenceOnlyMatchesAnOrdersFirstRow) {
    ListaPedidos lista(md);
    lista.Carregar(QString());
    // a's second row is not the lowest of any order.
    EXPECT_FALSE(lista.LocalizarMinSeq(a->linhas[1].seq));
    EXPECT_TRUE(lista.Bof());
    ASSERT_TRUE(lista.LocalizarMinSeq(pd->primeiroSeq()));
    EXPECT_EQ(nome(lista.Atual()), QStringLiteral("d"));
}

TEST_F(ListaPedidosTeste, AStationWithoutOrders) {
    md.iTRP_CODIGO = 9;
    for (const char* situacao : {"", "A"}) {
        ListaPedidos lista(md);
        lista.Carregar(QString::fromLatin1(situacao));
        EXPECT_TRUE(lista.Vazia());
        EXPECT_TRUE(lista.Bof());
        EXPECT_TRUE(lista.Eof());
        lista.Proximo();
        lista.Anterior();
        EXPECT_TRUE(lista.Bof());
        EXPECT_TRUE(lista.Eof());
        EXPECT_EQ(lista.Atual().MIN_SEQ, 0);
        EXPECT_EQ(lista.Atual().CAI_DATA, kDataZero);
        EXPECT_FALSE(lista.LocalizarMinSeq(1));
    }
}

// Orders whose key columns a till left NULL, beside orders that hold the zero values:
// the walk reaches every order both ways (NULLs before the values of their column, as
// in the station's index) and lists what the list statement groups.
TEST(ListaPedidosNulos, TheWalkReachesOrdersWithNullKeyColumnsBothWays) {
    test::TestDatabase banco(QStringLiteral("lista_pedidos_nulos"));
    test::RecordingDialogs dialogos;
    tools::Cenario c(banco.admin());
    const auto anular = [&](const tools::PedidoGravado& g, const char* coluna) {
        banco.exec(QStringLiteral("UPDATE TRP SET %1 = NULL WHERE CAI_DATA = %2 AND TRP_SEQ >= %3 AND TRP_SEQ <= %4")
                       .arg(QString::fromLatin1(coluna), db::sql::date(g.data), db::sql::integer(g.linhas.front().seq),
                            db::sql::integer(g.linhas.back().seq)));
    };
    c.venda(pedido(kOntem, QTime(0, 0), {item("meia-noite")}));
    anular(c.venda(pedido(kHoje, QTime(8, 0), {item("n1", "F"), item("n2")})), "TRP_HRPRODUCAOINI");
    anular(c.venda(pedido(kOntem, QTime(9, 0), {item("o1", "F")})), "TRP_HRPRODUCAOINI");
    c.preVenda(pedido(kHoje, QTime(10, 0), {item("p1")}));
    anular(c.preVenda(pedido(kHoje, QTime(10, 0), {item("q1")})), "TRP_CTRLVENDA");
    anular(c.venda(pedido(kHoje, QTime(10, 0), {item("v1")})), "VEN_CONTROLE");
    c.venda(pedido(kHoje, QTime(11, 0), {item("w1")}));

    TMD md;
    md.Conectar(banco.params());
    md.iLojaPadrao = 1;
    md.iTRP_CODIGO = 1;
    const auto texto = [](bool nulo, const QString& valor) { return nulo ? QStringLiteral("NULL") : valor; };
    const auto descrever = [&](const EntradaPedido& e) {
        return QStringList{texto(e.horaNula, e.TRP_HRPRODUCAOINI.toString()), e.CAI_DATA.toString(Qt::ISODate),
                           texto(e.venNula, QString::number(e.VEN_CONTROLE)),
                           texto(e.ctrlNulo, QString::number(e.TRP_CTRLVENDA)), QString::number(e.MIN_SEQ),
                           QString::number(e.QTDE_FECHADO)}
            .join(QLatin1Char(' '));
    };
    for (const char* situacao : {"", "A"}) {
        SCOPED_TRACE(situacao);
        ListaPedidos lista(md);
        lista.Carregar(QString::fromLatin1(situacao));
        QStringList adiante;
        for (lista.Primeiro(); adiante.size() < 20; lista.Proximo()) {
            if (!adiante.isEmpty() && lista.Eof()) break;
            adiante << descrever(lista.Atual());
        }
        QStringList atras;
        for (lista.Ultimo(); atras.size() < 20; lista.Anterior()) {
            if (!atras.isEmpty() && lista.Bof()) break;
            atras.prepend(descrever(lista.Atual()));
        }
        EXPECT_EQ(adiante, atras);
        EXPECT_TRUE(adiante.front().startsWith(QStringLiteral("NULL")));

        QStringList doComando;
        Query q;
        md.Consultar(sqlListaPedidos(1, QString::fromLatin1(situacao)), q, transacao::Principal);
        for (q->first(); !q->eof(); q->next()) {
            const auto valor = [&](const char* coluna) -> const db::Value& {
                return q->fieldByName(QString::fromLatin1(coluna));
            };
            EntradaPedido e;
            e.horaNula = valor("TRP_HRPRODUCAOINI").isNull();
            e.TRP_HRPRODUCAOINI = valor("TRP_HRPRODUCAOINI").asTime();
            e.CAI_DATA = valor("CAI_DATA").asDate();
            e.venNula = valor("VEN_CONTROLE").isNull();
            e.VEN_CONTROLE = valor("VEN_CONTROLE").asInteger();
            e.ctrlNulo = valor("TRP_CTRLVENDA").isNull();
            e.TRP_CTRLVENDA = valor("TRP_CTRLVENDA").asInteger();
            e.MIN_SEQ = valor("MIN_SEQ").asInteger();
            e.QTDE_FECHADO = valor("QTDE_FECHADO").asInteger();
            doComando << descrever(e);
        }
        QStringList caminhada = adiante;
        caminhada.sort();
        doComando.sort();
        EXPECT_EQ(caminhada, doComando);
        EXPECT_EQ(adiante.size(), situacao[0] ? 6 : 7);
    }
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << dialogos.caixas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
