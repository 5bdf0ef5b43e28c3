#pragma once
// The demo's simulated till inside the terminal's process. The embedded engine lets
// one process open a database file, so on the demo's embedded database the orders
// have to be written from inside the terminal: with the environment variable
// TRP_DEMO_FEED=SECONDS, the station's view opens with a feeder that writes one
// generated order for the station every SECONDS, on an attachment of its own.

namespace trp {

inline constexpr const char* kVariavelAlimentadorDemo = "TRP_DEMO_FEED";

// Wraps the views registered so far: when TRP_DEMO_FEED holds a number of seconds
// above zero, the feeder starts right before the view opens. Without it nothing
// changes.
void RegistrarAlimentadorDemonstracao();

}  // namespace trp
