#pragma once
// The benchmark's databases on the test server: station 1 of store 1 with a produced
// history on past dates and today's open orders written by the simulated tills.

#include "db/connection.h"

namespace trp::bench {

// The database holding that many produced rows of station 1, created and loaded when
// it is missing or was built from another schema; reused otherwise.
db::ConnectionParams prepararBanco(int linhasHistorico);

// Replaces today's orders with that many new ones, open, written as the tills write
// them (every sale type, pre-sales, combined and composite items).
void prepararPedidosAbertos(const db::ConnectionParams& params, int pedidos);

}  // namespace trp::bench
