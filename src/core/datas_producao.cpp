/*
 * Builds the SQL text of the production-date query; no statement runs here.
 */
#include "core/datas_producao.h"

#include "db/schema_names.h"
#include "db/sql_text.h"

namespace trp {

QString SQLDia(const QDate& hoje) {
    return QStringLiteral("CAST(") + (hoje.isValid() ? db::sql::date(hoje) : QStringLiteral("CURRENT_DATE")) +
           QStringLiteral(" AS DATE)");
}

// Two SELECTs of yesterday's rows, open and then held, are joined by UNION to a one-row SELECT of
// today. UNION drops duplicates, so yesterday appears once even when both kinds exist: at most two
// rows.
QString SQLDatasEmProducao(std::int32_t loja, std::int32_t trp, const QDate& hoje) {
    QString s;
    for (const QString& sit : {db::situacao::Aberto, db::situacao::EmEspera})
        s += QStringLiteral("SELECT X.CAI_DATA FROM TRP X WHERE X.LOJ_CODIGO = ") + db::sql::integer(loja) +
             QStringLiteral(" AND X.TRP_CODIGO = ") + db::sql::integer(trp) + QStringLiteral(" AND X.TRP_SITUACAO = ") +
             db::sql::text(sit) + QStringLiteral(" AND X.CAI_DATA + 0 = ") + SQLDia(hoje) +
             QStringLiteral(" - 1 UNION ");
    return s + QStringLiteral("SELECT ") + SQLDia(hoje) + QStringLiteral(" FROM RDB$DATABASE");
}

}  // namespace trp
