#include "app/programa.h"

#include "app/inicializacao.h"
#include "app/visoes.h"
#include "core/dialogos.h"
#include "platform/paths.h"
#include "ui/fontes.h"

#include <QApplication>

namespace trp {

int ExecutarPrograma(const std::function<void()>& aposRegistrarVisoes) {
    QApplication::setApplicationName(QStringLiteral("trpquenzo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Terminal Produção"));
    instalarDialogosQt();
    ui::registrarFontes();

    QStringList argumentos = QApplication::arguments().mid(1);
    platform::takeRootOption(argumentos);
    platform::ensureRootFolder();  // the drive root it stands for always exists
    RegistrarVisoesDoPrograma();
    if (aposRegistrarVisoes) aposRegistrarVisoes();

    Inicializacao dm;
    if (!dm.DataModuleCreate(argumentos)) return 1;
    return dm.InicializarTRP() ? 0 : 1;
    // Leaving the scope ends the start-up object, which releases the terminal lock.
}

}  // namespace trp
