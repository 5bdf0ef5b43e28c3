// The station's configuration from CADTRP and CONFIGGERAL, against the server: every
// field, both layouts of the store settings, upper-casing and the exact-"S" flags.

#include "services/tmd.h"
#include "recording_dialogs.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace trp;

namespace {

// Every test in the suite shares one database. Each test starts with CADTRP and CONFIGGERAL
// emptied and a TMD connected as store 1, station 2. Rows written for any other store or station
// code are decoys the load has to ignore.
class CarregarConfig : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("carregar_config")); }
    // The suite's database is deleted once all its tests have run, and the pointer is set back to
    // null so nothing points at the freed object.
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        // Both tables are cleared because the database outlives each test; without this, rows from
        // one test would be read by the next test's load.
        banco->exec({QStringLiteral("DELETE FROM CADTRP"), QStringLiteral("DELETE FROM CONFIGGERAL")});
        md.Conectar(banco->params());
        // These two codes pick the rows the load is expected to read: the CADTRP row with
        // LOJ_CODIGO 1 and TRP_CODIGO 2, and the CONFIGGERAL rows of store 1.
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 2;
    }
    // valores is spliced into the statement as it stands, so it must hold sixteen SQL literals in
    // the column order below, quotes included.
    void estacao(const QString& valores) {
        banco->exec(QStringLiteral(
                        "INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_TIPO, TRP_QTDEAREA, TRP_MUDARCOR, "
                        "TRP_MUDARCORTEMPO, TRP_OCULTARPEDIDO, TRP_OCULTARPEDIDOTEMPO, TRP_REGTEMPOPRODUCAO, "
                        "TRP_PERMITIRBAIXA, PDV_CODIGOAREA1, PDV_CODIGOAREA2, PDV_CODIGOAREA3, PDV_CODIGOAREA4, "
                        "TRP_ENVIARPEDIDOPAINELSENHA, PNL_CODIGO) VALUES (%1)")
                        .arg(valores));
    }
    // Fills the one-row layout, with the store code and then seven literals: the six flag columns
    // followed by the legend.
    void configLinhaUnica(int loja, const QString& valores) {
        banco->exec(QStringLiteral(
                        "INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_BALTRPPORLANCTO, CFG_DELTRPPORLANCTO, "
                        "CFG_MESTRPPORLANCTO, CFG_CARTRPPORLANCTO, CFG_TIPOVENDAABERTURA, CFG_TIPOVENDAPDV, "
                        "CFG_BALINFLEGENDA) VALUES (%1, %2)")
                        .arg(loja)
                        .arg(valores));
    }
    // Fills the name-and-value layout, one row per call. The name and value are put between quotes
    // here, so neither may itself contain a single quote.
    void configChave(int loja, const QString& nome, const QString& valor) {
        banco->exec(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (%1, '%2', '%3')")
                        .arg(loja)
                        .arg(nome, valor));
    }
    // Gathers the six store flags in column order so that one assertion compares them all; the
    // legend is checked on its own.
    std::array<bool, 6> flagsLoja() const {
        return {md.bCFG_BALTRPPORLANCTO, md.bCFG_DELTRPPORLANCTO, md.bCFG_MESTRPPORLANCTO,
                md.bCFG_CARTRPPORLANCTO, md.bCFG_TIPOVENDAABERTURA, md.bCFG_TIPOVENDAPDV};
    }
    // Turns every store flag on and sets a non-empty legend before a load, so a test can show that
    // the load turns them off rather than merely leaving them at their defaults.
    void ligarTudoDaLoja() {
        md.bCFG_BALTRPPORLANCTO = md.bCFG_DELTRPPORLANCTO = md.bCFG_MESTRPPORLANCTO = true;
        md.bCFG_CARTRPPORLANCTO = md.bCFG_TIPOVENDAABERTURA = md.bCFG_TIPOVENDAPDV = true;
        md.sCFG_BALINFLEGENDA = QStringLiteral("ANTIGA");
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
};
test::TestDatabase* CarregarConfig::banco = nullptr;

