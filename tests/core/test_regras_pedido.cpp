// Order rules every view shares: display values of an item row and time rules.

#include "core/regras_pedido.h"

#include <gtest/gtest.h>

using namespace trp;

namespace {

// Builds a row from the fields the quantity rules read; the quantity is an integer with scale -3,
// so 2500 stands for 2.5 and shows as "2,5" with a comma separator.
LinhaItem linha(int seqAux, const char* composto, const char* combinado, std::int64_t milesimos) {
    LinhaItem l;
    l.TRP_SEQAUX = seqAux;
    l.TRP_COMPOSTO = QString::fromLatin1(composto);
    l.TRP_COMBINADO = QString::fromLatin1(combinado);
    l.TRP_QTDE = db::Decimal{milesimos, -3};
    return l;
}

// FormatarQtde drops trailing zeros, shows zero as empty text, uses the separator it is given and
// no thousands grouping, and compares the composite and combined flags upper-cased.
TEST(RegrasPedidoValores, QuantityPatternAndWhichRowsShowIt) {
    struct Caso {
        LinhaItem linha;
        QChar separador;
        const char* esperado;
    };
    // Of composite items only the main row (SEQAUX 1) shows a quantity, while combined rows show
    // it at any SEQAUX; a flag that is neither S nor N shows nothing, and S on both flags at
    // SEQAUX 2 still shows 0,5.
    const Caso casos[] = {
        {linha(1, "N", "N", 2500), QLatin1Char(','), "2,5"},
        {linha(1, "N", "N", 2500), QLatin1Char('.'), "2.5"},
        {linha(1, "N", "N", 1000), QLatin1Char(','), "1"},
        {linha(1, "N", "N", 0), QLatin1Char(','), ""},
        {linha(1, "N", "N", 1234567125), QLatin1Char(','), "1234567,125"},  // no thousands separator
        {linha(1, "n", "n", 1000), QLatin1Char(','), "1"},                  // upper-cased
        {linha(1, "S", "N", 3000), QLatin1Char(','), "3"},                  // composite main row
        {linha(2, "S", "N", 3000), QLatin1Char(','), ""},                   // its component
        {linha(2, "N", "S", 2000), QLatin1Char(','), "2"},                  // combined component
        {linha(1, "N", "", 1000), QLatin1Char(','), ""},                    // neither S nor N
        {linha(2, "S", "S", 500), QLatin1Char(','), "0,5"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatarQtde(c.linha, c.separador), QString::fromLatin1(c.esperado))
            << c.linha.TRP_COMPOSTO.toStdString() << c.linha.TRP_COMBINADO.toStdString() << c.linha.TRP_SEQAUX;
}

TEST(RegrasPedidoValores, MainAndComponentRowsWithoutLookUps) {
    LinhaItem mesa = linha(1, "N", "N", 1000);
    mesa.TRP_TIPOVENDA = 3;
    mesa.TRP_CTRLVENDA = 812;
    mesa.TRP_CTRLVENDA2 = QStringLiteral("14");
    mesa.TRP_SENHA = QStringLiteral("77");
    mesa.TRP_HORA = QTime(21, 30, 55);
    ValoresExibicao v = ValoresSemConsulta(mesa, QLatin1Char(','));
    EXPECT_EQ(v.Pedido, QStringLiteral("14"));
    EXPECT_EQ(v.senha, QStringLiteral("812"));  // the sale control takes the ticket's place
    EXPECT_EQ(v.Hora, QStringLiteral("21:30:55"));
    EXPECT_FALSE(v.legendaSenhaControle);

    // Sale type 1 with VEN_CONTROLE and VIT_TIPOVENDASITE both zero is labelled Papa-Fila; the
    // order column then takes CTRLVENDA and the ticket column keeps SENHA.
    LinhaItem papaFila = mesa;
    papaFila.TRP_TIPOVENDA = 1;
    papaFila.VEN_CONTROLE = 0;
    papaFila.VIT_TIPOVENDASITE = 0;
    v = ValoresSemConsulta(papaFila, QLatin1Char(','));
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral("Papa-Fila"));
    EXPECT_EQ(v.Pedido, QStringLiteral("812"));
    EXPECT_EQ(v.senha, QStringLiteral("77"));

    // A row at SEQAUX 2 gets a single space as sale type and no order or time, yet its quantity
    // still shows because its flags are N and N.
    LinhaItem componente = mesa;
    componente.TRP_SEQAUX = 2;
    v = ValoresSemConsulta(componente, QLatin1Char(','));
    EXPECT_EQ(v.Tipo_Venda, QStringLiteral(" "));
    EXPECT_TRUE(v.Pedido.isEmpty());
    EXPECT_TRUE(v.Hora.isEmpty());
    EXPECT_EQ(v.Qtde, QStringLiteral("1"));

    // An unknown sale type leaves type and order empty but still shows the ticket.
    LinhaItem outro = mesa;
    outro.TRP_TIPOVENDA = 9;
    v = ValoresSemConsulta(outro, QLatin1Char(','));
    EXPECT_TRUE(v.Tipo_Venda.isEmpty());
    EXPECT_TRUE(v.Pedido.isEmpty());
    EXPECT_EQ(v.senha, QStringLiteral("77"));
}

// The production clock counts from the order's time of day and wraps at midnight: now 00:10:00
// against 23:50:00 gives 00:20:00.
TEST(RegrasPedidoTempo, ProductionClockAcrossMidnight) {
    const QDateTime agora(QDate(2024, 3, 2), QTime(0, 10, 0));
    EXPECT_EQ(TextoTempoProducao(agora, QTime(23, 50, 0)), QStringLiteral("00:20:00"));
    EXPECT_EQ(TextoTempoProducao(agora, QTime(0, 5, 30)), QStringLiteral("00:04:30"));
    EXPECT_EQ(TextoTempoProducao(agora, QTime(0, 10, 0)), QStringLiteral("00:00:00"));
    EXPECT_EQ(TextoTempoProducao(QDateTime(QDate(2024, 3, 2), QTime(14, 5, 9, 900)), std::nullopt),
              QStringLiteral("14:05:09"));  // no order: the server's time of day
}

// TempoDecorridoPedido returns whole seconds between the order's date and time and the server
// clock: 2024-02-29 11:00 to 2024-03-02 12:00 is 86400 + 3600, the leap day included; the server's
// milliseconds are dropped and a future order counts by its absolute difference.
TEST(RegrasPedidoTempo, ElapsedTimeAndTheRulesItDrives) {
    const QDate hoje(2024, 3, 2);
    const QDate ontem(2024, 3, 1);
    struct Caso {
        QDateTime servidor;
        QDate data;
        QTime hora;
        std::int64_t segundos;
    };
    const Caso casos[] = {
        {QDateTime(hoje, QTime(0, 10)), ontem, QTime(23, 50), 20 * 60},
        {QDateTime(hoje, QTime(0, 10)), ontem, QTime(0, 5), 5 * 60},  // previous business date, after midnight
        {QDateTime(hoje, QTime(12, 0)), hoje, QTime(11, 50, 1), 599},
        {QDateTime(hoje, QTime(12, 0)), hoje, QTime(11, 49, 59), 601},
        {QDateTime(hoje, QTime(12, 0, 0, 999)), hoje, QTime(11, 59, 59), 1},  // truncated
        {QDateTime(hoje, QTime(12, 0)), hoje, QTime(12, 0, 30), 30},          // absolute
        {QDateTime(hoje, QTime(12, 0)), QDate(2024, 2, 29), QTime(11, 0), 86400 + 3600},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TempoDecorridoPedido(c.servidor, c.data, c.hora), c.segundos) << c.hora.toString().toStdString();
    // An order placed after the server's time is not overdue, however far ahead.
    EXPECT_EQ(TempoDecorridoComSinal(QDateTime(hoje, QTime(12, 0)), hoje, QTime(12, 0, 30)), -30);
    EXPECT_LT(TempoDecorridoComSinal(QDateTime(hoje, QTime(12, 0)), QDate(2099, 1, 1), QTime(8, 0)), 0);

    // With a limit of 600 seconds the header turns from Azul to Vermelha only above the limit, so
    // exactly 600 is still on time; PedidoPassouDoTempo follows the same strict comparison.
    EXPECT_EQ(ImagemCabecalhoPorTempo(599, 600), imagem_cabecalho::Azul);
    EXPECT_EQ(ImagemCabecalhoPorTempo(600, 600), imagem_cabecalho::Azul);
    EXPECT_EQ(ImagemCabecalhoPorTempo(601, 600), imagem_cabecalho::Vermelha);
    EXPECT_FALSE(PedidoPassouDoTempo(600, 600));
    EXPECT_TRUE(PedidoPassouDoTempo(601, 600));
}

}  // namespace
