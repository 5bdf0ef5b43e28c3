#pragma once
// A store's network between the measured terminal and the server. With
// TRP_BENCH_IDA_E_VOLTA_MS set (e.g. 1, or 0 to count without delay) the terminal
// reaches the server through the project's network tool in this process, each round
// trip costing that many milliseconds, and the tables count round trips per operation.
// The databases are built and loaded directly.

#include "db/connection.h"

#include <cstdint>
#include <optional>

namespace trp::bench {

// The parameters the terminal attaches with: through the tool when asked, else as given.
db::ConnectionParams pelaRede(const db::ConnectionParams& params);

// Round trips through the tool so far; nothing when the terminal attaches directly.
std::optional<std::uint64_t> idasEVoltas();

}  // namespace trp::bench
