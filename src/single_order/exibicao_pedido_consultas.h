#pragma once
// The single-order view's header layout, read from the store's settings.

#include "services/tmd.h"
#include "core/exibicao_pedido.h"

#include <optional>

namespace trp {

// The store's header settings from CONFIGGERAL, in either of its layouts (one row
// with a column per setting, or one row per setting); nullopt when the store has no
// row for them.
std::optional<ConfigCabecalhoLoja> LerConfigCabecalhoLoja(TMD& md);
// The header layout of the store (layout_cabecalho), chosen once when the view opens.
int LayoutCabecalhoDaLoja(TMD& md);

}  // namespace trp
