#include "db/client_shutdown.h"

#include <ibase.h>

namespace trp::db {

namespace {
void (*handOver)() noexcept = nullptr;

int confirmShutdown(const int reason, const int /*mask*/, void* /*arg*/) {
    // Only a signal is cancelled: the library's unloading at exit goes on.
    if (reason != fb_shutrsn_signal) return 0;
    if (handOver) handOver();
    return 1;
}
}  // namespace

bool takeOverClientShutdown(void (*onSignal)() noexcept) {
    static bool registered = false;
    handOver = onSignal;
    if (registered) return true;
    ISC_STATUS_ARRAY status{};
    registered = fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr) == 0;
    return registered;
}

}  // namespace trp::db
