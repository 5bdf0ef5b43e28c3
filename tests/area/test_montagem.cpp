// Assembly mode: the strip beside a till program. One panel with the open orders of
// every till, reloaded only when the till program asks, times moving on by themselves,
// changes applied in memory, the focus given back after every touch.

#include "pedidos_area.h"

#include <gtest/gtest.h>

using namespace trp;
using test::itemArea;
using test::kHoje;
using test::TelaGravada;

namespace {

// Each test writes its orders, then builds the strip with abrirMontagem; the configuration starts
// with no order limit and with completion allowed.
class MontagemTeste : public test::AreaFixture {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("area_montagem")); }
    static void TearDownTestSuite() { apagarBanco(); }

    // The base SetUp runs first; the station, the store configuration and the permission below
    // then replace its values for this suite.
    void SetUp() override {
        test::AreaFixture::SetUp();
        // The strip ignores the station's display mode.
        estacao.tipo = QStringLiteral("P");
        cenario->estacao(estacao);
        // A limit of 0 loads every open order; the limit and layout tests write their own
        // configuration.
        config.trpMontagemQtde = 0;
        cenario->configLojaUmaLinha(1, config);
        // Lets a touch change the item; the last test turns it off to make a touch only select.
        md.bTRP_PERMITIRBAIXA = true;
    }
    // A new logic is built on each call, so a configuration changed between calls is read again.
    // The ASSERT ends only this helper.
    void abrirMontagem(int largura = 1920) {
        logica = std::make_unique<TRPQuenzoMultLogica>(md, true);
        logica->definirTela(&tela);
        ASSERT_TRUE(logica->Exibir(QRect(0, 0, largura, 1080), 31));
    }

    tools::ConfigLoja config;
    TelaGravada tela;
};

TEST_F(MontagemTeste, TheStripRightOfTheTillWithOnePanelOfEveryTill) {
    venda(QTime(9, 50), {itemArea("X-Burger")}, 1);
    venda(QTime(9, 51), {itemArea("Suco")}, 3);
    abrirMontagem();
    // At width 1920 the strip starts at x 800 and takes the remaining 1120 pixels.
    EXPECT_EQ(logica->GeometriaJanela(), QRect(800, 0, 1120, 1080));
    EXPECT_EQ(logica->ModoVis, 1);
    // The frame starts at the top value passed to Exibir and fills the rest: 1080 - 31 = 1049.
    EXPECT_EQ(logica->painel(1).geometria.moldura, QRect(0, 31, 1120, 1049));
    // The header number follows the sale, not the till: the sale of till 3 reads Nº 2. Waiting
    // times are 10:00 minus 9:50 and 9:51.
    EXPECT_EQ(textos(1), (QStringList{"BALCÃO Nº 1    00:10:00", "   1    X-Burger ", "BALCÃO Nº 2    00:09:00",
                                      "   1    Suco "}));
}

