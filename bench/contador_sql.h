#pragma once
// Counts the statements sent to the database: every query opened and every statement
// executed by the data module, and the time spent in them.

#include <cstdint>

namespace trp::bench {

std::int64_t instrucoesExecutadas();
// Nanoseconds spent inside those statements (a query: run and every row fetched); a
// statement that throws is not counted.
std::int64_t nsEmInstrucoes();

}  // namespace trp::bench
