/*
 * Builds the statement text that stamps a finish time onto sale and pre-sale items. Every number
 * passes through sql::integer, and the list of item numbers is parsed and rewritten before it
 * enters the SQL. carimbosDoBloco chooses between one sale UPDATE and the pre-sale sequence that
 * also reaches the sale the pre-sale became, through the block variable V.
 */
#include "core/baixa_sql.h"

#include "db/sql_text.h"

#include <QStringList>
#include <stdexcept>

namespace trp::baixa {

using namespace trp::db;

namespace {
QString n(std::int64_t v) { return sql::integer(v); }
// An invalid time writes NULL, clearing the items' finish times.
QString fimDe(const Contexto& c) { return c.fim.isValid() ? sql::time(c.fim) : QStringLiteral("NULL"); }
}  // namespace

// Each comma-separated element is trimmed and converted, so " 12, 13" becomes "12,13"; an empty
// string or an empty element such as "12,,13" throws.
QString listaInteiros(const QString& lista) {
    QStringList valores;
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        bool ok = false;
        const qlonglong v = parte.trimmed().toLongLong(&ok);
        if (!ok)
            throw std::invalid_argument(
                QStringLiteral("Lista de números inválida: \"%1\".").arg(lista).toStdString());
        valores << sql::integer(v);
    }
    return valores.join(QLatin1Char(','));
}

namespace {
// venda is already SQL text, so the same builder takes a literal number or the block variable
// ":V".
QString vendaItens(const Contexto& c, const QDate& data, const QString& venda, const QString& lanctos) {
    return QStringLiteral("UPDATE VENDAITEM SET VIT_HRPRODUCAOFIM = ") + fimDe(c) +
           QStringLiteral(" WHERE LOJ_CODIGO = ") + n(c.loja) + QStringLiteral(" AND CAI_DATA = ") + sql::date(data) +
           QStringLiteral(" AND VEN_CONTROLE = ") + venda + QStringLiteral(" AND VIT_NUMLANCTO IN (") +
           listaInteiros(lanctos) + QStringLiteral(")");
}
}  // namespace

QString sqlV1(const Contexto& c, const QDate& data, std::int64_t ven, const QString& lanctos) {
    return vendaItens(c, data, n(ven), lanctos);
}

QString sqlP1(const Contexto& c, std::int64_t ctrl, const QString& lanctos) {
    return QStringLiteral("UPDATE PREVENDAITEM SET PVI_HRPRODUCAOFIM = ") + fimDe(c) +
           QStringLiteral(" WHERE LOJ_CODIGO = ") + n(c.loja) + QStringLiteral(" AND PRV_CONTROLE = ") + n(ctrl) +
           QStringLiteral(" AND PVI_NUMLANCTO IN (") + listaInteiros(lanctos) + QStringLiteral(")");
}

QStringList carimbosDoBloco(const Contexto& c, const QDate& data, std::int64_t ven, std::int64_t ctrl,
                            const QString& lanctos) {
    // With ven 1 or more the order is already a sale and one statement does; with ven 0 and ctrl
    // 57, for example, the three pre-sale statements follow.
    if (ven >= 1) return {sqlV1(c, data, ven, lanctos) + QLatin1Char(';')};
    // The SELECT reads a VEN_CONTROLE from one pre-sale item that has one into V, and the IF
    // stamps that sale's items only when one was found; each statement ends in ';' for the block.
    return {sqlP1(c, ctrl, lanctos) + QLatin1Char(';'),
            QStringLiteral("SELECT FIRST 1 VEN_CONTROLE FROM PREVENDAITEM WHERE LOJ_CODIGO = ") + n(c.loja) +
                QStringLiteral(" AND PRV_CONTROLE = ") + n(ctrl) + QStringLiteral(" AND VEN_CONTROLE IS NOT NULL INTO :V;"),
            QStringLiteral("IF (V IS NOT NULL) THEN ") + vendaItens(c, data, QStringLiteral(":V"), lanctos) +
                QLatin1Char(';')};
}

}  // namespace trp::baixa
