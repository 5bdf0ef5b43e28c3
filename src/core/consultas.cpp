/*
 * Runs small read-only look-ups on the sale tables for the default store and turns each into a
 * text or a yes/no: a sale type's caption or the store's own text for it, the active pager of a
 * sale, and whether a sale is in the state its type expects. Each one reads at most the first row
 * of its statement.
 */
#include "core/consultas.h"

#include "core/funcoes_texto.h"
#include "db/schema_names.h"
#include "db/sql_text.h"

namespace trp {

using namespace db;

QString LegendaTipoVenda(int tipoVenda) {
    switch (tipoVenda) {
    case tipovenda::PreVenda: return QStringLiteral("PRE-VENDA");
    case tipovenda::Balcao: return QStringLiteral("BALCÃO");
    case tipovenda::Delivery: return QStringLiteral("DELIVERY");
    case tipovenda::Mesa: return QStringLiteral("MESA");
    case tipovenda::Cartao: return QStringLiteral("CARTÃO");
    case tipovenda::NFManual: return QStringLiteral("NF MANUAL");
    // Any code outside the six listed gives an empty caption, and DescricaoTipoVenda passes that
    // on when the store has no row.
    default: return QString();
    }
}

// A query that failed has already been reported by Consultar; reading it raises the
// error that abandons the caller's action, as everywhere else.

QString DescricaoTipoVenda(TMD& md, int codigoSite, int tipoVenda) {
    Query q;
    // The store's row is found by the site code alone, and tipoVenda serves only the fallback
    // caption. The read uses the auxiliary transaction.
    md.Consultar(QStringLiteral("SELECT TPV_DESCRICAOPRODUCAO, TPV_NOME FROM CADTIPOVENDA WHERE LOJ_CODIGO = ") +
                     sql::integer(md.iLojaPadrao) + QStringLiteral(" AND TPV_CODIGO = ") + sql::integer(codigoSite),
                 q, transacao::Auxiliar);
    if (q->isEmpty()) return LegendaTipoVenda(tipoVenda);
    const QString producao = q->fieldByName(QStringLiteral("TPV_DESCRICAOPRODUCAO")).asString();
    // A blank production description falls back to TPV_NOME, even when that is blank too.
    if (EstaVazio(producao)) return q->fieldByName(QStringLiteral("TPV_NOME")).asString();
    return producao;
}

bool ObterPager(TMD& md, std::int64_t controleVenda, const QDate& dataCaixa, QString& pager) {
    Query q;
    md.Consultar(QStringLiteral("SELECT PGE_CODIGO FROM VENDAPAGER WHERE LOJ_CODIGO = ") + sql::integer(md.iLojaPadrao) +
                     QStringLiteral(" AND CAI_DATA = ") + sql::date(dataCaixa) + QStringLiteral(" AND VEN_CONTROLE = ") +
                     sql::integer(controleVenda) + QStringLiteral(" AND VPG_SITUACAO = 'A'"),
                 q, transacao::Principal);
    if (q->isEmpty()) {
        // With no active pager, any text the caller passed in is cleared.
        pager.clear();
        return false;
    }
    // With several active pagers, the first row returned is used, since the statement sets no
    // order.
    pager = q->fieldByName(QStringLiteral("PGE_CODIGO")).asString();
    return true;
}

bool VerificarSituacaoVenda(TMD& md, std::int64_t controleVenda, int tipoVenda, const QDate& dataCaixa) {
    QString letra;
    switch (tipoVenda) {
    case tipovenda::Balcao: letra = QStringLiteral("A"); break;
    case tipovenda::Delivery:
    case tipovenda::Cartao: letra = QStringLiteral("T"); break;
    case tipovenda::Mesa: letra = QStringLiteral("F"); break;
    // Types without a letter (pre-sale, manual invoice, unknown codes) compare VEN_SITUACAO with
    // an empty text.
    default: break;
    }
    Query q;
    md.Consultar(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = ") + sql::integer(md.iLojaPadrao) +
                     QStringLiteral(" AND CAI_DATA = ") + sql::date(dataCaixa) + QStringLiteral(" AND VEN_CONTROLE = ") +
                     sql::integer(controleVenda) + QStringLiteral(" AND VEN_SITUACAO = ") + sql::text(letra),
                 q, transacao::Principal);
    // A table sale is still open while it is not closed ("F"), also when it does not exist.
    if (tipoVenda == tipovenda::Mesa) return q->fieldByName(QStringLiteral("VEN_SITUACAO")).isNull();
    // For counter, delivery and card, this is true only when the sale exists in that state.
    return !q->isEmpty();
}

}  // namespace trp
