#include "core/chave_nula.h"

#include "core/regras_pedido.h"
#include "db/sql_text.h"

namespace trp::chave {

QTime Hora(const db::Value& valor) { return valor.isNull() ? kHoraZero : Hora(valor.asTime()); }

QTime Hora(const QTime& hora) { return hora.isValid() ? hora : kHoraZero; }

// A non-zero value never matches a NULL, so only the zero value needs COALESCE: the
// other comparisons keep the indexes on the column.
QString Igual(const QString& coluna, std::int64_t valor) {
    if (valor != 0) return coluna + QStringLiteral(" = ") + db::sql::integer(valor);
    return QStringLiteral("COALESCE(%1, 0) = 0").arg(coluna);
}

QString IgualHora(const QString& coluna, const QTime& hora) {
    const QTime h = Hora(hora);
    if (h != kHoraZero) return coluna + QStringLiteral(" = ") + db::sql::time(h);
    return QStringLiteral("COALESCE(%1, %2) = %2").arg(coluna, db::sql::time(kHoraZero));
}

}  // namespace trp::chave
