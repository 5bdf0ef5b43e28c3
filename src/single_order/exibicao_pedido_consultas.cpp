// The single-order view's header layout from the store's settings.

#include "single_order/exibicao_pedido_consultas.h"

#include "services/config_geral.h"

namespace trp {

namespace {
const QString kBalPegarInf = QStringLiteral("CFG_BALPEGARINF");
const QString kDelPegarInf = QStringLiteral("CFG_DELPEGARINF");
const QString kCtrlImprUnico = QStringLiteral("CFG_CTRLIMPRUNICOBALCAODELIVERY");
}  // namespace

// Reads the three flags on the auxiliary transaction, and passes through a missing settings row as
// nullopt.
std::optional<ConfigCabecalhoLoja> LerConfigCabecalhoLoja(TMD& md) {
    const auto config = LerConfigGeral(md, {kBalPegarInf, kDelPegarInf, kCtrlImprUnico}, transacao::Auxiliar);
    if (!config) return std::nullopt;
    ConfigCabecalhoLoja c;
    c.CFG_BALPEGARINF = ConfigLigada(*config, kBalPegarInf);
    c.CFG_DELPEGARINF = ConfigLigada(*config, kDelPegarInf);
    c.CFG_CTRLIMPRUNICOBALCAODELIVERY = ConfigLigada(*config, kCtrlImprUnico);
    return c;
}

// Even a nullopt goes to EscolherLayoutCabecalho, which picks the layout both with and without
// settings.
int LayoutCabecalhoDaLoja(TMD& md) { return EscolherLayoutCabecalho(LerConfigCabecalhoLoja(md)); }

}  // namespace trp
