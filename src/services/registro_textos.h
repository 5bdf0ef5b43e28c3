#pragma once
// What of a statement or a server's message may go to the log. The journal of a
// kitchen computer is read by support people and kept for weeks: it gets the keys,
// counts and codes that tell what happened, never the customer's texts (names,
// delivery addresses, phone numbers, notes) that the statements carry as literals.

#include <QString>

namespace trp {

// The text that replaces a literal kept out of the log.
inline constexpr const char* kTextoOculto = "'…'";

// The statement on one line (runs of white space become one space), with every quoted
// literal that is not a key or a code replaced by kTextoOculto. Kept as written: dates,
// times and date-times, one-letter codes (situations, flags), whole numbers of up to six
// digits (a ticket's number), and the empty text.
QString SqlParaRegistro(const QString& sql);

// A database server's message with the values it quotes from the statement hidden the
// same way: quoted literals ('...') and the text of a failed conversion
// (string "...").
QString MensagemDoBancoParaRegistro(const QString& mensagem);

}  // namespace trp
