#pragma once
// A busy day on a station, as a store's database holds it late in the evening, written by
// the server itself in a few statements (benchmarks and tests):
//  - today's 3 000 produced rows, 1 000 of them counter pre-sale rows (sale 0, each
//    pre-sale its own control), the rest sales of three rows;
//  - on each of the 20 days before today, one stray open, one held and one cancelled row
//    (an order a till never closed);
//  - 20 000 old cancelled rows, 200 a day over the 100 days before those.
// Its rows have TRP_SEQ from kPrimeiroSeqDiaMovimentado on, above any a till writes in
// the benchmarks, so they can be taken away again.

#include "db/connection.h"

#include <QDate>

namespace trp::tools {

constexpr int kPrimeiroSeqDiaMovimentado = 20000;

struct DiaMovimentado {
    int loja = 1;
    int trp = 1;
    QDate hoje;
    int produzidosHoje = 3000;
    int preVendaHoje = 1000;  // of the produced rows
    int diasComSobras = 20;
    int canceladosAntigos = 20000;
};

void EscreverDiaMovimentado(db::Connection& c, const DiaMovimentado& d);
// Takes the busy day's rows away again (those at or above kPrimeiroSeqDiaMovimentado).
void ApagarDiaMovimentado(db::Connection& c, const DiaMovimentado& d);

}  // namespace trp::tools
