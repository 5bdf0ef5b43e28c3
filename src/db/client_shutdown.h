#pragma once
// The Firebird client's own answer to SIGINT and SIGTERM: a thread of the library
// shuts down every attachment of the process and leaves the program running without
// a database. The program takes that decision instead: the client asks before it
// shuts down, the program cancels it and runs its own orderly stop (views closed,
// transactions ended, attachments detached), so the engine never sees a shutdown
// racing the program's own detach.

namespace trp::db {

// Registers the question with the client library. onSignal runs on the library's
// thread, not the program's: it may only hand the request on (a write to a pipe).
// False when the library refused the registration.
bool takeOverClientShutdown(void (*onSignal)() noexcept);

}  // namespace trp::db
