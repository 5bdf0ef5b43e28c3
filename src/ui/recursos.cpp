#include "ui/recursos.h"

#include <mutex>

// Outside any namespace, as Qt's resource macro requires.
static void registrarFigurasCompiladas() { Q_INIT_RESOURCE(ui_figuras); }

namespace trp::ui {

void inicializarRecursos() {
    static std::once_flag feito;
    std::call_once(feito, registrarFigurasCompiladas);
}

QPixmap figura(const QString& nome) {
    inicializarRecursos();
    return QPixmap(QStringLiteral(":/trp/figuras/") + nome + QStringLiteral(".png"));
}

}  // namespace trp::ui
