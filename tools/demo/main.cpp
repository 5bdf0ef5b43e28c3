// trp-demo: the production terminal's screens with a simulated till inside the same
// process, for the demo's embedded database (scripts/demo.sh). The terminal itself
// (trpquenzo) has no way to write orders.
//
//   TRP_DEMO_FEED=SECONDS trp-demo [the terminal's options]
//
// TRP_DEMO_FEED sets the seconds between the simulated till's orders, 8 by default;
// 0 opens the terminal without the till. TRP_DEMO_AREAS (1 to 4) sets how many panels
// the area view shows, and 8 or 12 how many areas the order board shows, whatever the
// station's CADTRP row says.

#include "alimentador_demo.h"

#include "app/escala_tela.h"
#include "app/parada.h"
#include "app/por_que_comando.h"
#include "app/preparar_banco.h"
#include "app/programa.h"
#include "app/visoes.h"
#include "core/dialogos.h"
#include "platform/stop_signals.h"
#include "services/tmd.h"

#include <QApplication>
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

// The area view opens with that many panels (the tills of the station's first
// entries), so the demo shows one, two or four panels on the same station.
// The same for the order board (mode letter 'M') with 8 or 12 areas.
void paineisDaVisaoPorArea(int paineis) {
    const QChar modo = paineis > 4 ? QLatin1Char('M') : QLatin1Char('A');
    const trp::AbrirVisao* registrada = trp::visaoRegistrada(modo);
    if (!registrada) return;
    trp::registrarVisao(modo, [abrir = *registrada, paineis](trp::TMD& md) {
        md.iTRP_QTDEAREA = static_cast<std::int16_t>(paineis);
        return abrir(md);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const QString feed = qEnvironmentVariable("TRP_DEMO_FEED", QStringLiteral("8"));
    bool numero = false;
    const double segundos = feed.toDouble(&numero);
    if (!numero || segundos < 0) {
        std::fprintf(stderr, "trp-demo: TRP_DEMO_FEED wants a number of seconds, not '%s'\n", qUtf8Printable(feed));
        return 2;
    }
    std::optional<int> paineis;
    if (const QString areas = qEnvironmentVariable("TRP_DEMO_AREAS"); !areas.isEmpty()) {
        const int n = areas.toInt(&numero);
        if (!numero || ((n < 1 || n > 4) && n != 8 && n != 12)) {
            std::fprintf(stderr,
                         "trp-demo: TRP_DEMO_AREAS wants a number of panels from 1 to 4 (area view) or 8 or 12 "
                         "(order board), not '%s'\n",
                         qUtf8Printable(areas));
            return 2;
        }
        paineis = n;
    }
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    // The console's commands, as trpquenzo runs them: the demo prepares its database
    // with the first, and "why isn't my order here?" can be asked of it.
    if (trp::PedePrepararBanco(argumentos)) {
        QCoreApplication app(argc, argv);
        return trp::PrepararBanco(argumentos);
    }
    if (trp::PedePorQue(argumentos)) {
        QCoreApplication app(argc, argv);
        return trp::PorQue(argumentos);
    }
    trp::platform::StopSignals::takeOnOwnThread();  // before any thread starts
    // The terminal's scale on a larger screen, as trpquenzo chooses it; the connection
    // the screen was read on stays until Qt has its own.
    trp::EscalaAjustada escala = trp::AjustarEscalaDaTela(argumentos);
    int status = 0;
    {
        QApplication app(argc, argv);
        escala.leitura.reset();
        trp::instalarDialogosQt();
        status = trp::ExecutarPrograma([segundos, paineis] {
            if (paineis) paineisDaVisaoPorArea(*paineis);
            if (segundos > 0)
                trp::demo::RegistrarAlimentadorDemonstracao(
                    std::chrono::milliseconds(static_cast<long long>(segundos * 1000)));
        });
    }
    // The simulated till's connection ended with the application; a stop the system
    // asked for ends the process by its signal.
    return trp::CodigoDeSaida(status);
}
