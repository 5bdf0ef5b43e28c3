// The simulated tills' orders against the real server: the rows of every order are
// consistent with each other as the suite's tills write them, every kind of order the
// stations display is there, and a seed repeats a run.

#include "db/sql_text.h"
#include "scenario/gerador_pedidos.h"
#include "scenario/loja_simulada.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace trp;
using namespace trp::tools;

namespace {

// The number of orders written once in SetUpTestSuite and shared by every test of the suite.
constexpr int kPedidos = 30;

// Sets up three stores, but only store 1 gets the 30 orders, on stations 1 and 3 with seed 11.
// Store 1's counts therefore cover exactly those orders, while stores 2 and 3 are left for the
// tests that write their own.
class GeradorPedidosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco = new test::TestDatabase(QStringLiteral("gerador_pedidos"));
        Cenario cenario(banco->admin());
        for (int loja : {1, 2, 3}) montarLojaSimulada(cenario, {.loja = loja});
        GeradorPedidos gerador(cenario, {.loja = 1, .estacoes = {1, 3}, .semente = 11});
        pedidos = new std::vector<PedidoSimulado>;
        for (int i = 0; i < kPedidos; ++i) pedidos->push_back(gerador.gravarProximo());
    }
    static void TearDownTestSuite() {
        delete pedidos;
        delete banco;
    }
    // scalar gives "" for NULL or no row, and "".toInt() is 0.
    static int contar(const QString& sql) { return banco->scalar(sql).toInt(); }

    static test::TestDatabase* banco;
    static std::vector<PedidoSimulado>* pedidos;
};
test::TestDatabase* GeradorPedidosTest::banco = nullptr;
std::vector<PedidoSimulado>* GeradorPedidosTest::pedidos = nullptr;

// Each query counts the rows that break a rule, so 0 means every row of store 1 keeps it.
TEST_F(GeradorPedidosTest, EveryRowOfASaleHasItsSaleItem) {
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM TRP T WHERE T.LOJ_CODIGO = 1 AND T.VEN_CONTROLE > 0 AND NOT EXISTS "
                  "(SELECT 1 FROM VENDAITEM I WHERE I.LOJ_CODIGO = T.LOJ_CODIGO AND I.CAI_DATA = T.CAI_DATA AND "
                  "I.VEN_CONTROLE = T.VEN_CONTROLE AND I.VIT_NUMLANCTO = T.VIT_NUMLANCTO)")),
              0);
    // A sale's rows show the sale's control as the order's control.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE > 0 AND "
                                    "TRP_CTRLVENDA <> VEN_CONTROLE")),
              0);
    // Delivery and manual-invoice sales carry their numbers; tables and cards their number.
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM TRP T WHERE T.LOJ_CODIGO = 1 AND T.TRP_TIPOVENDA = 2 AND NOT EXISTS (SELECT "
                  "1 FROM VENDADELIVERY D WHERE D.LOJ_CODIGO = 1 AND D.CAI_DATA = T.CAI_DATA AND D.VEN_CONTROLE = "
                  "T.VEN_CONTROLE AND D.VDE_NUMPEDIDO > 0)")),
              0);
    // Sale type 5 (manual invoice) needs a VENDAMANUAL row with a positive number.
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM TRP T WHERE T.LOJ_CODIGO = 1 AND T.TRP_TIPOVENDA = 5 AND NOT EXISTS (SELECT "
                  "1 FROM VENDAMANUAL M WHERE M.LOJ_CODIGO = 1 AND M.CAI_DATA = T.CAI_DATA AND M.VEN_CONTROLE = "
                  "T.VEN_CONTROLE AND M.VMA_NUMERO > 0)")),
              0);
    // Types 3 and 4 (table, card) need a positive TRP_CTRLVENDA2. COALESCE makes NULL fail too.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_TIPOVENDA IN (3, 4) AND "
                                    "COALESCE(TRP_CTRLVENDA2, 0) <= 0")),
              0);
    // Store sale types name rows of CADTIPOVENDA.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TRP T WHERE T.LOJ_CODIGO = 1 AND T.VIT_TIPOVENDASITE > 0 "
                                    "AND NOT EXISTS (SELECT 1 FROM CADTIPOVENDA V WHERE V.LOJ_CODIGO = 1 AND "
                                    "V.TPV_CODIGO = T.VIT_TIPOVENDASITE)")),
              0);
}

