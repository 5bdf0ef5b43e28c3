#include "app/parada.h"

#include "db/client_shutdown.h"
#include "db/session.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace trp {

namespace {
void sairDeTudo(int /*sinal*/) {
    QApplication::closeAllWindows();
    // Leaves every running event loop (the view's, a dialog's over it), and a dialog
    // opened after this returns at once: the modal views return to start-up.
    QCoreApplication::exit(0);
}

// The client library saw SIGINT or SIGTERM on its own thread; our handler sees the
// same signal and names it.
void pedidoDoCliente() noexcept { platform::StopSignals::request(0); }
}  // namespace

ParadaPorSinal::ParadaPorSinal() : sinais_(kPrazoParada, sairDeTudo) { db::takeOverClientShutdown(pedidoDoCliente); }

int CodigoDeSaida(int status) {
    if (const int sinal = platform::StopSignals::requested()) platform::StopSignals::endBySignal(sinal);
    // An attachment abandoned on a network that stopped answering may still hold a
    // thread inside the database client: the client's own end at exit would wait for it.
    if (db::Session::abandonedAlive() > 0) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

}  // namespace trp
