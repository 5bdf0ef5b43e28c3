// The consolidated products view's work against the real server: the totals, the
// three sort orders, the row kept across refreshes and the saved sort choice.

#include "consolidated/trp_quenzo_consolidado.h"

#include "services/ini_files.h"
#include "consolidado_fixture.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace trp;
using trp::test::ConsolidadoFixture;

namespace {

using Linha = std::tuple<std::int64_t, QString, QString, QString>;  // code, description, quantity, unit

// Turns a loaded row into a tuple whose quantity is compared as text, so the expected tuples write
// 2.5 thousand thousandths as "3.5" rather than as a number.
Linha linha(const LinhaConsolidado& l) {
    return {l.TRP_CODPRODUTO, l.TRP_DESCRICAO, l.TRP_QTDE.toString(), l.TRP_UNIDADE};
}

// Sorts the tuples so a comparison does not depend on the order the logic returned. Tuples sort by
// code, then description, then quantity text, then unit, which is why "0.5" LT comes before "1" UN
// in the juice case.
std::vector<Linha> ordenadas(const TRPQuenzoConsolidadoLogica& c) {
    std::vector<Linha> v;
    for (const auto& l : c.cdsTRP()) v.push_back(linha(l));
    std::sort(v.begin(), v.end());
    return v;
}

// Keeps the codes in the order the logic loaded them, for the tests where that order is itself the
// result.
std::vector<std::int64_t> codigos(const TRPQuenzoConsolidadoLogica& c) {
    std::vector<std::int64_t> v;
    for (const auto& l : c.cdsTRP()) v.push_back(l.TRP_CODPRODUTO);
    return v;
}

using tools::ItemPedido;
// Quantities are in thousandths, so 2500 is 2.5 and 1000 is 1. Unit defaults to "UN" and situation
// to "A", the only situation whose rows the totals test expects to see; "C", "F" and "E" rows are
// left out.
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

// Each inner vector is recorded as one sale. The combo case shows a composite line and its
// components all counted: bread is 1 from the combo plus 3 from the second sale, giving "4".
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
        // The database is cleared before each case so one case's sales do not add to the next
        // case's totals.
        limpar();
        for (const auto& itens : caso.pedidos) venda(itens);
        TRPQuenzoConsolidadoLogica c(md);
        // Code order is applied, but ordenadas re-sorts anyway, so this only fixes the query the
        // load runs.
        c.AplicarOrdem(ordem_consolidado::Codigo);
        ASSERT_TRUE(c.CarregarConsolidado());
        EXPECT_EQ(ordenadas(c), caso.esperadas);
    }
    // No case, not even the empty one, may raise a dialog text.
    EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join(QLatin1Char('\n')).toStdString();
}

// Only the first sale, at the default store and station, counts: the expected total is 1, not 1 +
// 2 + 4 = 7.
TEST_F(ConsolidadoTest, OnlyTheStationsOwnStoreAndStationCount) {
    venda({item(7, "Prato", 1000)});
    venda({item(7, "Prato", 2000)}, /*loja=*/2);
    venda({item(7, "Prato", 4000)}, /*loja=*/1, /*trp=*/2);
    TRPQuenzoConsolidadoLogica c(md);
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(ordenadas(c), (std::vector<Linha>{{7, "Prato", "1", "UN"}}));
}

// The second sale makes Batata 1 + 1.5 = 2.5, between Suco's 5 and Arroz's 1, so quantity order
// and code order both give 10, 20, 30 while description order reverses them.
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
        TRPQuenzoConsolidadoLogica c(md);
        c.AplicarOrdem(caso.ordem);
        EXPECT_EQ(c.Ordem(), caso.ordem);
        ASSERT_TRUE(c.CarregarConsolidado());
        EXPECT_EQ(codigos(c), caso.esperados);
    }
    // Quantity order puts the largest first even where the codes say otherwise.
    venda({item(40, "Água", 9000)});
    // Água has the largest code yet the largest quantity, 9, so quantity order puts it first.
    TRPQuenzoConsolidadoLogica c(md);
    c.AplicarOrdem(ordem_consolidado::Quantidade);
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{40, 10, 20, 30}));

    // A number that is none of the three shows no mark and leaves the rows unsorted.
    c.AplicarOrdem(7);
    EXPECT_EQ(c.Ordem(), ordem_consolidado::SemOrdem);
    // The query text built for order 7 carries no ORDER BY clause.
    EXPECT_FALSE(SQLConsolidado(1, 1, 7).contains(QStringLiteral("ORDER BY")));
    ASSERT_TRUE(c.CarregarConsolidado());
    // An unknown order still loads every row, all four products.
    EXPECT_EQ(c.cdsTRP().size(), 4u);
}

