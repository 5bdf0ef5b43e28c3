#include "app/programa.h"

#include "app/ajuda.h"
#include "app/credenciais_banco.h"
#include "app/escala_tela.h"
#include "app/inicializacao.h"
#include "app/parada.h"
#include "app/visoes.h"
#include "services/registro.h"
#include "platform/display_awake.h"
#include "platform/paths.h"
#include "platform/stop_signals.h"
#include "ui/fontes.h"

#include <QApplication>
#include <QGuiApplication>

namespace trp {

int ExecutarPrograma(const std::function<void()>& aposRegistrarVisoes) {
    QApplication::setApplicationName(QStringLiteral("trpquenzo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Terminal Produção"));
    // Before the first attachment, so the database client's handlers chain to ours.
    ParadaPorSinal parada;
    ui::registrarFontes();

    QStringList argumentos = QApplication::arguments().mid(1);
    platform::takeRootOption(argumentos);
    TomarOpcaoSemEscala(argumentos);  // main() read it before the QApplication
    TomarOpcaoCredenciais(argumentos);
    platform::ensureRootFolder();  // the drive root it stands for always exists
    RegistrarVisoesDoPrograma();
    if (aposRegistrarVisoes) aposRegistrarVisoes();

    registrarInfo(QStringLiteral("Início do Terminal Produção %1 (pid %2): pasta do programa %3, \"C:\\\" em %4")
                      .arg(VersaoDoPrograma())
                      .arg(QCoreApplication::applicationPid())
                      .arg(platform::programFolder(), platform::rootFolder()));
    // Kept on from the first screen (also the waiting ones) to the end; the settings
    // found come back when this ends, after the start-up object.
    const auto telaAcesa = platform::keepDisplayAwake(QGuiApplication::platformName());
    registrarInfo(QStringLiteral("Tela mantida acesa (%1): %2").arg(telaAcesa->backend(), telaAcesa->description()));
    Inicializacao dm;
    int status = kSaidaFechada;
    if (!dm.DataModuleCreate(argumentos))
        status = dm.semBanco ? kSaidaSemBanco : dm.atualizacaoEmAndamento ? kSaidaAtualizacao : kSaidaRecusada;
    else if (!dm.InicializarTRP())
        status = kSaidaRecusada;
    if (const int sinal = platform::StopSignals::requested())
        registrarInfo(QStringLiteral("Fim do Terminal Produção: parado pelo sinal %1").arg(sinal));
    else if (status == kSaidaFechada)
        registrarInfo(QStringLiteral("Fim do Terminal Produção: fechado na tela"));
    else
        registrarAviso(QStringLiteral("Fim do Terminal Produção: o início foi recusado (situação %1)").arg(status));
    return status;
    // Leaving the scope ends the start-up object, which releases the terminal lock, then
    // puts the display's settings back.
}

}  // namespace trp
