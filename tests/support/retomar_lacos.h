#pragma once
// A test that plays the stop a service manager asks for calls QCoreApplication::exit,
// as the program's stop does: from then on every new event loop returns at once, until
// the application's own loop has run again. retomarLacos() runs it for one turn, so
// the cases and tests after it see event loops as usual.

#include <QCoreApplication>
#include <QTimer>

namespace trp::test {

inline void retomarLacos() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace trp::test
