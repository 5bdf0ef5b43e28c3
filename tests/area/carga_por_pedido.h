#pragma once
// A panel read order by order, statement after statement, as the per-order reading
// does it: the grouped orders, then for each one whether its sale still has rows to
// produce, its rows, the pre-sale's number and the pager. The view reads the same
// panel with one statement; the tests hold the two to the same lines.

#include "area/carga_area.h"
#include "area/trp_quenzo_mult_sql.h"
#include "services/tmd.h"

namespace trp::test {

// With p.ocultarVencidos, an order past its time writes no line and is put in vencidos
// (nothing is written to the database).
area::Carga CarregarPorPedido(TMD& md, const sql_area::Filtro& filtro, const area::ParametrosCarga& p,
                              std::vector<area::PedidoVencido>* vencidos = nullptr);

}  // namespace trp::test
