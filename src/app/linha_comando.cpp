#include "app/linha_comando.h"

#include <limits>

namespace trp {

LinhaComando LerLinhaComando(const QStringList& argumentos) {
    LinhaComando l;
    if (argumentos.isEmpty() || argumentos.front().toUpper() != QLatin1String("MONTAGEM")) return l;
    l.bTRPMontagem = true;
    if (argumentos.size() < 2) return l;
    bool ok = false;
    const int estacao = argumentos[1].trimmed().toInt(&ok);
    // A station number is a small integer: anything beyond its range is no number.
    if (ok && estacao >= std::numeric_limits<std::int16_t>::min() && estacao <= std::numeric_limits<std::int16_t>::max())
        l.iTRP_CODIGOmontagem = static_cast<std::int16_t>(estacao);
    return l;
}

}  // namespace trp