TEST_F(MontagemTeste, TheNewestOrdersSettingInEitherLayout) {
    for (int i = 0; i < 3; ++i) venda(QTime(9, 50 + i), {itemArea(qPrintable(QStringLiteral("Item %1").arg(i)))}, 1 + i);
    const struct {
        bool chaveValor;
        int qtde;
        int esperado;
    } casos[] = {{false, 2, 2}, {true, 2, 2}, {false, 0, 0}};
    for (const auto& c : casos) {
        // The table is emptied so the previous case's rows do not stay beside the new layout.
        banco->exec(QStringLiteral("DELETE FROM CONFIGGERAL"));
        config.trpMontagemQtde = c.qtde;
        if (c.chaveValor) cenario->configLojaChaveValor(1, config);
        else cenario->configLojaUmaLinha(1, config);
        abrirMontagem();
        EXPECT_EQ(logica->iCFG_TRPMONTAGEMQTDE, c.esperado) << c.chaveValor;
    }
    banco->exec(QStringLiteral("DELETE FROM CONFIGGERAL"));
    cenario->configLojaChaveValor(1, config);
    banco->exec(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'dois' WHERE CFG_HABILITACAO = 'CFG_TRPMONTAGEMQTDE'"));
    abrirMontagem();
    EXPECT_EQ(logica->iCFG_TRPMONTAGEMQTDE, 0) << "a value that is not a number means no limit";
}

TEST_F(MontagemTeste, WithALimitTheNewestOrdersAreNumberedDownwards) {
    config.trpMontagemQtde = 2;
    cenario->configLojaUmaLinha(1, config);
    venda(QTime(9, 50), {itemArea("Primeiro")}, 1);
    venda(QTime(9, 51), {itemArea("Segundo")}, 2);
    venda(QTime(9, 52), {itemArea("Terceiro")}, 1);
    abrirMontagem();
    // With a limit of 2 the oldest order, Primeiro, is dropped; its waiting times are 00:09:00 and
    // 00:08:00.
    EXPECT_EQ(textos(1), (QStringList{"BALCÃO Nº 2    00:09:00", "   1    Segundo ", "BALCÃO Nº 3    00:08:00",
                                      "   1    Terceiro "}));
    // Numbering runs downwards from the newest: Terceiro 2, Segundo 1.
    EXPECT_EQ(linha(1, "Terceiro").ORDEM, 2);
    EXPECT_EQ(linha(1, "Segundo").ORDEM, 1);
}

TEST_F(MontagemTeste, ANewOrderWaitsForTheReloadRequestWhileTimesMoveOn) {
    venda(QTime(9, 50), {itemArea("X-Burger")}, 1);
    abrirMontagem();
    venda(QTime(9, 59), {itemArea("Novo")}, 1);
    logica->JanelaRedimensionada();  // before the first tick: ignored
    logica->tmHoraTimer();
    logica->tmHoraTimer();
    // Two ticks turn 00:10:00 into 00:10:02 though the clock stays put, and the 9:59 order is not
    // loaded yet.
    EXPECT_EQ(textos(1), (QStringList{"BALCÃO Nº 1    00:10:02", "   1    X-Burger "}));

    logica->JanelaMovida();
    logica->PedidoFechamento();
    EXPECT_EQ(tela.restauracoes, 1);
    EXPECT_EQ(tela.minimizacoes, 1);
    // After the first tick the resize counts as the reload request, and the next tick loads both
    // orders: two headers and two items.
    logica->JanelaRedimensionada();
    logica->tmHoraTimer();
    EXPECT_EQ(textos(1).size(), 4);
}

TEST_F(MontagemTeste, TouchesChangeItemsInMemoryAndGiveTheFocusBack) {
    const auto g = venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Batata")}, 1);
    abrirMontagem();

    tocar(1, "X-Burger");
    EXPECT_EQ(situacao(g, 0), "F");
    EXPECT_EQ(linha(1, "X-Burger").SITUACAO, QStringLiteral("F"));
    // The open-item count drops from 2 to 1 without a reload.
    EXPECT_EQ(logica->totais().front().ITENSATIVOS, 1);
    EXPECT_GT(tela.focosDevolvidos, 0);

    tocar(1, "Batata");
    EXPECT_TRUE(logica->painel(1).menuAberto) << "the last open item opens the menu";
    logica->BotaoBaixarPedido(1);
    EXPECT_TRUE(textos(1).isEmpty()) << "the order leaves the strip at once";
    EXPECT_EQ(situacao(g, 1), "F");
}

TEST_F(MontagemTeste, WhenNoLineIsLeftOpenTheChangedLinesShowOpenAgainAndTheMenuOpens) {
    const auto g = venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Batata")}, 1);
    abrirMontagem();
    // Another station produces the Batata; the strip reloads but keeps counting two open items.
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_SEQ = %1").arg(g.linhas[1].seq));
    // This tick comes first because a resize before the first tick is ignored.
    logica->tmHoraTimer();
    logica->JanelaRedimensionada();
    logica->tmHoraTimer();
    ASSERT_EQ(linha(1, "Batata").SITUACAO, QStringLiteral("F"));

    tocar(1, "X-Burger");
    EXPECT_TRUE(logica->painel(1).menuAberto);
    EXPECT_EQ(linha(1, "X-Burger").SITUACAO, QStringLiteral("A")) << "shown open again";
    EXPECT_EQ(situacao(g, 0), "F") << "the database keeps the change";
    EXPECT_EQ(logica->totais().front().ITENSATIVOS, 1);
}

TEST_F(MontagemTeste, WithoutPermissionATouchOnlySelectsAndEnterStillChanges) {
    md.bTRP_PERMITIRBAIXA = false;
    const auto g = venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Batata")}, 1);
    abrirMontagem();
    // Without permission the touch only selects, so the row stays "A".
    tocar(1, "X-Burger");
    EXPECT_EQ(situacao(g, 0), "A");
    selecionar(1, "X-Burger");
    // Enter on the selected line still completes it with the permission off.
    logica->TeclaEnter(1);
    EXPECT_EQ(situacao(g, 0), "F");
}

}  // namespace
