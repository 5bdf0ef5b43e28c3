#pragma once
// The benchmark's databases on the test server: station 1 of store 1 with a produced
// history on past dates and today's open orders written by the simulated tills.

#include "db/connection.h"
#include "services/tmd.h"

#include <vector>

namespace trp::bench {

// What became of the history's cancelled rows (one row in 50).
enum class CanceladosHistorico {
    // Left cancelled, as the single-order view leaves them: it never completes them.
    Deixados,
    // Completed with their orders, as the all-items view, the area view and the board do.
    Produzidos,
};

// The database holding that many produced rows of station 1, created and loaded when
// it is missing or was built from another schema; reused otherwise.
db::ConnectionParams prepararBanco(int linhasHistorico,
                                   CanceladosHistorico cancelados = CanceladosHistorico::Deixados);

// Replaces today's orders with that many new ones, open, written as the tills write
// them (every sale type, pre-sales, combined and composite items). With
// TRP_BENCH_DIA=movimentado a busy day is written beside them
// (tools/scenario/dia_movimentado.h); otherwise an earlier run's is taken away.
void prepararPedidosAbertos(const db::ConnectionParams& params, int pedidos);
// The numbers of open orders to measure: TRP_BENCH_ABERTOS ("3000", "30,300,3000")
// when set, otherwise the benchmark's own.
std::vector<int> pedidosAbertosAMedir(std::vector<int> padrao);
// A board completes the orders of cancelled rows it shows, a page at a time: on a
// station kept in that mode the busy day's old cancelled rows were completed long ago.
void completarCanceladosAntigos(const db::ConnectionParams& params);
// TRP_BENCH_DIA=movimentado: every configuration on a busy day, with the automatic
// completion of orders past their time on.
bool diaMovimentado();

// The station's display mode (CADTRP.TRP_TIPO) a benchmark measures.
enum class ModoEstacao {
    PedidoIndividual,  // "P", as the databases are built
    Areas,             // "A", the area view, with tills 1 to 4 in CADPDV
    Todos,             // "T", the all-items view
    Consolidado,       // "C", the consolidated products view
    Quadro,            // "M", the order board
};

// Attaches md to station 1 of store 1 in that display mode (the station's row is
// changed when it holds another, unless prepararEstacao is false: terminals started
// together leave it as it is) and loads its configuration as the terminal does;
// orders are hidden after a time on a busy day only.
void conectarEstacao(TMD& md, const db::ConnectionParams& params, ModoEstacao modo = ModoEstacao::PedidoIndividual,
                     bool prepararEstacao = true);

}  // namespace trp::bench