TEST_F(GeradorPedidosTest, PreSaleRowsPointAtTheirPreSale) {
    // VEN_CONTROLE 0, TRP_CTRLVENDA = PRV_CONTROLE, the item under the same number.
    EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 0")), 0);
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM TRP T WHERE T.LOJ_CODIGO = 1 AND T.VEN_CONTROLE = 0 AND NOT EXISTS (SELECT 1 "
                  "FROM PREVENDAITEM I JOIN PREVENDA P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRV_CONTROLE = "
                  "I.PRV_CONTROLE WHERE I.LOJ_CODIGO = 1 AND I.PRV_CONTROLE = T.TRP_CTRLVENDA AND I.PVI_NUMLANCTO = "
                  "T.VIT_NUMLANCTO AND P.CAI_DATA = T.CAI_DATA)")),
              0);
    // COALESCE with -1 catches both a NULL and a negative VEN_CONTROLE.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND COALESCE(VEN_CONTROLE, -1) < 0")),
              0);
    // A pre-sale paid at a till: its items became items of a sale, under the same numbers.
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM PREVENDAITEM I JOIN PREVENDA P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND "
                  "P.PRV_CONTROLE = I.PRV_CONTROLE WHERE I.LOJ_CODIGO = 1 AND I.VEN_CONTROLE > 0 AND NOT EXISTS "
                  "(SELECT 1 FROM VENDAITEM V WHERE V.LOJ_CODIGO = 1 AND V.CAI_DATA = P.CAI_DATA AND V.VEN_CONTROLE "
                  "= I.VEN_CONTROLE AND V.VIT_NUMLANCTO = I.VIT_NUMLANCTO)")),
              0);
}

TEST_F(GeradorPedidosTest, ComponentsFollowTheirMainRow) {
    // Every component has the row before it (SEQAUX - 1) in the same item and order.
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM TRP C WHERE C.LOJ_CODIGO = 1 AND C.TRP_SEQAUX > 1 AND NOT EXISTS (SELECT 1 "
                  "FROM TRP M WHERE M.LOJ_CODIGO = C.LOJ_CODIGO AND M.TRP_CODIGO = C.TRP_CODIGO AND M.CAI_DATA = "
                  "C.CAI_DATA AND M.TRP_SEQ = C.TRP_SEQ AND M.TRP_SEQAUX = C.TRP_SEQAUX - 1 AND M.VEN_CONTROLE = "
                  "C.VEN_CONTROLE AND M.TRP_CTRLVENDA = C.TRP_CTRLVENDA AND M.TRP_HRPRODUCAOINI = "
                  "C.TRP_HRPRODUCAOINI AND M.TRP_COMBINADO = C.TRP_COMBINADO AND COALESCE(M.TRP_COMPOSTO, 'N') = "
                  "COALESCE(C.TRP_COMPOSTO, 'N'))")),
              0);
    // Components exist only for combos and composite dishes.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_SEQAUX > 1 AND "
                                    "TRP_COMBINADO = 'N' AND COALESCE(TRP_COMPOSTO, 'N') = 'N'")),
              0);
    // A composite dish's parts share its item number; a combo's parts are items of their own.
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM TRP C JOIN TRP M ON M.LOJ_CODIGO = C.LOJ_CODIGO AND M.TRP_CODIGO = "
                  "C.TRP_CODIGO AND M.CAI_DATA = C.CAI_DATA AND M.TRP_SEQ = C.TRP_SEQ AND M.TRP_SEQAUX = 1 WHERE "
                  "C.LOJ_CODIGO = 1 AND C.TRP_SEQAUX > 1 AND ((C.TRP_COMPOSTO = 'S' AND C.VIT_NUMLANCTO <> "
                  "M.VIT_NUMLANCTO) OR (C.TRP_COMBINADO = 'S' AND C.VIT_NUMLANCTO = M.VIT_NUMLANCTO))")),
              0);
}

