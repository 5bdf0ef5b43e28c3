#pragma once
// The indexes the terminal's statements need in the suite's shared database. The
// suite's installer does not create them: the terminal adds them to a store's
// database (trpquenzo --prepare-database) and checks them at start-up.
// schema/quenzo.sql creates the same ones (a test holds the two together).

#include <QString>
#include <QStringList>
#include <vector>

namespace trp {

struct IndiceTerminal {
    QString nome;
    QString tabela;
    QStringList colunas;
    bool descendente = false;
    QString motivo;  // the statements that need it, as the command prints it

    // "CREATE [DESCENDING] INDEX <nome> ON <tabela> (<colunas>)", under another name when given.
    QString comandoCriar(const QString& outroNome = {}) const;
    // "IX_TRP_SITUACAO em TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SITUACAO, CAI_DATA)"
    QString descricao() const;
};

const std::vector<IndiceTerminal>& IndicesDoTerminal();

// The command that adds them to a store's database.
inline constexpr const char* kOpcaoPrepararBanco = "--prepare-database";

}  // namespace trp
