/*
 * Reads the chosen settings of the default store from CONFIGGERAL, in whichever of its two layouts
 * the table has, as a name-to-value hash. A first query, always in the Auxiliar transaction,
 * counts the store's rows to pick the layout. The values are then read in the transaction the
 * caller names.
 */
#include "services/config_geral.h"

#include "db/sql_text.h"
#include "services/tmd.h"

namespace trp {

std::optional<ConfigGeral> LerConfigGeral(TMD& md, const QStringList& chaves, std::uint8_t componenteTransacao) {
    const QString loja = db::sql::integer(md.iLojaPadrao);
    Query q;
    md.Consultar(QStringLiteral("SELECT LOJ_CODIGO FROM CONFIGGERAL WHERE LOJ_CODIGO = ") + loja, q,
                 transacao::Auxiliar);
    // Zero or one row means one column per setting; seven rows means one row per setting. Zero
    // rows then ends in nullopt, since the next query returns nothing.
    const bool umaLinha = q->recordCount() < 2;
    q.reset();

    ConfigGeral config;
    if (umaLinha) {
        md.Consultar(QStringLiteral("SELECT ") + chaves.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM CONFIGGERAL WHERE LOJ_CODIGO = ") + loja,
                     q, componenteTransacao);
        if (q->isEmpty()) return std::nullopt;
        // Every asked column is stored, so in this layout each key is present.
        for (const QString& chave : chaves) config.insert(chave, q->fieldByName(chave));
        return config;
    }
    QStringList nomes;
    // Each name becomes a quoted SQL text literal in the IN list.
    for (const QString& chave : chaves) nomes << db::sql::text(chave);
    md.Consultar(QStringLiteral("SELECT CFG_HABILITACAO, CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = ") + loja +
                     QStringLiteral(" AND CFG_HABILITACAO IN (") + nomes.join(QLatin1Char(',')) + QLatin1Char(')'),
                 q, componenteTransacao);
    if (q->isEmpty()) return std::nullopt;
    for (q->first(); !q->eof(); q->next()) {
        // Names are compared trimmed and upper-cased, so " cfg_x" matches CFG_X; rows naming a
        // setting that was not asked for are dropped.
        const QString nome = q->fieldByName(QStringLiteral("CFG_HABILITACAO")).asString().trimmed().toUpper();
        if (chaves.contains(nome)) config.insert(nome, q->fieldByName(QStringLiteral("CFG_VALOR")));
    }
    return config;
}

bool ConfigLigada(const ConfigGeral& config, const QString& chave) {
    const auto it = config.constFind(chave);
    return it != config.constEnd() && it->asString().trimmed().toUpper() == QLatin1String("S");
}

QString ConfigTexto(const ConfigGeral& config, const QString& chave) {
    const auto it = config.constFind(chave);
    return it == config.constEnd() ? QString() : it->asString();
}

}  // namespace trp
