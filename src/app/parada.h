#pragma once
// The program's stop when the system asks for it (SIGTERM from a service manager or
// a shutdown, SIGINT, SIGHUP at the end of the session): every window is closed and
// every event loop left, so start-up returns through its normal path: the view ends,
// the terminal lock is released and the data module ends its transactions and
// detaches. The database client's own shutdown on these signals is cancelled, so it
// never races that detach. A stop that hangs (a server that no longer answers) ends
// the process anyway after kPrazoParada.

#include "platform/stop_signals.h"

#include <chrono>

namespace trp {

inline constexpr std::chrono::milliseconds kPrazoParada{900};

class ParadaPorSinal {
public:
    ParadaPorSinal();

private:
    platform::StopSignals sinais_;
};

// The program's exit status; after a stop the system asked for, the process ends by
// that signal instead (the parent sees it: 143 for SIGTERM, 130 for SIGINT, 129 for
// SIGHUP in a shell).
int CodigoDeSaida(int status);

}  // namespace trp
