#pragma once
// The start-up check of the terminal's indexes: a store's database made by the suite's
// installer lacks them, and then every refresh reads the station's whole history.

#include "services/indices_terminal.h"
#include "services/tmd.h"

#include <vector>

namespace trp {

// The message that names the missing indexes and the command that adds them.
QString MensagemIndicesAusentes(const std::vector<IndiceTerminal>& ausentes);

// When indexes are missing, says so once, on stderr and in one message box, and
// returns: the terminal works without them, only slower. A failed check is written
// to stderr only.
void AvisarIndicesAusentes(TMD& md);

}  // namespace trp