TEST_F(ConsolidadoTest, RowNumberKeptAcrossRefreshesAndLastRowWhenTheListShrinks) {
    std::vector<tools::PedidoGravado> pedidos;
    for (int cod = 1; cod <= 5; ++cod) pedidos.push_back(venda({item(cod, "Produto", 1000)}));
    TRPQuenzoConsolidadoLogica c(md);
    c.AplicarOrdem(ordem_consolidado::Codigo);
    ASSERT_TRUE(c.CarregarConsolidado());
    // The first load with rows selects row 0.
    EXPECT_EQ(c.LinhaAtual(), 0);

    // Row 3 stays selected after a refresh that adds code 9 at the end of the code-ordered list.
    c.SelecionarLinha(3);
    venda({item(9, "Produto", 1000)});
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(c.cdsTRP().size(), 6u);
    EXPECT_EQ(c.LinhaAtual(), 3);

    c.SelecionarLinha(99);  // outside the list: ignored
    EXPECT_EQ(c.LinhaAtual(), 3);

    // Four products produced: two rows left, the last one is selected.
    for (int i = 0; i < 4; ++i) produzir(pedidos[i]);
    // Producing four orders leaves products 5 and 9; the remembered row 3 is past the end, so it
    // falls back to the last row, 1.
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(c.cdsTRP().size(), 2u);
    EXPECT_EQ(c.LinhaAtual(), 1);

    // Empty, then rows again: back on the first one.
    produzir(pedidos[4]);
    // Marks every row produced, so the next load is empty and the selection becomes -1.
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F'"));
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_TRUE(c.cdsTRP().empty());
    EXPECT_EQ(c.LinhaAtual(), -1);
    venda({item(1, "Produto", 1000)});
    venda({item(2, "Produto", 1000)});
    // From -1, a list with rows selects its first row again.
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(c.LinhaAtual(), 0);
}

// Deleting the connection's own row from MON$ATTACHMENTS ends that attachment on the Firebird
// server, so the next load fails.
TEST_F(ConsolidadoTest, AFailedReloadKeepsThePreviousList) {
    venda({item(7, "Prato", 1000), item(8, "Suco", 1000)});
    TRPQuenzoConsolidadoLogica c(md);
    c.AplicarOrdem(ordem_consolidado::Codigo);
    ASSERT_TRUE(c.CarregarConsolidado());
    c.SelecionarLinha(1);

    venda({item(9, "Doce", 1000)});
    banco->exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1")
                    .arg(md.ibdConexao().attachmentId()));
    // The failed load returns false but leaves the old rows and the selected row as they were; the
    // sale of code 9 is not seen.
    EXPECT_FALSE(c.CarregarConsolidado());
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{7, 8}));
    EXPECT_EQ(c.LinhaAtual(), 1);
    EXPECT_EQ(dialogos.caixas.size(), 1);  // the data module's report of the lost connection

    // Attached again in the background, the next tick reads the new row.
    ASSERT_TRUE(test::AguardarReconexao(md));
    // Once the data module has attached again, the same call reads code 9 and keeps row 1
    // selected.
    ASSERT_TRUE(c.CarregarConsolidado());
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{7, 8, 9}));
    EXPECT_EQ(c.LinhaAtual(), 1);
}

// What the logic asked of its screen.
struct TelaGravada : TelaTRPQuenzoConsolidado {
    // Counts list refreshes, records each order shown and keeps the last clock time, so the tests
    // can check what the logic pushed to its screen.
    void ListaAlterada() override { ++listas; }
    void OrdemAlterada(int ordem) override { ordens.push_back(ordem); }
    void Relogio(const QTime& hora) override { relogio = hora; }
    int listas = 0;
    std::vector<int> ordens;
    QTime relogio;
};

TEST_F(ConsolidadoTest, RefreshTickWithoutWidgetsAndItsTimerAfterALostConnection) {
    venda({item(7, "Prato", 1000)});
    TelaGravada tela;
    TRPQuenzoConsolidadoLogica c(md);
    // Setting the screen starts the clock timer at a 2000 ms interval.
    c.definirTela(&tela);
    EXPECT_TRUE(c.tmHora.isActive());
    EXPECT_EQ(c.tmHora.interval(), 2000);
    // Applying an order tells the screen the order, refreshes the list once and sets the clock.
    c.AplicarOrdem(ordem_consolidado::Codigo);
    EXPECT_EQ(tela.ordens, std::vector<int>{ordem_consolidado::Codigo});
    EXPECT_EQ(tela.listas, 1);
    EXPECT_TRUE(tela.relogio.isValid());

    // The tick, as the timer runs it: the new order shows, the timer goes on.
    venda({item(9, "Doce", 1000)});
    // Executar runs the tick the way the timer does; the reload adds code 9 and counts a second
    // list refresh.
    ASSERT_TRUE(c.Executar([&] { c.tmHoraTimer(); }));
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{7, 9}));
    EXPECT_EQ(tela.listas, 2);
    EXPECT_TRUE(c.tmHora.isActive());

    // A lost connection: the screen keeps its list, the timer keeps running, and the
    // next tick attaches again.
    banco->exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1")
                    .arg(md.ibdConexao().attachmentId()));
    venda({item(8, "Suco", 1000)});
    // With the connection lost, the tick does not refresh the screen's list and does not stop the
    // timer.
    c.Executar([&] { c.tmHoraTimer(); });
    EXPECT_EQ(tela.listas, 2);
    EXPECT_TRUE(c.tmHora.isActive());
    ASSERT_TRUE(test::AguardarReconexao(md));
    c.Executar([&] { c.tmHoraTimer(); });
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{7, 8, 9}));
    // The lost connection raised a single message box in all.
    EXPECT_EQ(dialogos.caixas.size(), 1);

    // The timer's own ticks run the same work.
    QEventLoop espera;
    // 2500 ms outlasts the 2000 ms interval, so at least one tick of the timer itself runs while
    // the loop waits.
    QTimer::singleShot(2500, &espera, &QEventLoop::quit);
    venda({item(3, "Pão", 1000)});
    espera.exec();
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{3, 7, 8, 9}));
}