TEST_F(GeradorPedidosTest, SequencesAreUniquePerStationAndDate) {
    // One TRP_SEQ is one item of one order, and the numbers run 1, 2, 3... per station and date.
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM (SELECT TRP_CODIGO, CAI_DATA, TRP_SEQ FROM TRP WHERE LOJ_CODIGO = 1 GROUP BY "
                  "TRP_CODIGO, CAI_DATA, TRP_SEQ HAVING COUNT(DISTINCT VEN_CONTROLE) > 1 OR COUNT(DISTINCT "
                  "TRP_CTRLVENDA) > 1 OR COUNT(DISTINCT TRP_HRPRODUCAOINI) > 1 OR SUM(CASE WHEN TRP_SEQAUX = 1 "
                  "THEN 1 ELSE 0 END) <> 1)")),
              0);
    // A gap shows up as MAX above the count. For example, seqs 1, 2, 4 give MAX 4 against COUNT 3.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM (SELECT TRP_CODIGO, CAI_DATA FROM TRP WHERE LOJ_CODIGO = 1 "
                                    "GROUP BY TRP_CODIGO, CAI_DATA HAVING MAX(TRP_SEQ) <> COUNT(DISTINCT TRP_SEQ))")),
              0);
    // Two station codes, matching stations {1, 3}.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(DISTINCT TRP_CODIGO) FROM TRP WHERE LOJ_CODIGO = 1")), 2);
}

