#pragma once
// The program's command line: "MONTAGEM" (any letter case) and a station number
// switch on assembly mode; anything else is ignored.

#include <QStringList>
#include <cstdint>

namespace trp {

struct LinhaComando {
    bool bTRPMontagem = false;
    std::int16_t iTRP_CODIGOmontagem = 0;  // a missing or non-numeric number gives 0
};

// The arguments without the program's name (and without the platform's options).
LinhaComando LerLinhaComando(const QStringList& argumentos);

}  // namespace trp
