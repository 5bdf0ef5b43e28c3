// The completion statements as text: the values in their places, the order key of T2,
// the open situations, and lists that cannot carry anything but integers.

#include "core/baixa_sql.h"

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
        {sqlT1(kContexto, 120, kData, QStringLiteral("12,13,14")),
         "UPDATE TRP SET TRP_SITUACAO = 'F', TRP_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 3 AND TRP_CODIGO = 7 "
         "AND VEN_CONTROLE = 120 AND CAI_DATA = '2015/09/09' AND TRP_SEQ IN (12,13,14)"},
        {sqlV1(kContexto, kData, 120, QStringLiteral("5")),
         "UPDATE VENDAITEM SET VIT_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 3 AND CAI_DATA = '2015/09/09' AND "
         "VEN_CONTROLE = 120 AND VIT_NUMLANCTO IN (5)"},
        {sqlP1(kContexto, 44, QStringLiteral("5,6")),
         "UPDATE PREVENDAITEM SET PVI_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 3 AND PRV_CONTROLE = 44 AND "
         "PVI_NUMLANCTO IN (5,6)"},
        {sqlQ1(3, 44, QStringLiteral("5,6")),
         "SELECT VEN_CONTROLE, VIT_NUMLANCTO FROM PREVENDAITEM WHERE LOJ_CODIGO = 3 AND PRV_CONTROLE = 44 AND "
         "VIT_NUMLANCTO IN (5,6)"},
        {sqlV2(kContexto, kData, 120, SituacoesAbertas::Aberto),
         "UPDATE VENDAITEM VI SET VIT_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 3 AND CAI_DATA = '2015/09/09' AND "
         "VEN_CONTROLE = 120 AND VIT_NUMLANCTO IN ( SELECT T.VIT_NUMLANCTO FROM TRP T WHERE T.LOJ_CODIGO = "
         "VI.LOJ_CODIGO AND T.TRP_CODIGO = 7 AND T.CAI_DATA = VI.CAI_DATA AND T.VEN_CONTROLE = VI.VEN_CONTROLE AND "
         "T.TRP_SITUACAO = 'A' )"},
        {sqlP2(kContexto, 44, SituacoesAbertas::AbertoOuCancelado),
         "UPDATE PREVENDAITEM PVI SET PVI_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 3 AND PRV_CONTROLE = 44 AND "
         "PVI_NUMLANCTO IN ( SELECT T.VIT_NUMLANCTO FROM TRP T WHERE T.LOJ_CODIGO = PVI.LOJ_CODIGO AND T.TRP_CODIGO "
         "= 7 AND T.TRP_CTRLVENDA = PVI.PRV_CONTROLE AND (T.TRP_SITUACAO = 'A' OR T.TRP_SITUACAO = 'C') )"},
        {sqlQ2(3, 44), "SELECT VEN_CONTROLE FROM PREVENDAITEM WHERE LOJ_CODIGO = 3 AND PRV_CONTROLE = 44"},
        // A sale's order is keyed by its sale control, a pre-sale's by its control.
        {sqlT2(kContexto, 1, 1, kData, QTime(10, 0, 0), SituacoesAbertas::Aberto),
         "UPDATE TRP T SET T.TRP_SITUACAO = 'F', T.TRP_HRPRODUCAOFIM = '14:05:09' WHERE T.LOJ_CODIGO = 3 AND "
         "T.TRP_CODIGO = 7 AND T.VEN_CONTROLE = 1 AND T.CAI_DATA = '2015/09/09' AND T.TRP_HRPRODUCAOINI = '10:00:00' "
         "AND T.TRP_SITUACAO = 'A'"},
        {sqlT2(kContexto, 0, 44, kData, QTime(10, 0, 0), SituacoesAbertas::AbertoOuCancelado),
         "UPDATE TRP T SET T.TRP_SITUACAO = 'F', T.TRP_HRPRODUCAOFIM = '14:05:09' WHERE T.LOJ_CODIGO = 3 AND "
         "T.TRP_CODIGO = 7 AND T.TRP_CTRLVENDA = 44 AND T.CAI_DATA = '2015/09/09' AND T.TRP_HRPRODUCAOINI = "
         "'10:00:00' AND (T.TRP_SITUACAO = 'A' OR T.TRP_SITUACAO = 'C')"},
        {sqlT2(kContexto, -1, 44, kData, QTime(10, 0, 0), SituacoesAbertas::Aberto).section(QStringLiteral(" AND "), 2, 2),
         "T.TRP_CTRLVENDA = 44"},
        {sqlT3(kContexto, 120, 120),
         "UPDATE TRP SET TRP_SITUACAO = 'F', TRP_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 3 AND TRP_CODIGO = 7 "
         "AND VEN_CONTROLE = 120 AND TRP_CTRLVENDA = 120 AND (TRP_SITUACAO = 'A' OR TRP_SITUACAO = 'C')"},
    };
    for (const Caso& c : casos) EXPECT_EQ(str(c.obtido), c.esperado);
}

TEST(BaixaSql, ListsCarryOnlyIntegers) {
    EXPECT_EQ(listaInteiros(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(listaInteiros(QStringLiteral("12,13, 14")), QStringLiteral("12,13,14"));
    EXPECT_EQ(listaInteiros(QStringLiteral("-1,0")), QStringLiteral("-1,0"));
    for (const char* ruim : {"", "12,", "1,x", "1) OR (1=1", "5;DELETE FROM TRP"})
        EXPECT_THROW(listaInteiros(QString::fromLatin1(ruim)), std::invalid_argument) << ruim;
    EXPECT_THROW(sqlT1(kContexto, 1, kData, QStringLiteral("1) OR (1=1")), std::invalid_argument);
}

}  // namespace
