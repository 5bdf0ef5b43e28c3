#pragma once
// The terminal's indexes in a database: which are missing, and adding them. An index
// is there when the database has an equivalent one under any name: active, on the
// same table, in the same direction, its first columns these in this order.

#include "services/indices_terminal.h"
#include "db/connection.h"

#include <functional>
#include <vector>

namespace trp {

// An index as the database's catalogue describes it.
struct IndiceDoBanco {
    QString nome;
    QString tabela;
    QStringList colunas;  // in key order; none for an expression index
    bool descendente = false;
    bool ativo = true;
};

// Every index of the database (its own catalogue's included).
std::vector<IndiceDoBanco> LerIndicesDoBanco(db::Connection& conexao);
// The index of the database that does the work of this one, or nullptr.
const IndiceDoBanco* IndiceEquivalente(const IndiceTerminal& indice, const std::vector<IndiceDoBanco>& existentes);
// The terminal's indexes the database has no equivalent of, in the list's order.
std::vector<IndiceTerminal> IndicesAusentes(db::Connection& conexao);

// Creates the missing indexes, each committed on its own, and tells each step as a
// line: created, already there (under which name), or failed with the server's
// message. A name another index already has gets a suffix (_2, _3...). True when
// every index is there at the end.
bool CriarIndicesAusentes(db::Connection& conexao, const std::function<void(const QString&)>& informar);

}  // namespace trp
