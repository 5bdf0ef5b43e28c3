// The simulated store's set-up, read back by the terminal's own configuration load:
// stations of every display mode and the store settings in both CONFIGGERAL layouts.

#include "services/tmd.h"
#include "db/sql_text.h"
#include "recording_dialogs.h"
#include "scenario/loja_simulada.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace trp;
using namespace trp::tools;

namespace {

class LojaSimulada : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("loja_simulada")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }

    // The configuration a terminal of the station loads at start-up.
    void carregar(int loja, int trp) {
        md = std::make_unique<TMD>();
        md->Conectar(banco->params());
        md->iLojaPadrao = loja;
        md->iTRP_CODIGO = static_cast<std::int16_t>(trp);
        md->CarregarConfigTRP();
    }
    int linhasConfig(int loja) {
        return banco->scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIGGERAL WHERE LOJ_CODIGO = %1").arg(loja)).toInt();
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    std::unique_ptr<TMD> md;
};
test::TestDatabase* LojaSimulada::banco = nullptr;

TEST_F(LojaSimulada, BothLayoutsReadBackTheSameStoreSettings) {
    // A legend with an accent, a quote and a "%1", which the statement's text must keep as they are.
    const QString legenda = QStringLiteral("Balcão d'Ouro 100%1:");
    struct Caso {
        LayoutConfig layout;
        int linhas;
    };
    for (const Caso& c : {Caso{LayoutConfig::UmaLinha, 1}, Caso{LayoutConfig::ChaveValor, 11}}) {
        const int loja = c.layout == LayoutConfig::UmaLinha ? 10 : 11;
        Cenario cenario(banco->admin());
        montarLojaSimulada(cenario, {.loja = loja, .layout = c.layout, .legenda = legenda});
        EXPECT_EQ(linhasConfig(loja), c.linhas);

        carregar(loja, 1);
        EXPECT_EQ(md->sCFG_BALINFLEGENDA, legenda.toUpper()) << c.linhas;
        EXPECT_FALSE(md->bCFG_BALTRPPORLANCTO);
        EXPECT_FALSE(md->bCFG_DELTRPPORLANCTO);
        EXPECT_TRUE(md->bCFG_MESTRPPORLANCTO);
        EXPECT_TRUE(md->bCFG_CARTRPPORLANCTO);
        EXPECT_TRUE(md->bCFG_TIPOVENDAABERTURA);
        EXPECT_FALSE(md->bCFG_TIPOVENDAPDV);
    }
    EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LojaSimulada, SwitchingLayoutsReplacesTheStoreRows) {
    Cenario cenario(banco->admin());
    montarLojaSimulada(cenario, {.loja = 12, .layout = LayoutConfig::ChaveValor, .legenda = QStringLiteral("Antiga")});
    montarLojaSimulada(cenario, {.loja = 12, .layout = LayoutConfig::UmaLinha, .legenda = QStringLiteral("Nova")});
    EXPECT_EQ(linhasConfig(12), 1);
    carregar(12, 1);
    EXPECT_EQ(md->sCFG_BALINFLEGENDA, QStringLiteral("NOVA"));

    montarLojaSimulada(cenario, {.loja = 12, .layout = LayoutConfig::ChaveValor, .legenda = QStringLiteral("Outra")});
    EXPECT_EQ(linhasConfig(12), 11);
    carregar(12, 1);
    EXPECT_EQ(md->sCFG_BALINFLEGENDA, QStringLiteral("OUTRA"));
    // Running it again changes nothing else: the same keys are replaced, not added.
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM CADTRP WHERE LOJ_CODIGO = 12")), QStringLiteral("5"));
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM CADPDV WHERE LOJ_CODIGO = 12")), QStringLiteral("4"));
}

TEST_F(LojaSimulada, OneStationPerDisplayMode) {
    Cenario cenario(banco->admin());
    const LojaMontada loja = montarLojaSimulada(cenario, {.loja = 13});
    struct Caso {
        int trp;
        const char* tipo;
        int qtdeArea;
        bool mudarCor;
        bool ocultar;
        bool regTempo;
        bool painel;
    };
    const Caso casos[] = {
        {1, "P", 0, true, false, true, true},   {2, "T", 0, true, true, true, false},
        {3, "A", 4, true, true, true, true},    {4, "C", 0, false, false, false, false},
        {5, "M", 8, true, false, true, true},
    };
    ASSERT_EQ(loja.estacoes.size(), std::size(casos));
    for (const Caso& c : casos) {
        carregar(13, c.trp);
        EXPECT_EQ(md->sTRP_TIPO, QString::fromLatin1(c.tipo)) << c.trp;
        EXPECT_EQ(md->bPedidoIndividual, c.trp == 1) << c.trp;
        EXPECT_EQ(md->iTRP_QTDEAREA, c.qtdeArea) << c.trp;
        EXPECT_EQ(md->bTRP_MUDARCOR, c.mudarCor) << c.trp;
        EXPECT_EQ(md->bTRP_OCULTARPEDIDO, c.ocultar) << c.trp;
        EXPECT_EQ(md->bTRP_REGTEMPOPRODUCAO, c.regTempo) << c.trp;
        EXPECT_EQ(md->bTRP_ENVIARPEDIDOPAINELSENHA, c.painel) << c.trp;
        if (c.mudarCor) {
            EXPECT_GT(md->iTRP_MUDARCORTEMPO, 0) << c.trp;
        }
        if (c.ocultar) {
            EXPECT_GT(md->iTRP_OCULTARPEDIDOTEMPO, 0) << c.trp;
        }
        if (c.painel) {
            EXPECT_EQ(md->iPNL_CODIGO, 1) << c.trp;
        }
    }
    // The area station's panels show tills 1 to 4, and every one of them exists:
    // the area view refuses to start with a till it cannot find.
    carregar(13, 3);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(md->aPDV_CODIGOAREA[static_cast<size_t>(i)], i);
        EXPECT_EQ(banco->scalar(QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = 13 AND PDV_CODIGO = %1")
                                    .arg(i)),
                  pdvsSimulados()[static_cast<size_t>(i - 1)].descricao);
    }
    // Store sale types as the tills refer to them, with and without a production name.
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TPV_DESCRICAOPRODUCAO FROM CADTIPOVENDA WHERE LOJ_CODIGO = 13 AND "
                                           "TPV_CODIGO = 1")),
              QStringLiteral("IFOOD"));
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT TPV_NOME FROM CADTIPOVENDA WHERE LOJ_CODIGO = 13 AND TPV_CODIGO = 5")),
              QStringLiteral("Funcionário"));
}

}  // namespace
