#pragma once
// The user and password the terminal attaches to the store's database with. They live
// in a file of their own, apart from "Quenzo.Ini", so that only the terminal's user
// can read them: the package installs it readable by root and the group trpquenzo.
//
//     [Banco]
//     Usuario=SYSDBA
//     Senha=...
//
// The file is the option "--credentials FILE" (or "--credentials=FILE"), else the
// environment variable TRP_CREDENTIALS, else "Credenciais.Ini" in the program's folder.
// A missing file, key or empty value gives the suite's defaults (SYSDBA and its
// built-in password). The password is never written to the log nor shown.

#include <QString>
#include <QStringList>

namespace trp {

inline constexpr const char* kArquivoCredenciais = "Credenciais.Ini";
inline constexpr const char* kSecaoCredenciais = "Banco";
inline constexpr const char* kChaveUsuario = "Usuario";
inline constexpr const char* kChaveSenha = "Senha";
inline constexpr const char* kOpcaoCredenciais = "--credentials";
inline constexpr const char* kVariavelCredenciais = "TRP_CREDENTIALS";

struct CredenciaisBanco {
    QString usuario = QStringLiteral("SYSDBA");
    QString senha = QStringLiteral("lanternox");
    QString arquivo;            // the file they were looked for in
    bool doArquivo = false;     // the file existed and was read
};

// Takes "--credentials FILE" or "--credentials=FILE" out of the arguments and makes it
// the file ArquivoCredenciais names (as "--root" is taken).
void TomarOpcaoCredenciais(QStringList& argumentos);
// Sets the file explicitly (the option; tests). An empty name forgets it.
void DefinirArquivoCredenciais(const QString& arquivo);
// The credentials file in use (local path).
QString ArquivoCredenciais();

// Reads the file. A file that exists but cannot be read throws std::runtime_error
// naming it and the system's reason (the terminal's user is not in its group, say):
// the defaults would only end in a refused login that hides the real cause. A file
// other users of the computer may read is used, with a warning in the log.
CredenciaisBanco LerCredenciaisBanco(const QString& arquivo = ArquivoCredenciais());

// What the store has to correct when the database refused the user or the password:
// the user tried, the file and its keys. Never the password.
QString MensagemAcessoRecusado(const CredenciaisBanco& c);

}  // namespace trp