TEST_F(GeradorPedidosTest, EveryKindOfOrderTheStationsShowIsThere) {
    struct Caso {
        const char* nome;
        const char* sql;
    };
    const Caso casos[] = {
        {"counter", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_TIPOVENDA = 1 AND VEN_CONTROLE > 0"},
        {"delivery", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_TIPOVENDA = 2"},
        {"table", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_TIPOVENDA = 3"},
        {"card", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_TIPOVENDA = 4"},
        {"manual invoice", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_TIPOVENDA = 5"},
        {"Papa-Fila pre-sale", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 0 AND "
                               "TRP_TIPOVENDA = 1 AND VIT_TIPOVENDASITE <= 0"},
        {"pre-sale with a store sale type", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 0 AND "
                                            "VIT_TIPOVENDASITE > 0"},
        {"pre-sale paid", "SELECT COUNT(*) FROM PREVENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE > 0"},
        {"second order of a sale", "SELECT COUNT(*) FROM (SELECT TRP_CODIGO, CAI_DATA, VEN_CONTROLE FROM TRP WHERE "
                                   "LOJ_CODIGO = 1 AND VEN_CONTROLE > 0 GROUP BY 1, 2, 3 HAVING COUNT(DISTINCT "
                                   "TRP_HRPRODUCAOINI) > 1)"},
        {"sale on two stations", "SELECT COUNT(*) FROM (SELECT CAI_DATA, VEN_CONTROLE, TRP_HRPRODUCAOINI FROM TRP "
                                 "WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE > 0 GROUP BY 1, 2, 3 HAVING COUNT(DISTINCT "
                                 "TRP_CODIGO) > 1)"},
        {"active pager", "SELECT COUNT(*) FROM VENDAPAGER P WHERE P.LOJ_CODIGO = 1 AND P.VPG_SITUACAO = 'A' AND "
                         "EXISTS (SELECT 1 FROM TRP T WHERE T.LOJ_CODIGO = 1 AND T.CAI_DATA = P.CAI_DATA AND "
                         "T.VEN_CONTROLE = P.VEN_CONTROLE)"},
        {"ticket", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_SENHA > 0"},
        {"take-away", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_VIAGEM = 'S'"},
        {"legend in the additional information",
         "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_TIPOVENDA = 1 AND TRP_INFADICIONAL LIKE 'Cliente: %'"},
        {"other additional information", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_INFADICIONAL <> '' "
                                         "AND TRP_INFADICIONAL NOT LIKE 'Cliente:%'"},
        {"store sale type", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE > 0 AND "
                            "VIT_TIPOVENDASITE > 0"},
        {"cancelled item among open ones",
         "SELECT COUNT(*) FROM (SELECT TRP_CODIGO, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA, TRP_HRPRODUCAOINI FROM TRP "
         "WHERE LOJ_CODIGO = 1 GROUP BY 1, 2, 3, 4, 5 HAVING SUM(CASE WHEN TRP_SITUACAO = 'C' THEN 1 ELSE 0 END) > 0 "
         "AND SUM(CASE WHEN TRP_SITUACAO = 'A' THEN 1 ELSE 0 END) > 0)"},
        {"order with only cancelled rows",
         "SELECT COUNT(*) FROM (SELECT TRP_CODIGO, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA, TRP_HRPRODUCAOINI FROM TRP "
         "WHERE LOJ_CODIGO = 1 GROUP BY 1, 2, 3, 4, 5 HAVING MIN(TRP_SITUACAO) = 'C' AND MAX(TRP_SITUACAO) = 'C')"},
        {"combo", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_COMBINADO = 'S' AND TRP_SEQAUX > 1"},
        {"composite dish", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_COMPOSTO = 'S' AND TRP_SEQAUX > 1"},
        {"note without quantity", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_SEQAUX > 1 AND TRP_QTDE = 0"},
        {"TRP_COMPOSTO null", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_COMPOSTO IS NULL"},
        {"fraction of a kilo", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_UNIDADE = 'KG' AND "
                               "TRP_QTDE <> CAST(TRP_QTDE AS INTEGER) + 0.000"},
        {"half portion", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_QTDE = 0.5 AND TRP_UNIDADE <> 'KG'"},
        {"accented description", "SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND (TRP_DESCRICAO LIKE '%à%' OR "
                                 "TRP_DESCRICAO LIKE '%ã%' OR TRP_DESCRICAO LIKE '%é%' OR TRP_DESCRICAO LIKE '%ç%')"},
    };
    // Each kind must appear at least once among the 30 orders of seed 11. The case name is printed
    // on failure.
    for (const Caso& c : casos) EXPECT_GT(contar(QString::fromUtf8(c.sql)), 0) << c.nome;
}

TEST_F(GeradorPedidosTest, WhatItReportsIsWhatItWrote) {
    int linhasRelatadas = 0;
    for (const PedidoSimulado& p : *pedidos) {
        // ASSERT because the loop below walks gravados.
        ASSERT_FALSE(p.gravados.empty()) << p.linha().toStdString();
        // One written order per station of the order.
        EXPECT_EQ(p.gravados.size(), p.estacoes.size());
        EXPECT_FALSE(p.itens.isEmpty());
        EXPECT_FALSE(p.numero.isEmpty());
        for (const PedidoGravado& g : p.gravados) linhasRelatadas += static_cast<int>(g.linhas.size());
    }
    // Holds only because nothing but SetUpTestSuite writes to store 1.
    EXPECT_EQ(linhasRelatadas, contar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1")));
    // The first orders walk through the kinds in a fixed order.
    EXPECT_EQ(pedidos->at(0).tipo, QStringLiteral("Balcão"));
    EXPECT_EQ(pedidos->at(1).tipo, QStringLiteral("Delivery"));
    EXPECT_EQ(pedidos->at(3).tipo, QStringLiteral("Pré-venda"));
    EXPECT_TRUE(pedidos->at(7).maisItens);
}

TEST_F(GeradorPedidosTest, TheSameSeedWritesTheSameOrders) {
    Cenario cenario(banco->admin());
    // Seed 11 on store 2 must repeat store 1's first 25 orders (text and events), and seed 12 on
    // store 3 must differ at least once.
    GeradorPedidos mesma(cenario, {.loja = 2, .estacoes = {1, 3}, .semente = 11});
    GeradorPedidos outra(cenario, {.loja = 3, .estacoes = {1, 3}, .semente = 12});
    bool algumaDiferente = false;
    for (int i = 0; i < 25; ++i) {
        const PedidoSimulado a = mesma.gravarProximo();
        EXPECT_EQ(a.linha(), pedidos->at(static_cast<size_t>(i)).linha()) << "order " << i;
        EXPECT_EQ(a.eventos, pedidos->at(static_cast<size_t>(i)).eventos) << "order " << i;
        // Short-circuits: once a difference is found, outra writes no more orders.
        algumaDiferente = algumaDiferente || outra.gravarProximo().linha() != a.linha();
    }
    EXPECT_TRUE(algumaDiferente);
}

TEST_F(GeradorPedidosTest, OrdersAreStampedWithTheMomentGiven) {
    Cenario cenario(banco->admin());
    // Station 2 is used only here, so the query below sees just this order, even though store 3
    // has orders from other tests.
    GeradorPedidos gerador(cenario, {.loja = 3, .estacoes = {2}, .semente = 5});
    const QDate ontem = QDate::currentDate().addDays(-1);
    // Yesterday at 23:50:10.500. The stored time is expected to read back as "23:50:10".
    const PedidoSimulado p = gerador.gravarProximo(QDateTime(ontem, QTime(23, 50, 10, 500)));
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT MIN(TRP_HORA) FROM TRP WHERE LOJ_CODIGO = 3 AND TRP_CODIGO = 2 AND "
                                           "CAI_DATA = %1")
                                .arg(db::sql::date(ontem))),
              QStringLiteral("23:50:10"));
    // The written order is dated with the day given, not today.
    EXPECT_EQ(p.gravados.front().data, ontem);
}

// Quantities are in thousandths: 500 gives "0,5", 2000 gives "2", 2500 gives "2,5" and 750 gives
// "0,75", with a comma and no trailing zeros.
TEST(TextoItem, QuantitiesUnitsAndParts) {
    ItemPedido kg;
    kg.descricao = QStringLiteral("Picanha na Chapa");
    kg.unidade = QStringLiteral("KG");
    kg.qtdeMilesimos = 500;
    ItemPedido dois;
    dois.descricao = QStringLiteral("X-Salada");
    dois.qtdeMilesimos = 2000;
    // The combo starts as a copy of dois, with two copies of dois as its parts.
    ItemPedido combo = dois;
    combo.descricao = QStringLiteral("Combo Kids");
    combo.qtdeMilesimos = 1000;
    combo.combinado = true;
    combo.componentes = {dois, dois};
    // The dish copies the combo's two parts and then gains a zero-quantity note. The expected text
    // counts 2 parts and names the note separately.
    ItemPedido prato = combo;
    prato.descricao = QStringLiteral("Prato Executivo");
    prato.combinado = false;
    prato.composto = true;
    ItemPedido nota;
    nota.descricao = QStringLiteral("SEM CEBOLA");
    nota.qtdeMilesimos = 0;
    prato.componentes.push_back(nota);

    EXPECT_EQ(textoItem(kg), QStringLiteral("0,5 KG Picanha na Chapa"));
    EXPECT_EQ(textoItem(dois), QStringLiteral("2 X-Salada"));
    EXPECT_EQ(textoItem(combo), QStringLiteral("1 Combo Kids [combo: 2 partes]"));
    EXPECT_EQ(textoItem(prato), QStringLiteral("1 Prato Executivo [prato: 2 partes, SEM CEBOLA]"));
    EXPECT_EQ(textoQuantidade(2500), QStringLiteral("2,5"));
    EXPECT_EQ(textoQuantidade(750), QStringLiteral("0,75"));
}

}  // namespace
