#pragma once
// The two sources of the order list.

#include "views/lista_pedidos.h"

#include <memory>

namespace trp {

// The orders that have a row in the situation: the list statement, read whole (the
// open orders of a station are a few hundred at most). Throws when the statement
// fails (the data module has shown the error).
std::unique_ptr<FonteListaPedidos> criarFonteComSituacao(TMD& md, const QString& situacao);

// Every order of the station, history included, in the order (TRP_HRPRODUCAOINI,
// CAI_DATA, LOJ_CODIGO, VEN_CONTROLE, TRP_CTRLVENDA): each answer is one indexed
// query that reads a handful of rows. Orders with the same start time, which the
// list statement returns in the server's order, come in that fixed order here.
std::unique_ptr<FonteListaPedidos> criarFonteTodosPedidos(TMD& md);

// The statement that lists the station's orders (blank situation: all of them).
QString sqlListaPedidos(std::int32_t trp, const QString& situacao);

}  // namespace trp
