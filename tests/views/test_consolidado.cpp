// The consolidated products view's work against the real server: the totals, the
// three sort orders, the row kept across refreshes and the saved sort choice.

#include "views/consolidado.h"

#include "app/ini_files.h"
#include "consolidado_fixture.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace trp;
using trp::test::ConsolidadoFixture;

namespace {

using Linha = std::tuple<std::int64_t, QString, QString, QString>;  // code, description, quantity, unit

// Turns a row into a tuple so rows compare with ==. The quantity goes through toString, so 3500
// thousandths compares as "3.5" and 1000 as "1".
Linha linha(const LinhaConsolidado& l) {
    return {l.TRP_CODPRODUTO, l.TRP_DESCRICAO, l.TRP_QTDE.toString(), l.TRP_UNIDADE};
}

// Sorts the tuples so the totals check does not depend on the view's sort order. Tuples order by
// code, then description, then quantity text, then unit.
std::vector<Linha> ordenadas(const Consolidado& c) {
    std::vector<Linha> v;
    for (const auto& l : c.cdsTRP()) v.push_back(linha(l));
    std::sort(v.begin(), v.end());
    return v;
}

// Unlike ordenadas, this keeps the view's own order, which is what the sort tests compare.
std::vector<std::int64_t> codigos(const Consolidado& c) {
    std::vector<std::int64_t> v;
    for (const auto& l : c.cdsTRP()) v.push_back(l.TRP_CODPRODUTO);
    return v;
}

using tools::ItemPedido;
// The quantity is in thousandths, so 2500 means 2.5. The situation defaults to "A", the one the
// totals count.
ItemPedido item(int cod, const char* descricao, std::int64_t milesimos, const char* unidade = "UN",
                const char* situacao = "A") {
    ItemPedido i;
    i.codProduto = cod;
    i.descricao = QString::fromUtf8(descricao);
    i.qtdeMilesimos = milesimos;
    i.unidade = QString::fromUtf8(unidade);
    i.situacao = QString::fromUtf8(situacao);
    return i;
}

class ConsolidadoTest : public ConsolidadoFixture {};

struct CasoTotais {
    const char* nome;
    std::vector<std::vector<ItemPedido>> pedidos;  // one sale per entry
    std::vector<Linha> esperadas;                   // in code, description, quantity, unit order
};

// Each case first clears the tables with limpar. Worked cases: X-Salada 1000 + 2500 = 3500
// thousandths shows as 3.5. Suco in UN and in LT stays as two rows, because the unit is part of
// what is grouped. Pão is 1000 from the combo plus 3000 sold alone = 4. Rows in situation C, F or
// E never count.
TEST_F(ConsolidadoTest, TotalsPerProductDescriptionAndUnitOfOpenRowsOnly) {
    ItemPedido combo = item(50, "Combo", 1000);
    combo.composto = true;
    combo.componentes = {item(51, "Pão", 1000), item(52, "Carne", 2000)};

    const std::vector<CasoTotais> casos = {
        {"one product and unit in two orders",
         {{item(7, "X-Salada", 1000)}, {item(7, "X-Salada", 2500)}},
         {{7, "X-Salada", "3.5", "UN"}}},
        {"two units of one product",
         {{item(7, "Suco", 1000, "UN"), item(7, "Suco", 500, "LT")}},
         {{7, "Suco", "0.5", "LT"}, {7, "Suco", "1", "UN"}}},
        {"two descriptions of one product",
         {{item(7, "Pizza", 1000)}, {item(7, "Pizza Grande", 1000)}},
         {{7, "Pizza", "1", "UN"}, {7, "Pizza Grande", "1", "UN"}}},
        {"cancelled, held and produced rows are left out",
         {{item(7, "Prato", 1000), item(7, "Prato", 4000, "UN", "C"), item(7, "Prato", 8000, "UN", "F"),
           item(8, "Sobremesa", 1000, "UN", "E")}},
         {{7, "Prato", "1", "UN"}}},
        {"components count like any other row",
         {{combo}, {item(51, "Pão", 3000)}},
         {{50, "Combo", "1", "UN"}, {51, "Pão", "4", "UN"}, {52, "Carne", "2", "UN"}}},
        {"no open row", {{item(7, "Prato", 1000, "UN", "F")}}, {}},
    };
    for (const CasoTotais& caso : casos) {
        SCOPED_TRACE(caso.nome);
        limpar();
        for (const auto& itens : caso.pedidos) venda(itens);
        Consolidado c(md);
        c.MostrarOrdem(ordem_consolidado::Codigo);
        ASSERT_TRUE(c.CarregarConsolidado());
        EXPECT_EQ(ordenadas(c), caso.esperadas);
    }
    // After all cases no dialog text may have been shown. Any text that was shown is joined into
    // the failure message.
    EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join(QLatin1Char('\n')).toStdString();
}

// Only the sale made with venda's default store and station counts, giving 1000 thousandths, shown
// as 1. The 2000 from store 2 and the 4000 from station 2 are left out.
TEST_F(ConsolidadoTest, OnlyTheStationsOwnStoreAndStationCount) {
    venda({item(7, "Prato", 1000)});
    venda({item(7, "Prato", 2000)}, /*loja=*/2);
    venda({item(7, "Prato", 4000)}, /*loja=*/1, /*trp=*/2);
    Consolidado c(md);
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(ordenadas(c), (std::vector<Linha>{{7, "Prato", "1", "UN"}}));
}

// Totals are Suco 5, Batata 1 + 1.5 = 2.5 and Arroz 1. Because codes 10, 20, 30 also run from
// largest to smallest quantity, Água 9 is later added as code 40 so that quantity order differs
// from code order.
TEST_F(ConsolidadoTest, EachSortOrder) {
    venda({item(30, "Arroz", 1000), item(10, "Suco", 5000), item(20, "Batata", 1000)});
    venda({item(20, "Batata", 1500)});

    const struct {
        int ordem;
        std::vector<std::int64_t> esperados;
    } casos[] = {
        {ordem_consolidado::Quantidade, {10, 20, 30}},  // 5, 2.5, 1
        {ordem_consolidado::Descricao, {30, 20, 10}},   // Arroz, Batata, Suco
        {ordem_consolidado::Codigo, {10, 20, 30}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ordem);
        Consolidado c(md);
        c.MostrarOrdem(caso.ordem);
        EXPECT_EQ(c.Ordem(), caso.ordem);
        ASSERT_TRUE(c.CarregarConsolidado());
        EXPECT_EQ(codigos(c), caso.esperados);
    }
    // Quantity order puts the largest first even where the codes say otherwise.
    venda({item(40, "Água", 9000)});
    Consolidado c(md);
    c.MostrarOrdem(ordem_consolidado::Quantidade);
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{40, 10, 20, 30}));

    // A number that is none of the three shows no mark and leaves the rows unsorted.
    c.MostrarOrdem(7);
    // 7 is none of the known orders, so Ordem reports SemOrdem and the SQL built for it carries no
    // ORDER BY. Only the row count, four, is checked.
    EXPECT_EQ(c.Ordem(), ordem_consolidado::SemOrdem);
    EXPECT_FALSE(SQLConsolidado(1, 1, 7).contains(QStringLiteral("ORDER BY")));
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(c.cdsTRP().size(), 4u);
}

