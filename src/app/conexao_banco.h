#pragma once
// The database the terminal opens: "Servidor" and "PathDB" of "Quenzo.Ini" and the
// file "Quenzo.fdb", as the user of the credentials file (app/credenciais_banco.h;
// SYSDBA by default), in the character set "CharsetBanco" of "Quenzo.Ini" asks for
// (by default the one the database's own default calls for).

#include "app/credenciais_banco.h"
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
// charsetBanco is "CharsetBanco" of "Quenzo.Ini": AUTO (also when empty), UTF8 or
// WIN1252, in any letter case; anything else throws std::runtime_error naming the key.
db::ConnectionParams ParametrosConexao(const QString& servidor, const QString& pathDB,
                                       const QString& charsetBanco = QLatin1String(db::charset::Auto),
                                       const CredenciaisBanco& credenciais = {});

}  // namespace trp
