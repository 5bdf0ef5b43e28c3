#pragma once
// Runs a check on a modal window once it is up. A screen may read the database before
// its window opens, and a slow read lets the event loop run meanwhile (the GUI never
// sits in the database client), so a check posted for "the next turn of the loop" can
// come before the window: this one looks again every 10 ms, for 10 s at most.

#include <QApplication>
#include <QTimer>
#include <functional>

namespace trp::test {

// acao gets the window once encontrar finds it (true: done).
inline void QuandoModal(std::function<bool()> encontrarEAgir, int restantes = 1000) {
    QTimer::singleShot(restantes == 1000 ? 0 : 10, [encontrarEAgir = std::move(encontrarEAgir), restantes]() mutable {
        if (encontrarEAgir() || restantes <= 0) return;
        QuandoModal(std::move(encontrarEAgir), restantes - 1);
    });
}

}  // namespace trp::test
