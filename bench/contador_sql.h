#pragma once
// Counts the statements sent to the database: every query opened and every statement
// executed by the data module.

#include <cstdint>

namespace trp::bench {

std::int64_t instrucoesExecutadas();

}  // namespace trp::bench