TEST_F(CarregarConfig, EveryStationFieldComesFromItsRow) {
    // Lower-case 'c', 's' and 'n' show that mode and flags are upper-cased before they are
    // compared. The station 3 row on the next line must not be read.
    estacao(QStringLiteral("1, 2, 'c', 12, 's', 600, 'S', 90, 'n', 'S', 3, 4, 5, 6, 'S', 7"));
    estacao(QStringLiteral("1, 3, 'A', 4, 'N', 0, 'N', 0, 'S', 'N', 0, 0, 0, 0, 'N', 0"));  // another station
    md.CarregarConfigTRP();
    // Mode "C" is not "P", so bPedidoIndividual is expected false; in ModeDefaultsToSingleOrder,
    // "P" gives true.
    EXPECT_EQ(md.sTRP_TIPO, QStringLiteral("C"));
    EXPECT_FALSE(md.bPedidoIndividual);
    EXPECT_EQ(md.iTRP_QTDEAREA, 12);
    EXPECT_TRUE(md.bTRP_MUDARCOR);  // "s" upper-cased
    EXPECT_EQ(md.iTRP_MUDARCORTEMPO, 600);
    EXPECT_TRUE(md.bTRP_OCULTARPEDIDO);
    EXPECT_EQ(md.iTRP_OCULTARPEDIDOTEMPO, 90);
    EXPECT_FALSE(md.bTRP_REGTEMPOPRODUCAO);
    EXPECT_TRUE(md.bTRP_PERMITIRBAIXA);
    // The four area columns land in indexes 1 to 4 of aPDV_CODIGOAREA, matching their suffixes;
    // index 0 is not checked.
    EXPECT_EQ(md.aPDV_CODIGOAREA[1], 3);
    EXPECT_EQ(md.aPDV_CODIGOAREA[2], 4);
    EXPECT_EQ(md.aPDV_CODIGOAREA[3], 5);
    EXPECT_EQ(md.aPDV_CODIGOAREA[4], 6);
    EXPECT_TRUE(md.bTRP_ENVIARPEDIDOPAINELSENHA);
    EXPECT_EQ(md.iPNL_CODIGO, 7);
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(CarregarConfig, PermissionAndTicketPanelAcceptOnlyAnExactS) {
    // Every flag here is a lower-case 's'. The first three are expected on after upper-casing,
    // while PERMITIRBAIXA and ENVIARPEDIDOPAINELSENHA are expected off, so those two must compare
    // the raw value with "S".
    estacao(QStringLiteral("1, 2, 'P', 8, 's', 0, 's', 0, 's', 's', 0, 0, 0, 0, 's', 1"));
    md.CarregarConfigTRP();
    EXPECT_TRUE(md.bTRP_MUDARCOR);
    EXPECT_TRUE(md.bTRP_OCULTARPEDIDO);
    EXPECT_TRUE(md.bTRP_REGTEMPOPRODUCAO);
    EXPECT_FALSE(md.bTRP_PERMITIRBAIXA);
    EXPECT_FALSE(md.bTRP_ENVIARPEDIDOPAINELSENHA);
}

TEST_F(CarregarConfig, ModeDefaultsToSingleOrder) {
    // No row for the station: mode "P" with its options off.
    md.CarregarConfigTRP();
    EXPECT_EQ(md.sTRP_TIPO, QStringLiteral("P"));
    EXPECT_TRUE(md.bPedidoIndividual);
    EXPECT_FALSE(md.bTRP_MUDARCOR || md.bTRP_OCULTARPEDIDO || md.bTRP_PERMITIRBAIXA || md.bTRP_REGTEMPOPRODUCAO);
    EXPECT_FALSE(md.bTRP_ENVIARPEDIDOPAINELSENHA);

    // A row whose mode and numbers are NULL.
    estacao(QStringLiteral("1, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"));
    // The mode is set to another value first, so the check below proves that a NULL mode resets it
    // to "P" rather than keeping the old value.
    md.sTRP_TIPO = QStringLiteral("M");
    md.CarregarConfigTRP();
    EXPECT_EQ(md.sTRP_TIPO, QStringLiteral("P"));
    EXPECT_TRUE(md.bPedidoIndividual);
    // NULL numeric columns are expected to come back as 0.
    EXPECT_EQ(md.iTRP_QTDEAREA, 0);
    EXPECT_EQ(md.iPNL_CODIGO, 0);
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(CarregarConfig, StoreWithOneRowReadsItsColumns) {
    // In store 1's row, lower-case 's' counts as on and NULL as off, and the legend is
    // upper-cased, accent included. Store 2's opposite row must be ignored.
    configLinhaUnica(1, QStringLiteral("'S', 's', 'N', NULL, 'S', 's', 'retirar no balcão'"));
    configLinhaUnica(2, QStringLiteral("'N', 'N', 'S', 'S', 'N', 'N', 'outra loja'"));
    md.CarregarConfigTRP();
    EXPECT_EQ(flagsLoja(), (std::array<bool, 6>{true, true, false, false, true, true}));
    EXPECT_EQ(md.sCFG_BALINFLEGENDA, QStringLiteral("RETIRAR NO BALCÃO"));

    // A single row is read in this layout even when it carries a name and value.
    banco->exec(QStringLiteral("DELETE FROM CONFIGGERAL"));
    banco->exec(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_BALTRPPORLANCTO, CFG_HABILITACAO, CFG_VALOR) "
                               "VALUES (1, 'N', 'CFG_BALTRPPORLANCTO', 'S')"));
    // The flags are all on before this load. Afterwards every one is expected off and the legend
    // empty: CFG_BALTRPPORLANCTO takes the column's 'N', not the 'S' in CFG_VALOR, and the NULL
    // columns turn the rest off.
    ligarTudoDaLoja();
    md.CarregarConfigTRP();
    EXPECT_EQ(flagsLoja(), (std::array<bool, 6>{}));
    EXPECT_EQ(md.sCFG_BALINFLEGENDA, QString());
}

