#include "area/trp_quenzo_mult_sql.h"

#include "core/chave_nula.h"
#include "db/schema_names.h"
#include "db/sql_text.h"

#include <QStringList>

namespace trp::sql_area {

using namespace trp::db;

namespace {
QString n(std::int64_t v) { return sql::integer(v); }

// The sale type caption of statement A.
const QString kTipo = QStringLiteral(
    "CASE T.TRP_TIPOVENDA WHEN '1' THEN 'Balcão              ' WHEN '2' THEN 'Delivery            ' "
    "WHEN '3' THEN 'Mesa                ' WHEN '4' THEN 'Cartão              ' "
    "WHEN '5' THEN 'NF Manual           ' END AS TIPO");

QString juncaoEstacao(const Filtro& f) {
    return f.exigirTipoArea ? QStringLiteral(" INNER JOIN CADTRP CT ON (T.LOJ_CODIGO = CT.LOJ_CODIGO AND "
                                             "T.TRP_CODIGO = CT.TRP_CODIGO)")
                            : QString();
}

// The panel's rows in one situation: equality on the situation index (an OR of the two
// situations would make the server walk the station's history).
QString condicoes(const Filtro& f, const QString& situacaoTRP) {
    QString s = QStringLiteral(" WHERE T.LOJ_CODIGO = ") + n(f.loja) + QStringLiteral(" AND T.TRP_SITUACAO = ") +
                sql::text(situacaoTRP) + QStringLiteral(" AND T.TRP_CODIGO = ") + n(f.trp);
    if (f.pdv && f.outrosPdvs.empty()) s += QStringLiteral(" AND T.PDV_CODIGO = ") + n(*f.pdv);
    if (f.pdv && !f.outrosPdvs.empty()) {
        QStringList pdvs{n(*f.pdv)};
        for (int outro : f.outrosPdvs) pdvs << n(outro);
        s += QStringLiteral(" AND T.PDV_CODIGO IN (") + pdvs.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // The last days bound the read, a range of the situation index's date (of the primary
    // key's on a database prepared before the index had it): never every cancelled row
    // the history holds.
    if (situacaoTRP == situacao::Cancelado && f.canceladosDesde.isValid())
        s += QStringLiteral(" AND T.CAI_DATA >= ") + sql::date(f.canceladosDesde);
    return s;
}

// The station's display mode, checked once on its own row (CADTRP's key is the store
// and station, so it keeps every row or none). Joined into each branch of the sales,
// it cost the server about half a millisecond more to prepare the statement, which
// every panel prepares every second.
QString modoDaEstacao(const Filtro& f) {
    return f.exigirTipoArea ? QStringLiteral(" AND EXISTS (SELECT 1 FROM CADTRP CT WHERE CT.LOJ_CODIGO = ") +
                                  n(f.loja) + QStringLiteral(" AND CT.TRP_CODIGO = ") + n(f.trp) +
                                  QStringLiteral(" AND CT.TRP_TIPO = 'A')")
                            : QString();
}
}  // namespace

QDate CanceladosDesde(const QDate& hoje, bool ocultarVencidos, std::int64_t segundosOcultar) {
    return ocultarVencidos ? hoje.addDays(-(2 + segundosOcultar / 86400)) : hoje.addDays(-1);
}

QString ibqTRPAgrupado(const Filtro& f) {
    const QString grupo = QStringLiteral(
        "T.TRP_HRPRODUCAOINI, T.VEN_CONTROLE, T.CAI_DATA, T.TRP_TIPOVENDA, T.TRP_SITUACAO, T.TRP_CTRLVENDA, "
        "T.TRP_CTRLVENDA2, T.VIT_TIPOVENDASITE");
    QString s = QStringLiteral("SELECT ") + grupo + QStringLiteral(", ") + kTipo + QStringLiteral(" FROM TRP T") +
                juncaoEstacao(f) + QStringLiteral(" WHERE T.LOJ_CODIGO = ") + n(f.loja) +
                QStringLiteral(" AND (T.TRP_SITUACAO = 'A' OR T.TRP_SITUACAO = 'C') AND T.TRP_CODIGO = ") + n(f.trp);
    if (f.exigirTipoArea) s += QStringLiteral(" AND CT.TRP_TIPO = 'A'");
    if (f.pdv) s += QStringLiteral(" AND T.PDV_CODIGO = ") + n(*f.pdv);
    return s + QStringLiteral(" GROUP BY ") + grupo + QStringLiteral(" ORDER BY ") + grupo;
}

namespace {
// The panel's rows joined to V, the orders or sales to read (CAI_DATA, VEN_CONTROLE, PRE,
// and PGE_CODIGO, their active pager), each with the server's clock and a counter
// pre-sale's number.
QString linhasDe(const Filtro& f, const QString& v) {
    return QStringLiteral(
               "SELECT R.CAI_DATA, R.VEN_CONTROLE, R.TRP_CTRLVENDA, R.TRP_CTRLVENDA2, R.TRP_HRPRODUCAOINI, "
               "R.TRP_TIPOVENDA, R.VIT_TIPOVENDASITE, R.TRP_SITUACAO, R.PDV_CODIGO, R.TRP_PEDIDOBAIXADO, "
               "R.TRP_INFADICIONAL, R.TRP_HORA, R.TRP_VIAGEM, R.TRP_QTDE, R.TRP_DESCRICAO, R.TRP_SEQAUX, "
               "R.TRP_COMBINADO, R.TRP_SEQ, R.VIT_NUMLANCTO, COALESCE(R.TRP_COMPOSTO,'N') TRP_COMPOSTO, V.PGE_CODIGO, "
               "CURRENT_DATE AS DATASERV, CURRENT_TIME AS HORASERV, "
               "CASE WHEN R.TRP_TIPOVENDA = 1 AND R.VEN_CONTROLE <= 0 THEN (SELECT "
               "COALESCE(CAST(P.PRV_CTRLALEAT AS VARCHAR(12)), '') FROM PREVENDA P WHERE P.LOJ_CODIGO = ") +
           n(f.loja) + QStringLiteral(" AND P.PRV_CONTROLE = R.TRP_CTRLVENDA) END AS PRV_CTRLALEAT FROM (") + v +
           QStringLiteral(") V INNER JOIN TRP R ON (R.LOJ_CODIGO = ") + n(f.loja);
}

// K's rows with their active pager.
QString comPager(const Filtro& f, const QString& k, const QString& colunasK) {
    return QStringLiteral("SELECT ") + colunasK +
           QStringLiteral(", (SELECT FIRST 1 VP.PGE_CODIGO FROM VENDAPAGER VP WHERE VP.LOJ_CODIGO = ") + n(f.loja) +
           QStringLiteral(" AND VP.CAI_DATA = K.CAI_DATA AND VP.VEN_CONTROLE = K.VEN_CONTROLE AND VP.VPG_SITUACAO = "
                          "'A') AS PGE_CODIGO FROM (") +
           k + QStringLiteral(") K");
}

const QString kPreVenda = QStringLiteral("IIF(COALESCE(T.VEN_CONTROLE, 0) < 1, T.TRP_CTRLVENDA, 0)");
}  // namespace

QString linhasDoPainel(const Filtro& f) {
    // A sale is its date and number; a pre-sale (every pre-sale carries sale 0) is its
    // own control, PRE, so that a busy day's hundreds of produced pre-sales are never
    // read with the open ones.
    if (!f.maisNovos) {
        // The orders with an open or cancelled row, each by its whole key: its rows come
        // through the station's order index (station, start, date, store, sale, control),
        // never through a sale number or a pre-sale control that every day of the history
        // repeats.
        const QString colunas = QStringLiteral("T.CAI_DATA, T.VEN_CONTROLE, ") + kPreVenda +
                                QStringLiteral(" AS PRE, T.TRP_HRPRODUCAOINI AS INI");
        const QString pedidos = QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM TRP T") +
                                condicoes(f, situacao::Aberto) + QStringLiteral(" UNION SELECT ") + colunas +
                                QStringLiteral(" FROM TRP T") + condicoes(f, situacao::Cancelado);
        return linhasDe(f, comPager(f, pedidos, QStringLiteral("K.CAI_DATA, K.VEN_CONTROLE, K.PRE, K.INI"))) +
               QStringLiteral(" AND R.TRP_CODIGO = ") + n(f.trp) +
               QStringLiteral(" AND R.TRP_HRPRODUCAOINI IS NOT DISTINCT FROM V.INI AND R.CAI_DATA = V.CAI_DATA AND "
                              "R.VEN_CONTROLE IS NOT DISTINCT FROM V.VEN_CONTROLE) WHERE (V.PRE = 0 OR "
                              "R.TRP_CTRLVENDA = V.PRE)") +
               modoDaEstacao(f);
    }
    // Assembly mode: the newest sales with an open row, by sale number, and all their rows.
    const QString colunas = QStringLiteral("T.CAI_DATA, T.VEN_CONTROLE, ") + kPreVenda + QStringLiteral(" AS PRE");
    const QString vendas = QStringLiteral("SELECT FIRST ") + n(*f.maisNovos) + QLatin1Char(' ') + colunas +
                           QStringLiteral(" FROM TRP T") + condicoes(f, situacao::Aberto) +
                           QStringLiteral(" GROUP BY T.VEN_CONTROLE, T.CAI_DATA, ") + kPreVenda +
                           QStringLiteral(" ORDER BY T.VEN_CONTROLE DESC, T.CAI_DATA DESC");
    const QString linhas = linhasDe(f, comPager(f, vendas, QStringLiteral("K.CAI_DATA, K.VEN_CONTROLE, K.PRE")));
    // A sale's rows through the sale index, a pre-sale's through its control's.
    return linhas +
           QStringLiteral(" AND R.CAI_DATA = V.CAI_DATA AND R.VEN_CONTROLE IS NOT DISTINCT FROM V.VEN_CONTROLE) "
                          "WHERE V.PRE = 0 AND R.TRP_CODIGO = ") +
           n(f.trp) + modoDaEstacao(f) + QStringLiteral(" UNION ALL ") + linhas +
           QStringLiteral(" AND R.TRP_CODIGO = ") + n(f.trp) +
           QStringLiteral(" AND R.TRP_CTRLVENDA = V.PRE) WHERE V.PRE <> 0 AND R.CAI_DATA = V.CAI_DATA AND "
                          "COALESCE(R.VEN_CONTROLE, 0) < 1") +
           modoDaEstacao(f);
}

QString pdvDoPainel(std::int32_t loja, int pdv) {
    return QStringLiteral("SELECT PDV_DESCRICAO, PDV_BALTRPMONTAGEM FROM CADPDV WHERE LOJ_CODIGO = ") + n(loja) +
           QStringLiteral(" AND PDV_CODIGO = ") + n(pdv);
}

}  // namespace trp::sql_area
