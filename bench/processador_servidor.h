#pragma once
// The processor time of the database server on this machine: the process that listens
// on the server's TCP port, found through /proc. The twenty-terminal benchmark reads
// it before and after its measured seconds: the server's own work, apart from the
// time each terminal waits for it on a machine whose cores the terminals share.

#include <optional>

namespace trp::bench {

// Seconds of processor time (user and system) the process listening on the local TCP
// port has used so far; empty when no such process is found or readable.
std::optional<double> segundosDeProcessadorDoServidor(int porta = 3050);

}  // namespace trp::bench
