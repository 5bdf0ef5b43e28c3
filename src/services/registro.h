#pragma once
// The terminal's log: what it did and what went wrong, one line an event, for the
// support person who reads a store's day ("journalctl --user -u trpquenzo").
//
// The program writes to the standard error, which the service manager hands to the
// system journal; tests install a recorder with definirRegistro.

#include <QString>

namespace trp {

enum class Gravidade { Info, Aviso, Erro };

class Registro {
public:
    virtual ~Registro() = default;
    // One event; the text holds no line breaks.
    virtual void escrever(Gravidade gravidade, const QString& linha) = 0;
};

// The standard error: with a priority prefix the journal reads when the standard error
// is the journal (JOURNAL_STREAM), otherwise with the local time and the severity.
class RegistroSaidaErro : public Registro {
public:
    void escrever(Gravidade gravidade, const QString& linha) override;
};

// The log in use: the standard error unless one was installed.
Registro& registro();
// Installs a log (nullptr: back to the standard error); the caller keeps it alive.
void definirRegistro(Registro* r);

// Writes to the log in use; line breaks in the text become " | ".
void registrar(Gravidade gravidade, const QString& texto);
inline void registrarInfo(const QString& texto) { registrar(Gravidade::Info, texto); }
inline void registrarAviso(const QString& texto) { registrar(Gravidade::Aviso, texto); }
inline void registrarErro(const QString& texto) { registrar(Gravidade::Erro, texto); }

}  // namespace trp
