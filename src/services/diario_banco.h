#pragma once
// The terminal's completion journal in the shared database (TRP_DIARIO): one row per
// completion, hold, release and reopen a terminal wrote, in the transaction of the
// change it records, with the order's key, the rows moved, how (a cook on a terminal,
// or automatically as overdue) and the server's time. The suite's installer does not
// create it: "trpquenzo --prepare-database" does; without it the terminal writes no
// journal and works as before.

#include "db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace trp::diario {

inline constexpr const char* kTabela = "TRP_DIARIO";

// DIA_ACAO: what the rows became.
inline constexpr char kBaixa = 'F';       // completed
inline constexpr char kEspera = 'E';      // put on hold
inline constexpr char kLiberacao = 'L';   // taken off hold
inline constexpr char kReabertura = 'R';  // a completed row opened again
// DIA_COMO: who did it.
inline constexpr char kCozinheiro = 'C';  // a cook on the terminal DIA_TERMINAL
inline constexpr char kVencido = 'V';     // the terminal itself, the order being overdue

// The statements that create the table and its two indexes (the station's newest rows
// for the recall; an order's rows by its date and number for "why isn't it here?").
QStringList ComandosCriar();

// The journal's table is in the database.
bool Existe(db::Connection& conexao);

// Creates the journal when its table is missing (each statement committed on its own)
// and tells each step as a line. True when the journal is there at the end.
bool CriarSeAusente(db::Connection& conexao, const std::function<void(const QString&)>& informar);

}  // namespace trp::diario
