#include "core/baixa_sql.h"

#include "db/sql_text.h"

#include <QStringList>
#include <stdexcept>

namespace trp::baixa {

using namespace trp::db;

namespace {
QString n(std::int64_t v) { return sql::integer(v); }
}  // namespace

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

QString sqlV1(const Contexto& c, const QDate& data, std::int64_t ven, const QString& lanctos) {
    return QStringLiteral("UPDATE VENDAITEM SET VIT_HRPRODUCAOFIM = ") + sql::time(c.fim) +
           QStringLiteral(" WHERE LOJ_CODIGO = ") + n(c.loja) + QStringLiteral(" AND CAI_DATA = ") + sql::date(data) +
           QStringLiteral(" AND VEN_CONTROLE = ") + n(ven) + QStringLiteral(" AND VIT_NUMLANCTO IN (") +
           listaInteiros(lanctos) + QStringLiteral(")");
}

QString sqlP1(const Contexto& c, std::int64_t ctrl, const QString& lanctos) {
    return QStringLiteral("UPDATE PREVENDAITEM SET PVI_HRPRODUCAOFIM = ") + sql::time(c.fim) +
           QStringLiteral(" WHERE LOJ_CODIGO = ") + n(c.loja) + QStringLiteral(" AND PRV_CONTROLE = ") + n(ctrl) +
           QStringLiteral(" AND PVI_NUMLANCTO IN (") + listaInteiros(lanctos) + QStringLiteral(")");
}

QString sqlQ2(std::int32_t loja, std::int64_t ctrl) {
    return QStringLiteral("SELECT VEN_CONTROLE FROM PREVENDAITEM WHERE LOJ_CODIGO = ") + n(loja) +
           QStringLiteral(" AND PRV_CONTROLE = ") + n(ctrl);
}

}  // namespace trp::baixa
