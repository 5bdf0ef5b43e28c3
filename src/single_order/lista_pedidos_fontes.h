#pragma once
// Where the order list's entries come from: indexed queries on the station's rows.

#include "single_order/lista_pedidos.h"

#include <memory>

namespace trp {

// The orders of the station (with a row in the situation when it is not blank), in
// the order (TRP_HRPRODUCAOINI, CAI_DATA, LOJ_CODIGO, VEN_CONTROLE, TRP_CTRLVENDA):
// orders with the same start time, which the list statement returns in the server's
// order, come in that fixed order here. Each answer is one query that reads a handful
// of rows (all orders) or the station's open rows (a situation); a failing query
// throws once the data module has shown its error.
std::unique_ptr<FonteListaPedidos> criarFonteListaPedidos(TMD& md, const QString& situacao);

// The list statement that defines the list's entries (blank situation: all orders).
QString sqlListaPedidos(std::int32_t trp, const QString& situacao);

}  // namespace trp
