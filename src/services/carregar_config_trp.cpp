// TMD::CarregarConfigTRP: the station's CADTRP row and the store's CONFIGGERAL
// settings, in either of the table's two layouts.

#include "services/config_geral.h"
#include "services/tmd.h"
#include "db/sql_text.h"

#include <QStringList>

namespace trp {

namespace {
// A yes in any letter case: "s" and "S" are on. There is no trimming, so "S " is off.
bool simMaiusculo(const db::Value& v) { return v.asString().toUpper() == QLatin1String("S"); }
// Only an upper-case "S" is on; "s" is off.
bool simExato(const db::Value& v) { return v.asString() == QLatin1String("S"); }

// Only these names can appear in LerConfigGeral's result, so each key in flags below and
// CFG_BALINFLEGENDA must be listed here.
const QStringList kChavesLoja = {
    QStringLiteral("CFG_BALTRPPORLANCTO"), QStringLiteral("CFG_DELTRPPORLANCTO"),
    QStringLiteral("CFG_MESTRPPORLANCTO"), QStringLiteral("CFG_CARTRPPORLANCTO"),
    QStringLiteral("CFG_TIPOVENDAABERTURA"), QStringLiteral("CFG_BALINFLEGENDA"),
    QStringLiteral("CFG_TIPOVENDAPDV"),
};
}  // namespace

void TMD::CarregarConfigTRP() {
    const QString loja = db::sql::integer(iLojaPadrao);
    Query q;
    Consultar(QStringLiteral(
                  "SELECT COALESCE(TRP_TIPO,'P') AS TRP_TIPO, TRP_QTDEAREA, TRP_MUDARCOR, TRP_MUDARCORTEMPO, "
                  "TRP_OCULTARPEDIDO, TRP_OCULTARPEDIDOTEMPO, TRP_REGTEMPOPRODUCAO, TRP_PERMITIRBAIXA, "
                  "PDV_CODIGOAREA1, PDV_CODIGOAREA2, PDV_CODIGOAREA3, PDV_CODIGOAREA4, "
                  "TRP_ENVIARPEDIDOPAINELSENHA, PNL_CODIGO FROM CADTRP WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2")
                  .arg(loja, db::sql::integer(iTRP_CODIGO)),
              q, transacao::Principal);
    // No CADTRP row for this store and station: the type becomes "P" and four flags go off. The
    // area count, the times, the area codes, the panel code and bTRP_ENVIARPEDIDOPAINELSENHA keep
    // the values they had.
    if (q->isEmpty()) {
        sTRP_TIPO = QStringLiteral("P");
        bTRP_MUDARCOR = bTRP_OCULTARPEDIDO = bTRP_PERMITIRBAIXA = bTRP_REGTEMPOPRODUCAO = false;
    } else {
        auto f = [&](const char* nome) -> const db::Value& { return q->fieldByName(QLatin1String(nome)); };
        sTRP_TIPO = f("TRP_TIPO").asString().toUpper();
        iTRP_QTDEAREA = static_cast<std::int16_t>(f("TRP_QTDEAREA").asInteger());
        bTRP_MUDARCOR = simMaiusculo(f("TRP_MUDARCOR"));
        iTRP_MUDARCORTEMPO = static_cast<std::int16_t>(f("TRP_MUDARCORTEMPO").asInteger());
        bTRP_OCULTARPEDIDO = simMaiusculo(f("TRP_OCULTARPEDIDO"));
        iTRP_OCULTARPEDIDOTEMPO = static_cast<std::int16_t>(f("TRP_OCULTARPEDIDOTEMPO").asInteger());
        bTRP_REGTEMPOPRODUCAO = simMaiusculo(f("TRP_REGTEMPOPRODUCAO"));
        bTRP_PERMITIRBAIXA = simExato(f("TRP_PERMITIRBAIXA"));
        // Slot 0 of the five-slot array stays unused: PDV_CODIGOAREA3 goes to aPDV_CODIGOAREA[3].
        for (int i = 1; i <= 4; ++i)
            aPDV_CODIGOAREA[static_cast<size_t>(i)] = static_cast<std::int16_t>(
                q->fieldByName(QStringLiteral("PDV_CODIGOAREA%1").arg(i)).asInteger());
        bTRP_ENVIARPEDIDOPAINELSENHA = simExato(f("TRP_ENVIARPEDIDOPAINELSENHA"));
        iPNL_CODIGO = static_cast<std::int32_t>(f("PNL_CODIGO").asInteger());
    }
    // Set after both branches: a missing row gives "P" and so true. The type was upper-cased, so a
    // stored "p" counts as well.
    bPedidoIndividual = sTRP_TIPO == QLatin1String("P");

    // The store's settings: a store without them has every one off; in the layout of
    // one row per setting, a setting without its row keeps the value it had.
    const auto daLoja = LerConfigGeral(*this, kChavesLoja, transacao::Principal);
    // The store has no CONFIGGERAL row: every setting is off and the legend is empty.
    if (!daLoja) {
        bCFG_BALTRPPORLANCTO = bCFG_DELTRPPORLANCTO = bCFG_MESTRPPORLANCTO = bCFG_CARTRPPORLANCTO = false;
        bCFG_TIPOVENDAABERTURA = bCFG_TIPOVENDAPDV = false;
        sCFG_BALINFLEGENDA.clear();
        return;
    }
    // Each name is paired with a reference to the TMD field it sets, so the loop writes the
    // members directly.
    const struct {
        const char* chave;
        bool& campo;
    } flags[] = {{"CFG_BALTRPPORLANCTO", bCFG_BALTRPPORLANCTO}, {"CFG_DELTRPPORLANCTO", bCFG_DELTRPPORLANCTO},
                 {"CFG_MESTRPPORLANCTO", bCFG_MESTRPPORLANCTO}, {"CFG_CARTRPPORLANCTO", bCFG_CARTRPPORLANCTO},
                 {"CFG_TIPOVENDAABERTURA", bCFG_TIPOVENDAABERTURA}, {"CFG_TIPOVENDAPDV", bCFG_TIPOVENDAPDV}};
    // In the one-row layout every asked column is in the result, so every flag is set. In the
    // one-row-per-setting layout a setting without a row leaves its field unchanged.
    for (const auto& f : flags)
        if (daLoja->contains(QLatin1String(f.chave))) f.campo = ConfigLigada(*daLoja, QLatin1String(f.chave));
    const QString legenda = QStringLiteral("CFG_BALINFLEGENDA");
    // The legend is kept upper-cased; when its key is missing, the previous legend stays.
    if (daLoja->contains(legenda)) sCFG_BALINFLEGENDA = ConfigTexto(*daLoja, legenda).toUpper();
}

}  // namespace trp
