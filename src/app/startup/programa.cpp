#include "app/startup/programa.h"

#include "app/startup/modulo_dados.h"
#include "app/startup/visoes.h"
#include "core/dialogos.h"
#include "platform/paths.h"
#include "ui/fontes.h"

#include <QApplication>

namespace trp {

int ExecutarPrograma() {
    QApplication::setApplicationName(QStringLiteral("trpquenzo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Terminal Produção"));
    instalarDialogosQt();
    ui::registrarFontes();

    QStringList argumentos = QApplication::arguments().mid(1);
    platform::takeRootOption(argumentos);
    platform::ensureRootFolder();  // the drive root it stands for always exists
    RegistrarVisoesDoPrograma();

    ModuloDados dm;
    if (!dm.DataModuleCreate(argumentos)) return 1;
    return dm.InicializarTRP() ? 0 : 1;
    // Leaving the scope destroys the data module, which releases the terminal lock.
}

}  // namespace trp
