#pragma once
// The database the terminal opens: "Servidor" and "PathDB" of "Quenzo.Ini" and the
// file "Quenzo.fdb", as the suite's user SYSDBA.

#include "db/connection.h"

#include <QString>

namespace trp {

inline constexpr const char* kArquivoBanco = "Quenzo.fdb";

// "Servidor:PathDB\Quenzo.fdb". The folder is the server's: written with "\" (a
// Windows server) it keeps "\", written with "/" (a Linux server) it gets "/"; a
// separator is appended when it does not end in one. With no server, the file is
// opened on this computer by the embedded engine, so a Windows folder is mapped to
// the local root.
QString NomeBancoDados(const QString& servidor, const QString& pathDB);
db::ConnectionParams ParametrosConexao(const QString& servidor, const QString& pathDB);

}  // namespace trp
