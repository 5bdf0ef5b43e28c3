// Look-ups in the sale tables against the real server: sale type texts, pagers and the
// sale state test.

#include "services/tmd.h"
#include "core/consultas.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace trp;

namespace {

class Consultas : public ::testing::Test {
protected:
    // One database serves the suite; SetUp empties the sale tables so each test sees only its own
    // rows.
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("core_consultas")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        banco->exec({QStringLiteral("DELETE FROM CADTIPOVENDA"), QStringLiteral("DELETE FROM VENDAPAGER"),
                     QStringLiteral("DELETE FROM VENDAITEM"), QStringLiteral("DELETE FROM VENDA")});
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
};
test::TestDatabase* Consultas::banco = nullptr;

TEST_F(Consultas, DescricaoTipoVenda) {
    tools::Cenario c(banco->admin());
    // Site 10 has a blank production description, site 11 a padded one, and site 12 belongs to
    // store 2.
    c.tipoVendaLoja(1, 10, QStringLiteral("Retirada"), QStringLiteral("   "));
    c.tipoVendaLoja(1, 11, QStringLiteral("Drive"), QStringLiteral(" Drive-Thru "));
    c.tipoVendaLoja(2, 12, QStringLiteral("Outra loja"), QString());

    struct Caso {
        int site;
        int tipo;
        const char* esperado;
    };
    // With site 0, an unregistered site or another store's site, the type number alone picks a
    // fixed text, as site 12 with type 2 gives "DELIVERY"; types 7 and -1 give an empty text.
    const Caso casos[] = {
        {10, 1, "Retirada"},       // blank production description: the name
        {11, 1, " Drive-Thru "},   // as stored, untrimmed
        {12, 2, "DELIVERY"},       // another store's sale type is not this store's
        {0, 0, "PRE-VENDA"},
        {0, 1, "BALCÃO"},
        {0, 2, "DELIVERY"},
        {0, 3, "MESA"},
        {-1, 4, "CARTÃO"},
        {99, 5, "NF MANUAL"},
        {0, 7, ""},
        {0, -1, ""},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(DescricaoTipoVenda(md, caso.site, caso.tipo), QString::fromUtf8(caso.esperado))
            << caso.site << "/" << caso.tipo;
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(Consultas, ObterPagerFindsOnlyTheActivePager) {
    tools::Cenario c(banco->admin());
    tools::NovoPedido comPager;
    comPager.data = QDate(2015, 9, 9);
    comPager.pager = 42;
    const tools::PedidoGravado vendaComPager = c.venda(comPager);

    tools::NovoPedido semPager;
    semPager.data = QDate(2015, 9, 9);
    const tools::PedidoGravado vendaDevolvida = c.venda(semPager);
    // The second sale gets a pager row in state 'F', which the lookup does not count.
    banco->exec(QStringLiteral("INSERT INTO VENDAPAGER (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PGE_CODIGO, VPG_SITUACAO) "
                               "VALUES (1, '2015/09/09', %1, 7, 'F')")
                    .arg(vendaDevolvida.venControle));

    QString pager = QStringLiteral("x");
    EXPECT_TRUE(ObterPager(md, vendaComPager.venControle, QDate(2015, 9, 9), pager));
    EXPECT_EQ(pager, QStringLiteral("42"));

    // Not finding a pager also clears the output.
    EXPECT_FALSE(ObterPager(md, vendaDevolvida.venControle, QDate(2015, 9, 9), pager));
    EXPECT_EQ(pager, QString());

    // Same sale number on another business date.
    pager = QStringLiteral("x");
    // The same sale number on the next business date finds nothing.
    EXPECT_FALSE(ObterPager(md, vendaComPager.venControle, QDate(2015, 9, 10), pager));
    EXPECT_EQ(pager, QString());
}

TEST_F(Consultas, VerificarSituacaoVendaByType) {
    tools::Cenario c(banco->admin());
    // Each call records a sale on 2015-09-09 in the given state and returns its number.
    auto venda = [&](const char* situacao) {
        tools::NovoPedido p;
        p.data = QDate(2015, 9, 9);
        p.situacaoVenda = QString::fromLatin1(situacao);
        return c.venda(p).venControle;
    };
    const int aberta = venda("A");
    const int transmitida = venda("T");
    const int fechada = venda("F");
    // 999 is a sale number no row has.
    const int semVenda = 999;

    struct Caso {
        int venda;
        int tipo;
        bool esperado;
    };
    // Type 3 is true for any state but "F", a missing sale included; type 5 and a missing counter
    // sale are false.
    const Caso casos[] = {
        {aberta, 1, true},   {fechada, 1, false},      // counter: state "A"
        {transmitida, 2, true}, {aberta, 2, false},    // delivery: state "T"
        {aberta, 3, true},   {fechada, 3, false},      // table: not "F"...
        {semVenda, 3, true},                           // ... also when the sale does not exist
        {transmitida, 4, true}, {fechada, 4, false},   // card: state "T"
        {aberta, 5, false},  {semVenda, 1, false},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(VerificarSituacaoVenda(md, caso.venda, caso.tipo, QDate(2015, 9, 9)), caso.esperado)
            << "sale " << caso.venda << " type " << caso.tipo;
}

}  // namespace
