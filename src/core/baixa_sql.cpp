#include "core/baixa_sql.h"

#include "core/chave_nula.h"
#include "db/schema_names.h"
#include "db/sql_text.h"

#include <QStringList>
#include <stdexcept>

namespace trp::baixa {

using namespace trp::db;

namespace {
QString n(std::int64_t v) { return sql::integer(v); }
QString letra(const QString& situacaoTRP) { return sql::text(situacaoTRP); }
}  // namespace

QString condicaoSituacao(SituacoesAbertas situacoes) {
    if (situacoes == SituacoesAbertas::Aberto) return QStringLiteral("T.TRP_SITUACAO = ") + letra(situacao::Aberto);
    return QStringLiteral("(T.TRP_SITUACAO = ") + letra(situacao::Aberto) + QStringLiteral(" OR T.TRP_SITUACAO = ") +
           letra(situacao::Cancelado) + QLatin1Char(')');
}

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

QString sqlT1(const Contexto& c, std::int64_t ven, const QDate& data, const QString& seqs) {
    return QStringLiteral("UPDATE TRP SET TRP_SITUACAO = ") + letra(situacao::Baixado) +
           QStringLiteral(", TRP_HRPRODUCAOFIM = ") + sql::time(c.fim) +
           QStringLiteral(" WHERE LOJ_CODIGO = ") + n(c.loja) + QStringLiteral(" AND TRP_CODIGO = ") + n(c.trp) +
           QStringLiteral(" AND ") + chave::Igual(QStringLiteral("VEN_CONTROLE"), ven) +
           QStringLiteral(" AND CAI_DATA = ") + sql::date(data) + QStringLiteral(" AND TRP_SEQ IN (") +
           listaInteiros(seqs) + QStringLiteral(")");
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

QString sqlQ1(std::int32_t loja, std::int64_t ctrl, const QString& lanctos) {
    return QStringLiteral("SELECT VEN_CONTROLE, VIT_NUMLANCTO FROM PREVENDAITEM WHERE LOJ_CODIGO = ") + n(loja) +
           QStringLiteral(" AND PRV_CONTROLE = ") + n(ctrl) + QStringLiteral(" AND VIT_NUMLANCTO IN (") +
           listaInteiros(lanctos) + QStringLiteral(")");
}

QString sqlV2(const Contexto& c, const QDate& data, std::int64_t ven, SituacoesAbertas situacoes,
              std::optional<std::int64_t> venDasLinhas) {
    return QStringLiteral("UPDATE VENDAITEM VI SET VIT_HRPRODUCAOFIM = ") + sql::time(c.fim) +
           QStringLiteral(" WHERE LOJ_CODIGO = ") + n(c.loja) + QStringLiteral(" AND CAI_DATA = ") + sql::date(data) +
           QStringLiteral(" AND VEN_CONTROLE = ") + n(ven) +
           QStringLiteral(" AND VIT_NUMLANCTO IN ( SELECT T.VIT_NUMLANCTO FROM TRP T WHERE T.LOJ_CODIGO = "
                          "VI.LOJ_CODIGO AND T.TRP_CODIGO = ") +
           n(c.trp) +
           QStringLiteral(" AND T.CAI_DATA = VI.CAI_DATA AND T.VEN_CONTROLE = ") +
           (venDasLinhas ? n(*venDasLinhas) : QStringLiteral("VI.VEN_CONTROLE")) + QStringLiteral(" AND ") +
           condicaoSituacao(situacoes) + QStringLiteral(" )");
}

QString sqlP2(const Contexto& c, std::int64_t ctrl, SituacoesAbertas situacoes) {
    return QStringLiteral("UPDATE PREVENDAITEM PVI SET PVI_HRPRODUCAOFIM = ") + sql::time(c.fim) +
           QStringLiteral(" WHERE LOJ_CODIGO = ") + n(c.loja) + QStringLiteral(" AND PRV_CONTROLE = ") + n(ctrl) +
           QStringLiteral(" AND PVI_NUMLANCTO IN ( SELECT T.VIT_NUMLANCTO FROM TRP T WHERE T.LOJ_CODIGO = "
                          "PVI.LOJ_CODIGO AND T.TRP_CODIGO = ") +
           n(c.trp) + QStringLiteral(" AND T.TRP_CTRLVENDA = PVI.PRV_CONTROLE AND ") + condicaoSituacao(situacoes) +
           QStringLiteral(" )");
}

QString sqlQ2(std::int32_t loja, std::int64_t ctrl) {
    return QStringLiteral("SELECT VEN_CONTROLE FROM PREVENDAITEM WHERE LOJ_CODIGO = ") + n(loja) +
           QStringLiteral(" AND PRV_CONTROLE = ") + n(ctrl);
}

QString sqlT2(const Contexto& c, std::int64_t ven, std::int64_t ctrl, const QDate& data, const QTime& ini,
              SituacoesAbertas situacoes) {
    const QString venda = ven >= 1 ? QStringLiteral("T.VEN_CONTROLE = ") + n(ven)
                                   : chave::Igual(QStringLiteral("T.TRP_CTRLVENDA"), ctrl);
    return QStringLiteral("UPDATE TRP T SET T.TRP_SITUACAO = ") + letra(situacao::Baixado) +
           QStringLiteral(", T.TRP_HRPRODUCAOFIM = ") + sql::time(c.fim) +
           QStringLiteral(" WHERE T.LOJ_CODIGO = ") + n(c.loja) + QStringLiteral(" AND T.TRP_CODIGO = ") + n(c.trp) +
           QStringLiteral(" AND ") + venda + QStringLiteral(" AND T.CAI_DATA = ") + sql::date(data) +
           QStringLiteral(" AND ") + chave::IgualHora(QStringLiteral("T.TRP_HRPRODUCAOINI"), ini) +
           QStringLiteral(" AND ") + condicaoSituacao(situacoes);
}

QString sqlT3(const Contexto& c, std::int64_t ven, std::int64_t ctrl) {
    return QStringLiteral("UPDATE TRP SET TRP_SITUACAO = ") + letra(situacao::Baixado) +
           QStringLiteral(", TRP_HRPRODUCAOFIM = ") + sql::time(c.fim) +
           QStringLiteral(" WHERE LOJ_CODIGO = ") + n(c.loja) + QStringLiteral(" AND TRP_CODIGO = ") + n(c.trp) +
           QStringLiteral(" AND VEN_CONTROLE = ") + n(ven) + QStringLiteral(" AND TRP_CTRLVENDA = ") + n(ctrl) +
           QStringLiteral(" AND (TRP_SITUACAO = ") + letra(situacao::Aberto) + QStringLiteral(" OR TRP_SITUACAO = ") +
           letra(situacao::Cancelado) + QLatin1Char(')');
}

}  // namespace trp::baixa
