#include "app/programa.h"

#include "app/inicializacao.h"
#include "app/parada.h"
#include "app/visoes.h"
#include "platform/paths.h"
#include "ui/fontes.h"

#include <QApplication>

namespace trp {

int ExecutarPrograma(const std::function<void()>& aposRegistrarVisoes) {
    QApplication::setApplicationName(QStringLiteral("trpquenzo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Terminal Produção"));
    // Before the first attachment, so the database client's handlers chain to ours.
    ParadaPorSinal parada;
    ui::registrarFontes();

    QStringList argumentos = QApplication::arguments().mid(1);
    platform::takeRootOption(argumentos);
    platform::ensureRootFolder();  // the drive root it stands for always exists
    RegistrarVisoesDoPrograma();
    if (aposRegistrarVisoes) aposRegistrarVisoes();

    Inicializacao dm;
    if (!dm.DataModuleCreate(argumentos)) return kSaidaRecusada;
    return dm.InicializarTRP() ? kSaidaFechada : kSaidaRecusada;
    // Leaving the scope ends the start-up object, which releases the terminal lock.
}

}  // namespace trp
