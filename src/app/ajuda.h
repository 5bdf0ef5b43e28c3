#pragma once
// "trpquenzo --help" and "trpquenzo --version": told on the standard output before
// anything else starts, so they need neither a display nor the database.

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace trp {

// The program's version, as the package carries it.
QString VersaoDoPrograma();
// The text of --help: the command line, the files and the exit statuses.
QString TextoAjuda();
// When the arguments (without the program's name) ask for the help or the version,
// writes it and gives the exit status (0); otherwise nothing.
std::optional<int> OpcaoInformativa(const QStringList& argumentos, std::FILE* saida = stdout);

}  // namespace trp