TEST_F(ConsolidadoTest, SortChoiceIsSavedForTheNextStartOnly) {
    // The start-up value is set before the logic is built and applied as the first order.
    md.iOrdemConsolidado = ordem_consolidado::Quantidade;
    TRPQuenzoConsolidadoLogica c(md);
    c.AplicarOrdem(md.iOrdemConsolidado);

    const struct {
        CaptionConsolidado caption;
        int ordem;
    } casos[] = {
        {CaptionConsolidado::Descricao, ordem_consolidado::Descricao},
        {CaptionConsolidado::Codigo, ordem_consolidado::Codigo},
        {CaptionConsolidado::Quantidade, ordem_consolidado::Quantidade},
        {CaptionConsolidado::Descricao, ordem_consolidado::Descricao},
    };
    for (const auto& caso : casos) {
        // Each click applies the caption's order and writes it to the local file, which ordemSalva
        // reads back.
        c.CaptionClick(caso.caption);
        EXPECT_EQ(c.Ordem(), caso.ordem);
        EXPECT_EQ(ordemSalva(), caso.ordem);
    }
    // The clicks change the saved file only; the value read at start-up is not touched.
    EXPECT_EQ(md.iOrdemConsolidado, ordem_consolidado::Quantidade);  // start-up's value stays
    EXPECT_TRUE(dialogos.mensagens.isEmpty());

    // "Unidade" sorts nothing: it says so and changes neither the view nor the file.
    c.CaptionClick(CaptionConsolidado::Unidade);
    // A click on the unit caption keeps the previous order both on screen and in the file.
    EXPECT_EQ(c.Ordem(), ordem_consolidado::Descricao);
    EXPECT_EQ(ordemSalva(), ordem_consolidado::Descricao);
    EXPECT_EQ(dialogos.textos, QStringList{QStringLiteral("Atenção: Não existe ordenação por unidade.")});
    // The single warning is shown without being expanded.
    EXPECT_EQ(dialogos.expandidos, QList<bool>{false});
}

TEST_F(ConsolidadoTest, AnUnwritableLocalFileStillSortsTheOpenView) {
    // A path in a folder that does not exist, so saving the choice cannot succeed.
    md.sArquivoTRPIni = QStringLiteral("C:\\PastaQueNaoExiste\\TRPQuenzo.Ini");
    venda({item(30, "Arroz", 1000), item(10, "Suco", 5000)});
    TRPQuenzoConsolidadoLogica c(md);
    c.AplicarOrdem(ordem_consolidado::Quantidade);
    c.CaptionClick(CaptionConsolidado::Descricao);
    ASSERT_TRUE(c.CarregarConsolidado());
    // Description order still applies to the open view, Arroz before Suco, and the failed save
    // shows no text.
    EXPECT_EQ(codigos(c), (std::vector<std::int64_t>{30, 10}));
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST(ConsolidadoRegras, RowAfterReloadAndQuantityText) {
    const struct {
        int lembrada, total, esperada;
    } casos[] = {{-1, 0, -1}, {2, 0, -1}, {-1, 4, 0}, {2, 4, 2}, {3, 4, 3}, {5, 4, 3}, {5, 1, 0}};
    // The remembered row is kept when it is still in range and clamped to the last row otherwise,
    // 5 of 4 giving 3 and 5 of 1 giving 0. An empty list gives -1, and nothing remembered gives 0.
    for (const auto& c : casos) EXPECT_EQ(LinhaAposRecarga(c.lembrada, c.total), c.esperada) << c.lembrada << "/" << c.total;

    const QChar sep = QLocale().decimalPoint().at(0);
    // Each pair is read as the value times ten to the power of the second number, so 3500 with -3
    // is 3.5, shown with the locale's decimal point; 2000 with -3 shows as "2" with no decimals.
    EXPECT_EQ(TextoQuantidade({3500, -3}), QStringLiteral("3") + sep + QStringLiteral("5"));
    EXPECT_EQ(TextoQuantidade({2000, -3}), QStringLiteral("2"));
    EXPECT_EQ(TextoQuantidade({125, -3}), QStringLiteral("0") + sep + QStringLiteral("125"));
}

}  // namespace
