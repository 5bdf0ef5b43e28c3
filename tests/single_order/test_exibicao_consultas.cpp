// The single-order view's presentation look-ups against the server: the header
// layout from either layout of CONFIGGERAL, and the display values of each sale type.

#include "core/calculadora_exibicao.h"
#include "single_order/exibicao_pedido_consultas.h"

#include "db/sql_text.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace trp;

namespace {

// Fixture with one database for the whole suite; each test clears CONFIGGERAL, TRP and
// CADTIPOVENDA, reconnects md and writes its own settings and orders through cenario.
class ExibicaoConsultas : public ::testing::Test {
protected:
    // The database must exist before any fixture object is built, because the cenario member's
    // initializer reads banco->admin().
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("exibicao_consultas")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        // Emptying the three tables gives each test a store with no settings, orders or store sale
        // types, which the header test's first check relies on.
        banco->exec({QStringLiteral("DELETE FROM CONFIGGERAL"), QStringLiteral("DELETE FROM TRP"),
                     QStringLiteral("DELETE FROM CADTIPOVENDA")});
        md.Conectar(banco->params());
        // Store 1 and station 1 match the LOJ_CODIGO = 1 AND TRP_CODIGO = 1 filter that valores
        // uses to read rows.
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
    }

    // The main row of an order as the item statement reads it, with its display values.
    ValoresExibicao valores(const tools::PedidoGravado& g, int seqAux = 1) {
        // Finds the row by date, the order's first TRP_SEQ and TRP_SEQAUX; seqAux 2 reads the
        // component row below a combined item. COALESCE turns a NULL TRP_COMPOSTO into 'N'.
        Query q;
        md.Consultar(QStringLiteral("SELECT TRP_SEQ, TRP_SEQAUX, VEN_CONTROLE, TRP_CTRLVENDA, TRP_QTDE, TRP_SITUACAO, "
                                    "TRP_HORA, TRP_COMBINADO, TRP_SENHA, TRP_INFADICIONAL, CAI_DATA, TRP_CTRLVENDA2, "
                                    "VIT_TIPOVENDASITE, COALESCE(TRP_COMPOSTO,'N') TRP_COMPOSTO, TRP_TIPOVENDA "
                                    "FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND CAI_DATA = ") +
                         db::sql::date(g.data) + QStringLiteral(" AND TRP_SEQ = ") +
                         db::sql::integer(g.primeiroSeq()) + QStringLiteral(" AND TRP_SEQAUX = ") +
                         db::sql::integer(seqAux),
                     q, transacao::Principal);
        // Exactly one row must match; any other count means the key found no row or more than one.
        EXPECT_EQ(q->recordCount(), 1);
        CalculadoraExibicao calculadora(md);
        return calculadora.Calcular(LinhaItemAtual(*q));
    }

    // Every order gets the same time 21:30:55, ticket 42 and one item of 2500 thousandths, which
    // is 2.5 and shows as "2", the decimal point, "5".
    tools::NovoPedido pedido(int tipoVenda) {
        tools::NovoPedido p;
        p.tipoVenda = tipoVenda;
        p.hora = QTime(21, 30, 55);
        p.senha = 42;
        tools::ItemPedido item;
        item.descricao = QStringLiteral("X-Salada");
        item.qtdeMilesimos = 2500;
        p.itens = {item};
        return p;
    }

    // Static because SetUpTestSuite creates it and every fixture shares it.
    static test::TestDatabase* banco;
    // Records the dialog texts, confirmations and messages, so tests can check that none was
    // shown.
    test::RecordingDialogs dialogos;
    TMD md;
    tools::Cenario cenario{banco->admin()};
};
test::TestDatabase* ExibicaoConsultas::banco = nullptr;

