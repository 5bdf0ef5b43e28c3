#pragma once
// How the GUI thread waits for a database job: without ever sleeping longer than a
// frame while the job runs. A job that answers within a few milliseconds (every
// statement on a healthy network) is waited on directly, so nothing else runs in the
// middle of a screen's tick; a slower one is waited on in a local event loop that
// keeps timers, painting and the window system served, while the cook's touches and
// keys stay held. If the job answers within the bound they are carried out after it,
// as though the screen had been busy for a moment; if it does not, they are dropped
// and counted: an action is never replayed long after the cook made it.

#include "db/session.h"

#include <chrono>

namespace trp {

struct ResultadoEspera {
    bool respondeu = false;
    // Presses (touches, clicks, keys) refused because the wait ran out.
    int entradasRecusadas = 0;
};

ResultadoEspera AguardarTrabalho(db::Job& job, std::chrono::milliseconds limite);

// Drops the user input the window system holds now, counting the presses.
int DescartarEntradaRetida();

}  // namespace trp