TEST_F(CarregarConfig, StoreWithSeveralRowsReadsNamesAndValues) {
    // This flag is still expected on, so names are trimmed of blanks and values upper-cased.
    configChave(1, QStringLiteral("CFG_BALTRPPORLANCTO  "), QStringLiteral("s"));  // trailing blanks, lower case
    configChave(1, QStringLiteral("CFG_DELTRPPORLANCTO"), QStringLiteral("S"));
    configChave(1, QStringLiteral("CFG_DELTRPPORLANCTO"), QStringLiteral("N"));   // the later row wins
    // "SIM" leaves this flag off: the value must be exactly "S" after upper-casing.
    configChave(1, QStringLiteral("CFG_MESTRPPORLANCTO"), QStringLiteral("SIM"));
    configChave(1, QStringLiteral("CFG_BALINFLEGENDA"), QStringLiteral("Retirada"));
    configChave(1, QStringLiteral("CFG_BALPEGARINF"), QStringLiteral("S"));        // not one of these settings
    configChave(2, QStringLiteral("CFG_CARTRPPORLANCTO"), QStringLiteral("S"));    // another store
    md.bCFG_TIPOVENDAPDV = true;  // no row: keeps its value
    md.CarregarConfigTRP();
    // Traced in order: BAL on ('s' trimmed), DEL off (the later 'N'), MES off ("SIM"), CAR off
    // (only store 2 has it), TIPOVENDAABERTURA off, TIPOVENDAPDV true as set before the load.
    EXPECT_EQ(flagsLoja(), (std::array<bool, 6>{true, false, false, false, false, true}));
    EXPECT_EQ(md.sCFG_BALINFLEGENDA, QStringLiteral("RETIRADA"));
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(CarregarConfig, StoreWithoutItsSettingsHasThemOff) {
    // Only store 2 has a row, so store 1 has none: every flag set by ligarTudoDaLoja is expected
    // off and the legend empty.
    configLinhaUnica(2, QStringLiteral("'S', 'S', 'S', 'S', 'S', 'S', 'x'"));
    ligarTudoDaLoja();
    md.CarregarConfigTRP();
    EXPECT_EQ(flagsLoja(), (std::array<bool, 6>{}));
    EXPECT_EQ(md.sCFG_BALINFLEGENDA, QString());

    // Several rows, none of them one of these settings.
    configChave(1, QStringLiteral("CFG_BALPEGARINF"), QStringLiteral("S"));
    configChave(1, QStringLiteral("CFG_DELPEGARINF"), QStringLiteral("S"));
    // The flags are switched on again, so this check does not rely on the previous load having
    // already cleared them.
    ligarTudoDaLoja();
    md.CarregarConfigTRP();
    EXPECT_EQ(flagsLoja(), (std::array<bool, 6>{}));
    EXPECT_EQ(md.sCFG_BALINFLEGENDA, QString());
}

}  // namespace
