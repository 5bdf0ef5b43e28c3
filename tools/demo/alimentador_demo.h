#pragma once
// The demo's simulated till inside the demo program's process. The embedded engine
// lets one process open a database file, so on the demo's embedded database the
// orders have to be written from inside the process that shows them: the station's
// view opens with a feeder that writes one generated order for the station every
// few seconds, on an attachment of its own.

#include <chrono>

namespace trp::demo {

// Wraps the views registered so far: each starts the feeder right before it opens.
void RegistrarAlimentadorDemonstracao(std::chrono::milliseconds intervalo);

}  // namespace trp::demo