TEST_F(ExibicaoConsultas, HeaderLayoutFromEitherFormOfTheStoreSettings) {
    // The auxiliary transaction reads a snapshot: each check reads as a view opened
    // after the settings were written.
    auto layoutDaLoja = [this] {
        md.CancelarTransacao(transacao::Auxiliar);
        return LayoutCabecalhoDaLoja(md);
    };
    EXPECT_EQ(layoutDaLoja(), layout_cabecalho::Projeto);  // nothing for the store

    // The layout follows a precedence. BAL or DEL set to 'S' in either case gives Alto, even when
    // CTRL is also set (second case). Otherwise a CTRL of 'S' or 's' gives ComSenha, and all three
    // 'N' give SemSenha.
    struct Caso {
        const char* bal;
        const char* del;
        const char* ctrl;
        int layout;
    };
    const Caso casos[] = {
        {"N", "S", "N", layout_cabecalho::Alto},
        {"s", "N", "S", layout_cabecalho::Alto},
        {"N", "N", "s", layout_cabecalho::ComSenha},
        {"N", "N", "N", layout_cabecalho::SemSenha},
    };
    // Each case is written in both CONFIGGERAL layouts. The streamed values name the failing case
    // and layout.
    for (bool chaveValor : {false, true}) {
        for (const Caso& c : casos) {
            tools::ConfigLoja config;
            config.balPegarInf = QString::fromLatin1(c.bal);
            config.delPegarInf = QString::fromLatin1(c.del);
            config.ctrlImprUnicoBalcaoDelivery = QString::fromLatin1(c.ctrl);
            if (chaveValor) cenario.configLojaChaveValor(1, config);
            else cenario.configLojaUmaLinha(1, config);
            EXPECT_EQ(layoutDaLoja(), c.layout) << chaveValor << c.bal << c.del << c.ctrl;
        }
    }

    // Key/value rows: names with trailing blanks match; a store whose rows name none of
    // the three settings keeps the design arrangement.
    banco->exec({QStringLiteral("DELETE FROM CONFIGGERAL"),
                 QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                                "(1, 'CFG_CTRLIMPRUNICOBALCAODELIVERY  ', 's')"),
                 QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                                "(1, 'CFG_TIPOVENDAPDV', 'S')"),
                 QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                                "(2, 'CFG_BALPEGARINF', 'S')")});
    // The name with trailing blanks matches and lowercase 's' counts, so ComSenha. Store 2's
    // BALPEGARINF 'S' is not read; if it were, the result would be Alto.
    EXPECT_EQ(layoutDaLoja(), layout_cabecalho::ComSenha);
    // The prefix match removes the CTRL row whatever its trailing blanks.
    banco->exec(QStringLiteral("DELETE FROM CONFIGGERAL WHERE CFG_HABILITACAO STARTING WITH 'CFG_CTRL'"));
    banco->exec(QStringLiteral("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                               "(1, 'CFG_TIPOVENDAABERTURA', 'S')"));
    // Store 1 still has rows, but none of the three names, so the result is Projeto, not SemSenha.
    EXPECT_EQ(layoutDaLoja(), layout_cabecalho::Projeto);
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(ExibicaoConsultas, DisplayValuesOfEachSaleType) {
    // Taken from the locale so the quantity check holds under any decimal separator.
    const QString virgula = QLocale().decimalPoint();
    // Type 7 has a blank production description and type 8 has MOTOBOY; the checks below show
    // which of the two each case displays.
    cenario.tipoVendaLoja(1, 7, QStringLiteral("Balcão Rápido"), QStringLiteral("  "));
    cenario.tipoVendaLoja(1, 8, QStringLiteral("Entrega"), QStringLiteral("MOTOBOY"));

    tools::NovoPedido balcao = pedido(1);
    balcao.tipoVendaSite = 7;
    const tools::PedidoGravado gBalcao = cenario.venda(balcao);
    ValoresExibicao v = valores(gBalcao);
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral("Balcão Rápido"));  // blank production description: the name
    // A counter sale shows its sale control as the order number.
    EXPECT_EQ(v.Pedido, QString::number(gBalcao.ctrlVenda));
    EXPECT_EQ(v.Hora, QStringLiteral("21:30:55"));
    EXPECT_EQ(v.Qtde, QStringLiteral("2") + virgula + QStringLiteral("5"));
    EXPECT_EQ(v.senha, QStringLiteral("42"));

    // A pre-sale without a site type shows the fixed "Papa-Fila" caption and its pre-sale control.
    const tools::PedidoGravado gPapaFila = cenario.preVenda(pedido(1));
    v = valores(gPapaFila);
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral("Papa-Fila"));
    EXPECT_EQ(v.Pedido, QString::number(gPapaFila.prvControle));

    tools::NovoPedido preVendaComSite = pedido(1);
    preVendaComSite.tipoVendaSite = 7;
    // With a site type, a pre-sale shows the store's type name instead of "Papa-Fila".
    EXPECT_EQ(valores(cenario.preVenda(preVendaComSite)).Tipo_Venda, QStringLiteral("Balcão Rápido"));

    tools::NovoPedido delivery = pedido(2);
    delivery.tipoVendaSite = 8;
    delivery.numeroDelivery = 345;
    v = valores(cenario.venda(delivery));
    // A non-blank production description takes the place of the type name. The delivery number,
    // 345, becomes the order number.
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral("MOTOBOY"));
    EXPECT_EQ(v.Pedido, QStringLiteral("345"));
    delivery.numeroDelivery.reset();
    delivery.tipoVendaSite = 0;
    v = valores(cenario.venda(delivery));
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral("DELIVERY"));  // no store sale type: the fixed caption
    EXPECT_TRUE(v.Pedido.isEmpty());

    tools::NovoPedido mesa = pedido(3);
    // For type 3 the order number is TRP_CTRLVENDA2, 14, and the ticket moves to the sale control.
    // Types 3 and 4 differ only in legendaSenhaControle.
    mesa.ctrlVenda2 = 14;
    const tools::PedidoGravado gMesa = cenario.venda(mesa);
    v = valores(gMesa);
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral("MESA"));
    EXPECT_EQ(v.Pedido, QStringLiteral("14"));
    EXPECT_EQ(v.senha, QString::number(gMesa.ctrlVenda));
    EXPECT_FALSE(v.legendaSenhaControle);

    tools::NovoPedido cartao = pedido(4);
    cartao.ctrlVenda2 = 230;
    const tools::PedidoGravado gCartao = cenario.venda(cartao);
    v = valores(gCartao);
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral("CARTÃO"));
    EXPECT_EQ(v.Pedido, QStringLiteral("230"));
    EXPECT_EQ(v.senha, QString::number(gCartao.ctrlVenda));
    EXPECT_TRUE(v.legendaSenhaControle);

    // The manual invoice is written after the auxiliary transaction took its snapshot
    // (the sale type look-ups above run in it): its number must show all the same.
    md.DataHoraServidor();
    tools::NovoPedido manual = pedido(5);
    manual.numeroManual = 9001;
    v = valores(cenario.venda(manual));
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral("NF MANUAL"));
    EXPECT_EQ(v.Pedido, QStringLiteral("9001"));
    manual.numeroManual.reset();
    // Without a manual invoice number the order number is empty, but the caption stays.
    EXPECT_TRUE(valores(cenario.venda(manual)).Pedido.isEmpty());

    // Type 6 has no caption and no order number, yet the time is still shown.
    v = valores(cenario.venda(pedido(6)));
    EXPECT_TRUE(v.Tipo_Venda.isEmpty());
    EXPECT_TRUE(v.Pedido.isEmpty());
    EXPECT_EQ(v.Hora, QStringLiteral("21:30:55"));
}

TEST_F(ExibicaoConsultas, ComponentRowsShowOnlyTheirQuantity) {
    tools::NovoPedido p = pedido(2);
    p.numeroDelivery = 345;
    tools::ItemPedido combo;
    combo.descricao = QStringLiteral("Combo");
    combo.combinado = true;
    tools::ItemPedido batata;
    batata.descricao = QStringLiteral("Batata");
    batata.qtdeMilesimos = 2000;
    combo.componentes = {batata};
    p.itens = {combo};
    // Reads the component row (TRP_SEQAUX 2) of a combined delivery item instead of the order's
    // main row.
    const ValoresExibicao v = valores(cenario.venda(p), 2);
    // A component row gets a single blank as its caption, not an empty string. Order number and
    // time are empty, and 2000 thousandths show as "2" without decimals.
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral(" "));
    EXPECT_TRUE(v.Pedido.isEmpty());
    EXPECT_TRUE(v.Hora.isEmpty());
    EXPECT_EQ(v.Qtde, QStringLiteral("2"));
}

}  // namespace
