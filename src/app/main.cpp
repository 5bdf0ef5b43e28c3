// The production terminal: everything but this entry point lives in the libraries.
#include "app/ajuda.h"
#include "app/escala_tela.h"
#include "app/parada.h"
#include "app/por_que_comando.h"
#include "app/preparar_banco.h"
#include "app/programa.h"
#include "core/dialogos.h"
#include "platform/stop_signals.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char** argv) {
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    if (const auto status = trp::OpcaoInformativa(argumentos)) return *status;
    if (trp::PedePrepararBanco(argumentos)) {
        // A command of the console: it runs where no display is.
        QCoreApplication app(argc, argv);
        return trp::PrepararBanco(argumentos);
    }
    if (trp::PedePorQue(argumentos)) {
        QCoreApplication app(argc, argv);
        return trp::PorQue(argumentos);
    }
    // Before any thread starts: the stop signals reach the program's own thread only.
    trp::platform::StopSignals::takeOnOwnThread();
    // Qt takes its scale when the application object is built; the connection the
    // screen was read on stays until Qt has its own.
    trp::EscalaAjustada escala = trp::AjustarEscalaDaTela(argumentos);
    int status = 0;
    {
        QApplication app(argc, argv);
        escala.leitura.reset();
        trp::instalarDialogosQt();
        status = trp::ExecutarPrograma();
    }
    return trp::CodigoDeSaida(status);
}
