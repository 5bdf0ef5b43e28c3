#include "all_items/trp_quenzo_todos_sql.h"

#include "db/schema_names.h"
#include "db/sql_text.h"

#include <QDateTime>

namespace trp::sql_todos {

namespace {
constexpr std::int64_t kSegundosDia = 24 * 60 * 60;

QString daEstacao(std::int32_t loja, std::int32_t trp) {
    return QStringLiteral(" WHERE LOJ_CODIGO = ") + db::sql::integer(loja) + QStringLiteral(" AND TRP_CODIGO = ") +
           db::sql::integer(trp);
}
}  // namespace

QString itensEstacao(std::int32_t loja, std::int32_t trp, const QDate& canceladosDesde) {
    const QString linhas = QStringLiteral(
        "SELECT LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, VEN_CONTROLE, TRP_TIPOVENDA, TRP_CTRLVENDA, "
        "TRP_CODPRODUTO, TRP_DESCRICAO, TRP_QTDE, TRP_UNIDADE, TRP_SITUACAO, TRP_HORA, TRP_COMBINADO, "
        "TRP_SENHA, TRP_INFADICIONAL, PDV_CODIGO, TRP_VIAGEM, VIT_NUMLANCTO, TRP_OBSDIGITADA, CAI_DATA, "
        "TRP_PEDIDOBAIXADO, TRP_HRPRODUCAOINI, TRP_HRPRODUCAOFIM, TRP_CTRLVENDA2, VIT_TIPOVENDASITE, "
        "COALESCE(TRP_COMPOSTO, 'N') AS TRP_COMPOSTO, CURRENT_DATE AS DATASERV, CURRENT_TIME AS HORASERV FROM TRP") +
        daEstacao(loja, trp) +
                           QStringLiteral(" AND TRP_SITUACAO = ");
    // The cancelled rows of the business dates still in production, a range of the
    // situation index's date (without it, of the primary key's): never every row a till
    // ever cancelled.
    return linhas + db::sql::text(db::situacao::Aberto) + QStringLiteral(" UNION ALL ") + linhas +
           db::sql::text(db::situacao::Cancelado) + QStringLiteral(" AND CAI_DATA >= ") + db::sql::date(canceladosDesde);
}

QDate CanceladosDesde(const QDate& hoje) { return hoje.addDays(-1); }

LimiteOcultar CalcularLimiteOcultar(const QDateTime& servidor, std::int64_t segundos) {
    LimiteOcultar l;
    l.hoje = servidor.date();
    const QTime t = servidor.time();
    l.agora = QTime(t.hour(), t.minute(), t.second());
    const std::int64_t agora = l.agora.msecsSinceStartOfDay() / 1000;
    const std::int64_t resto = ((agora - segundos) % kSegundosDia + kSegundosDia) % kSegundosDia;
    l.limite = QTime(0, 0).addSecs(static_cast<int>(resto));
    l.virada = segundos > agora;
    return l;
}

bool Vencida(const LimiteOcultar& l, const QDate& data, const QTime& hora) {
    if (!hora.isValid() || hora > l.limite) return false;
    // Past midnight the limit is in the previous evening: only rows of an earlier
    // business date are that old. A row of today with a later time was written after
    // the clock was read, and is seconds old.
    return !l.virada || (hora > l.agora && data < l.hoje);
}

QString consultarPedido(std::int32_t loja, std::int32_t trp, int tipoVenda, bool papaFila, std::int64_t numero) {
    QString sql = QStringLiteral("SELECT FIRST 1 VEN_CONTROLE, TRP_CTRLVENDA, CAI_DATA, TRP_HRPRODUCAOINI FROM TRP") +
                  daEstacao(loja, trp) +
                  QStringLiteral(" AND TRP_SITUACAO = ") + db::sql::text(db::situacao::Aberto) + QStringLiteral(" AND ");
    if (papaFila)
        sql += QStringLiteral("TRP_TIPOVENDA = 1 AND VEN_CONTROLE = 0 AND ");
    else
        sql += QStringLiteral("TRP_TIPOVENDA = ") + db::sql::integer(tipoVenda) + QStringLiteral(" AND ");
    // The number the grid shows: a table's or a card's own number for those sale types.
    // Order numbers start again every business date and pre-sales share the sales'
    // numbers: today's order is the one meant, and a sale rather than a pre-sale.
    const bool mesaOuCartao = !papaFila && (tipoVenda == db::tipovenda::Mesa || tipoVenda == db::tipovenda::Cartao);
    return sql + (mesaOuCartao ? QStringLiteral("TRP_CTRLVENDA2 = ") : QStringLiteral("TRP_CTRLVENDA = ")) +
           db::sql::integer(numero) +
           QStringLiteral(" ORDER BY CAI_DATA DESC, VEN_CONTROLE DESC");
}

}  // namespace trp::sql_todos
