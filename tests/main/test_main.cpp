// Every test program runs inside a QApplication (offscreen platform), so timers,
// widgets and event loops behave as in the program.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    // A test that played a network that stopped answering may leave a thread of the
    // database client waiting on it, as the terminal does; the client's own end at
    // exit would wait for that thread. The terminal ends the same way (app/parada.cpp).
    std::fflush(nullptr);
    std::_Exit(resultado);
}
