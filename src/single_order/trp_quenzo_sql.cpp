/*
 * Builds the SQL text of the single-order view's reads of table TRP. Every statement is limited to
 * one store and one station. Each function fills its placeholders with QString::arg, passes every
 * value through the sql:: and chave:: literal helpers, and returns only the text. Callers run the
 * statements and read the columns by name, so a renamed column must change in both places.
 */
#include "single_order/trp_quenzo_sql.h"

#include "core/chave_nula.h"
#include "db/schema_names.h"
#include "db/sql_text.h"

namespace trp::sql_pedido {

using namespace trp::db;

namespace {
// The open situation as an SQL literal, shared by the statements that keep only the rows still to
// produce.
QString aberto() { return sql::text(situacao::Aberto); }
}  // namespace

QString itensPedido(std::int32_t loja, std::int32_t trp, std::int64_t ven, std::int64_t ctrl, const QTime& hora,
                    const QDate& data) {
    QString s = QStringLiteral(
                    "SELECT LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, VEN_CONTROLE, TRP_CTRLVENDA, "
                    "TRP_CODPRODUTO, TRP_DESCRICAO, TRP_QTDE, TRP_UNIDADE, TRP_SITUACAO, TRP_HORA, TRP_COMBINADO, "
                    "TRP_SENHA, TRP_INFADICIONAL, PDV_CODIGO, TRP_VIAGEM, VIT_NUMLANCTO, TRP_OBSDIGITADA, CAI_DATA, "
                    "TRP_PEDIDOBAIXADO, TRP_HRPRODUCAOINI, TRP_HRPRODUCAOFIM, TRP_CTRLVENDA2, VIT_TIPOVENDASITE, "
                    "COALESCE(TRP_COMPOSTO,'N') TRP_COMPOSTO, TRP_TIPOVENDA FROM TRP WHERE LOJ_CODIGO = %1 AND "
                    "TRP_CODIGO = %2 AND CAI_DATA = %3 AND %4 AND %5")
                    .arg(sql::integer(loja), sql::integer(trp), sql::date(data),
                         chave::IgualHora(QStringLiteral("TRP_HRPRODUCAOINI"), hora),
                         chave::Igual(QStringLiteral("VEN_CONTROLE"), ven));
    // TRP_CTRLVENDA is added only when ven is 0 or less. With ven 5, the VEN_CONTROLE condition
    // alone picks the order.
    if (ven <= 0) s += QStringLiteral(" AND ") + chave::Igual(QStringLiteral("TRP_CTRLVENDA"), ctrl);
    return s;
}

QStringList colunasItensPedido() {
    // This list mirrors statement I's SELECT list name for name and in the same order, with
    // TRP_COMPOSTO standing for the COALESCE alias. A column added to one must be added to the
    // other.
    return {QStringLiteral("LOJ_CODIGO"),       QStringLiteral("TRP_CODIGO"),        QStringLiteral("TRP_SEQ"),
            QStringLiteral("TRP_SEQAUX"),       QStringLiteral("VEN_CONTROLE"),      QStringLiteral("TRP_CTRLVENDA"),
            QStringLiteral("TRP_CODPRODUTO"),   QStringLiteral("TRP_DESCRICAO"),     QStringLiteral("TRP_QTDE"),
            QStringLiteral("TRP_UNIDADE"),      QStringLiteral("TRP_SITUACAO"),      QStringLiteral("TRP_HORA"),
            QStringLiteral("TRP_COMBINADO"),    QStringLiteral("TRP_SENHA"),         QStringLiteral("TRP_INFADICIONAL"),
            QStringLiteral("PDV_CODIGO"),       QStringLiteral("TRP_VIAGEM"),        QStringLiteral("VIT_NUMLANCTO"),
            QStringLiteral("TRP_OBSDIGITADA"),  QStringLiteral("CAI_DATA"),          QStringLiteral("TRP_PEDIDOBAIXADO"),
            QStringLiteral("TRP_HRPRODUCAOINI"), QStringLiteral("TRP_HRPRODUCAOFIM"), QStringLiteral("TRP_CTRLVENDA2"),
            QStringLiteral("VIT_TIPOVENDASITE"), QStringLiteral("TRP_COMPOSTO"),     QStringLiteral("TRP_TIPOVENDA")};
}

QString reselecionarPedido(std::int32_t loja, std::int32_t trp, const QTime& hora) {
    // With several arguments, QString::arg fills the placeholders by number, not by their place in
    // the text: %3 gets the start-time condition and %4 the open situation. ORDER BY 6 is the
    // sixth column, MIN_SEQ, so FIRST 1 keeps the group with the lowest sequence.
    return QStringLiteral(
               "SELECT FIRST 1 TRP_HRPRODUCAOINI, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA, TRP_CTRLVENDA2, "
               "MIN(TRP_SEQ) AS MIN_SEQ FROM TRP WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2 AND TRP_SITUACAO = %4 "
               "AND %3 GROUP BY TRP_HRPRODUCAOINI, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA, TRP_CTRLVENDA2 ORDER BY 6")
        .arg(sql::integer(loja), sql::integer(trp), chave::IgualHora(QStringLiteral("TRP_HRPRODUCAOINI"), hora),
             aberto());
}

QString seqSalvo(std::int32_t loja, std::int32_t trp, std::int64_t ven, const QDate& data) {
    // There is no situation or time condition, so every row of the sale on that date comes back,
    // finished or not.
    return QStringLiteral("SELECT TRP_SEQ, TRP_SITUACAO FROM TRP WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2 AND "
                          "CAI_DATA = %3 AND %4")
        .arg(sql::integer(loja), sql::integer(trp), sql::date(data), chave::Igual(QStringLiteral("VEN_CONTROLE"), ven));
}

QString pedidoPendente(std::int32_t loja, std::int32_t trp, const QTime& hora) {
    // ORDER BY 5 points at MIN_SEQ by position, so a column inserted before it in the SELECT list
    // changes the order.
    return QStringLiteral(
               "SELECT FIRST 1 TRP_HRPRODUCAOINI, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA, MIN(TRP_SEQ) AS MIN_SEQ "
               "FROM TRP WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2 AND TRP_SITUACAO = %4 AND %3 "
               "GROUP BY TRP_HRPRODUCAOINI, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA ORDER BY 5")
        .arg(sql::integer(loja), sql::integer(trp), chave::IgualHora(QStringLiteral("TRP_HRPRODUCAOINI"), hora),
             aberto());
}

QString pedidoAbertoMaisAntigo(std::int32_t loja, std::int32_t trp) {
    // Rows are sorted by CAI_DATA, then TRP_HRPRODUCAOINI, then MIN_SEQ. An order from yesterday
    // at 23:00 therefore comes before one from today at 08:00.
    return QStringLiteral(
               "SELECT FIRST 1 TRP_HRPRODUCAOINI, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA, MIN(TRP_SEQ) AS MIN_SEQ "
               "FROM TRP WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2 AND TRP_SITUACAO = %3 "
               "GROUP BY TRP_HRPRODUCAOINI, CAI_DATA, VEN_CONTROLE, TRP_CTRLVENDA ORDER BY 2, 1, 5")
        .arg(sql::integer(loja), sql::integer(trp), aberto());
}

QString linhaAberta(std::int32_t loja, std::int32_t trp) {
    // Only whether a row comes back matters: the reminder timer tests the result for emptiness,
    // and FIRST 1 stops at one row.
    return QStringLiteral("SELECT FIRST 1 TRP_SEQ FROM TRP WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2 AND "
                          "TRP_SITUACAO = %3")
        .arg(sql::integer(loja), sql::integer(trp), aberto());
}

}  // namespace trp::sql_pedido
