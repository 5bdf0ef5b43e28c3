// trp-demo: the production terminal's screens with a simulated till inside the same
// process, for the demo's embedded database (scripts/demo.sh). The terminal itself
// (trpquenzo) has no way to write orders.
//
//   TRP_DEMO_FEED=SECONDS trp-demo [the terminal's options]
//
// TRP_DEMO_FEED sets the seconds between the simulated till's orders, 8 by default;
// 0 opens the terminal without the till.

#include "alimentador_demo.h"

#include "app/parada.h"
#include "app/programa.h"
#include "core/dialogos.h"
#include "platform/stop_signals.h"

#include <QApplication>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    const QString feed = qEnvironmentVariable("TRP_DEMO_FEED", QStringLiteral("8"));
    bool numero = false;
    const double segundos = feed.toDouble(&numero);
    if (!numero || segundos < 0) {
        std::fprintf(stderr, "trp-demo: TRP_DEMO_FEED wants a number of seconds, not '%s'\n", qUtf8Printable(feed));
        return 2;
    }
    trp::platform::StopSignals::takeOnOwnThread();  // before any thread starts
    int status = 0;
    {
        QApplication app(argc, argv);
        trp::instalarDialogosQt();
        status = trp::ExecutarPrograma([segundos] {
            if (segundos > 0)
                trp::demo::RegistrarAlimentadorDemonstracao(
                    std::chrono::milliseconds(static_cast<long long>(segundos * 1000)));
        });
    }
    // The simulated till's connection ended with the application; a stop the system
    // asked for ends the process by its signal.
    return trp::CodigoDeSaida(status);
}
