#pragma once
// The Firebird object API as this layer uses it. Only db/*.cpp include this file.

#include "db/db_error.h"

#include <firebird/Interface.h>

namespace trp::db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// Turns the status of a failed call into a DbError (codes and formatted message).
DbError toError(const Firebird::IStatus* status);

// Runs f with a throwing status wrapper; a Firebird error becomes a DbError.
template <typename F>
auto call(F&& f) {
    Firebird::ThrowStatusWrapper st(master()->getStatus());
    struct Dispose {
        Firebird::ThrowStatusWrapper& s;
        ~Dispose() { s.dispose(); }
    } dispose{st};
    try {
        return f(&st);
    } catch (const Firebird::FbException& e) {
        throw toError(e.getStatus());
    }
}

}  // namespace trp::db::fb