// Five products are sold, one sale each, and the first load selects row 1.
TEST_F(ConsolidadoTest, RowNumberKeptAcrossRefreshesAndLastRowWhenTheListShrinks) {
    std::vector<tools::PedidoGravado> pedidos;
    for (int cod = 1; cod <= 5; ++cod) pedidos.push_back(venda({item(cod, "Produto", 1000)}));
    Consolidado c(md);
    c.MostrarOrdem(ordem_consolidado::Codigo);
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(c.LinhaAtual(), 1);

    // The row is remembered by number, not by product. After a sixth product appears the selection
    // is still row 4.
    c.SelecionarLinha(4);
    venda({item(9, "Produto", 1000)});
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(c.cdsTRP().size(), 6u);
    EXPECT_EQ(c.LinhaAtual(), 4);

    c.SelecionarLinha(99);  // outside the list: ignored
    EXPECT_EQ(c.LinhaAtual(), 4);

    // Four products produced: two rows left, the last one is selected.
    for (int i = 0; i < 4; ++i) produzir(pedidos[i]);
    // With four of the five sales produced, six rows become two. The remembered row 4 is past the
    // end, so the selection drops to the last row, 2.
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(c.cdsTRP().size(), 2u);
    EXPECT_EQ(c.LinhaAtual(), 2);

    // Empty, then rows again: back on the first one.
    produzir(pedidos[4]);
    // Every remaining row is marked produced, so the list is empty and LinhaAtual is 0. The next
    // load that finds rows selects row 1.
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F'"));
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_TRUE(c.cdsTRP().empty());
    EXPECT_EQ(c.LinhaAtual(), 0);
    venda({item(1, "Produto", 1000)});
    venda({item(2, "Produto", 1000)});
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(c.LinhaAtual(), 1);
}

