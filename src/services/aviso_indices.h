#pragma once
// The start-up check of the terminal's indexes and its completion journal: a store's
// database made by the suite's installer lacks them, and then every refresh reads the
// station's whole history, and no completion is journalled.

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

// Whether the database has the terminal's completion journal (TMD::bDiario); when it
// has not, a line in the log names it and the command that adds it. The terminal works
// without it, writing no journal.
void VerificarDiario(TMD& md);

}  // namespace trp
