// The completion statements as text: the values in their places, the order key of the
// lock (a sale by its number, a pre-sale by its control, a missing start time as the
// till leaves it), and lists that cannot carry anything but integers.

#include "core/baixa_sql.h"
#include "core/escrita_producao.h"

#include <gtest/gtest.h>

using namespace trp::baixa;

namespace {

const Contexto kContexto{3, 7, QTime(14, 5, 9)};
const QDate kData(2015, 9, 9);

std::string str(const QString& s) { return s.toStdString(); }

TEST(BaixaSql, StatementsWithTheirValues) {
    struct Caso {
        QString obtido;
        const char* esperado;
    };
    const Caso casos[] = {
        {sqlV1(kContexto, kData, 120, QStringLiteral("5")),
         "UPDATE VENDAITEM SET VIT_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 3 AND CAI_DATA = '2015/09/09' AND "
         "VEN_CONTROLE = 120 AND VIT_NUMLANCTO IN (5)"},
        {sqlP1(kContexto, 44, QStringLiteral("5,6")),
         "UPDATE PREVENDAITEM SET PVI_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 3 AND PRV_CONTROLE = 44 AND "
         "PVI_NUMLANCTO IN (5,6)"},
        // A pre-sale's items, then those of the sale it became.
        {carimbosDoBloco(kContexto, kData, 0, 44, QStringLiteral("5")).join(QLatin1Char(' ')),
         "UPDATE PREVENDAITEM SET PVI_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 3 AND PRV_CONTROLE = 44 AND "
         "PVI_NUMLANCTO IN (5); SELECT FIRST 1 VEN_CONTROLE FROM PREVENDAITEM WHERE LOJ_CODIGO = 3 AND PRV_CONTROLE = 44 "
         "AND VEN_CONTROLE IS NOT NULL INTO :V; IF (V IS NOT NULL) THEN UPDATE VENDAITEM SET VIT_HRPRODUCAOFIM = "
         "'14:05:09' WHERE LOJ_CODIGO = 3 AND CAI_DATA = '2015/09/09' AND VEN_CONTROLE = :V AND VIT_NUMLANCTO IN (5);"},
        // A sale's order is keyed by its sale control, a pre-sale's by its control.
        {trp::escrita::sqlTravarPedido(3, 7, {kData, 120, 120, QTime(10, 0)}).section(QStringLiteral(" FROM TRP "), -1),
         "WHERE LOJ_CODIGO = 3 AND TRP_CODIGO = 7 AND CAI_DATA = '2015/09/09' AND VEN_CONTROLE = 120 AND "
         "TRP_HRPRODUCAOINI = '10:00:00' ORDER BY TRP_SEQ, TRP_SEQAUX WITH LOCK"},
        {trp::escrita::sqlTravarPedido(3, 7, {kData, 0, 44, QTime(0, 0)})
             .section(QStringLiteral(" FROM TRP "), -1)
             .section(QStringLiteral(" AND "), 3),
         "TRP_CTRLVENDA = 44 AND COALESCE(TRP_HRPRODUCAOINI, '00:00:00') = '00:00:00' ORDER BY TRP_SEQ, "
         "TRP_SEQAUX WITH LOCK"},
    };
    for (const Caso& c : casos) EXPECT_EQ(str(c.obtido), c.esperado);
}

TEST(BaixaSql, ListsCarryOnlyIntegers) {
    EXPECT_EQ(listaInteiros(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(listaInteiros(QStringLiteral("12,13, 14")), QStringLiteral("12,13,14"));
    EXPECT_EQ(listaInteiros(QStringLiteral("-1,0")), QStringLiteral("-1,0"));
    for (const char* ruim : {"", "12,", "1,x", "1) OR (1=1", "5;DELETE FROM TRP"})
        EXPECT_THROW(listaInteiros(QString::fromLatin1(ruim)), std::invalid_argument) << ruim;
    EXPECT_THROW(sqlV1(kContexto, kData, 1, QStringLiteral("1) OR (1=1")), std::invalid_argument);
}

}  // namespace