// Deleting this connection's entry from the server's attachments table cuts it. The reload must
// then fail, keep codes 7 and 8 and row 2, and show exactly one message box.
TEST_F(ConsolidadoTest, AFailedReloadKeepsThePreviousList) {
    venda({item(7, "Prato", 1000), item(8, "Suco", 1000)});
    Consolidado c(md);
    c.MostrarOrdem(ordem_consolidado::Codigo);
    ASSERT_TRUE(c.CarregarConsolidado());
    c.SelecionarLinha(2);

    venda({item(9, "Doce", 1000)});
    banco->exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1")
                    .arg(md.ibdConexao.attachmentId()));
    EXPECT_FALSE(c.CarregarConsolidado());
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{7, 8}));
    EXPECT_EQ(c.LinhaAtual(), 2);
    EXPECT_EQ(dialogos.caixas.size(), 1);  // the data module's report of the lost connection

    // The next tick attaches again and reads the new row.
    ASSERT_TRUE(c.CarregarConsolidado());
    // The following call succeeds on a new connection, picks up code 9 and still keeps row 2.
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{7, 8, 9}));
    EXPECT_EQ(c.LinhaAtual(), 2);
}

// md.iOrdemConsolidado starts as Quantidade. Each EscolherOrdem changes the view and the saved
// file but never this field, so the start-up value holds until the next start.
TEST_F(ConsolidadoTest, SortChoiceIsSavedForTheNextStartOnly) {
    md.iOrdemConsolidado = ordem_consolidado::Quantidade;
    Consolidado c(md);
    c.MostrarOrdem(md.iOrdemConsolidado);

    const struct {
        CaptionConsolidado caption;
        int ordem;
    } casos[] = {
        {CaptionConsolidado::Descricao, ordem_consolidado::Descricao},
        {CaptionConsolidado::Codigo, ordem_consolidado::Codigo},
        {CaptionConsolidado::Quantidade, ordem_consolidado::Quantidade},
        {CaptionConsolidado::Descricao, ordem_consolidado::Descricao},
    };
    // Descricao is chosen both first and last, so switching back to an earlier choice must save it
    // again.
    for (const auto& caso : casos) {
        EXPECT_TRUE(c.EscolherOrdem(caso.caption));
        EXPECT_EQ(c.Ordem(), caso.ordem);
        EXPECT_EQ(ordemSalva(), caso.ordem);
    }
    EXPECT_EQ(md.iOrdemConsolidado, ordem_consolidado::Quantidade);  // start-up's value stays
    EXPECT_TRUE(dialogos.mensagens.isEmpty());

    // "Unidade" sorts nothing: it says so and changes neither the view nor the file.
    EXPECT_FALSE(c.EscolherOrdem(CaptionConsolidado::Unidade));
    // After Unidade is refused, the view and the file still hold Descricao, the last valid choice.
    EXPECT_EQ(c.Ordem(), ordem_consolidado::Descricao);
    EXPECT_EQ(ordemSalva(), ordem_consolidado::Descricao);
    // Exactly one dialog is shown, with this text, and it is not expanded.
    EXPECT_EQ(dialogos.textos, QStringList{QStringLiteral("Atenção: Não existe ordenação por unidade.")});
    EXPECT_EQ(dialogos.expandidos, QList<bool>{false});
}

// The ini path names a folder that does not exist. The choice still returns true and sorts the
// open view, Arroz before Suco, and no dialog is shown.
TEST_F(ConsolidadoTest, AnUnwritableLocalFileStillSortsTheOpenView) {
    md.sArquivoTRPIni = QStringLiteral("C:\\PastaQueNaoExiste\\TRPQuenzo.Ini");
    venda({item(30, "Arroz", 1000), item(10, "Suco", 5000)});
    Consolidado c(md);
    c.MostrarOrdem(ordem_consolidado::Quantidade);
    EXPECT_TRUE(c.EscolherOrdem(CaptionConsolidado::Descricao));
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{30, 10}));
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

// An empty list gives 0 whatever was remembered. A remembered 0 with rows present gives 1. A
// remembered row inside the list stays, and one beyond it is clamped to the last, so 6 of 4 gives
// 4 and 6 of 1 gives 1.
TEST(ConsolidadoRegras, RowAfterReloadAndQuantityText) {
    const struct {
        int lembrada, total, esperada;
    } casos[] = {{0, 0, 0}, {3, 0, 0}, {0, 4, 1}, {3, 4, 3}, {4, 4, 4}, {6, 4, 4}, {6, 1, 1}};
    for (const auto& c : casos) EXPECT_EQ(LinhaAposRecarga(c.lembrada, c.total), c.esperada) << c.lembrada << "/" << c.total;

    // The separator is taken from the current locale, so the expectations follow the machine's
    // settings. {3500, -3} is 3500 × 10^-3 = 3.5, and trailing zeros go, so 2000 gives "2".
    const QChar sep = QLocale().decimalPoint().at(0);
    EXPECT_EQ(TextoQuantidade({3500, -3}), QStringLiteral("3") + sep + QStringLiteral("5"));
    EXPECT_EQ(TextoQuantidade({2000, -3}), QStringLiteral("2"));
    EXPECT_EQ(TextoQuantidade({125, -3}), QStringLiteral("0") + sep + QStringLiteral("125"));
}

}  // namespace
