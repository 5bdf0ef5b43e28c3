/*
 * Sends log lines to a replaceable sink. registrar turns line breaks into " | " and hands the text
 * to registro(). registro() returns the sink set by definirRegistro, or a standard-error writer
 * when none is set. The installed pointer is a plain global that is neither owned nor locked, so
 * the caller must keep the sink alive while it is installed.
 */
#include "services/registro.h"

#include <QDateTime>
#include <cstdio>
#include <cstdlib>

namespace trp {

namespace {
Registro* instalado = nullptr;

const char* prefixoJournal(Gravidade g) {
    switch (g) {
    // Syslog priorities 3, 4 and 6 (error, warning, info), which the journal reads from the start
    // of each line.
    case Gravidade::Erro: return "<3>";
    case Gravidade::Aviso: return "<4>";
    case Gravidade::Info: break;
    }
    return "<6>";
}

const char* nomeGravidade(Gravidade g) {
    switch (g) {
    case Gravidade::Erro: return "ERRO";
    case Gravidade::Aviso: return "AVISO";
    case Gravidade::Info: break;
    }
    return "INFO";
}
}  // namespace

void RegistroSaidaErro::escrever(Gravidade gravidade, const QString& linha) {
    // The journal stamps the time itself and reads the priority from the prefix.
    static const bool journal = std::getenv("JOURNAL_STREAM") != nullptr;
    const QByteArray texto = linha.toUtf8();
    if (journal)
        std::fprintf(stderr, "%s%s\n", prefixoJournal(gravidade), texto.constData());
    else
        std::fprintf(stderr, "%s trpquenzo %s: %s\n",
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8().constData(),
                     nomeGravidade(gravidade), texto.constData());
    std::fflush(stderr);
}

Registro& registro() {
    static RegistroSaidaErro saidaErro;
    return instalado ? *instalado : saidaErro;
}

void definirRegistro(Registro* r) { instalado = r; }

void registrar(Gravidade gravidade, const QString& texto) {
    QString linha = texto;
    // CRLF is replaced first, so a Windows line break becomes one " | " and not two.
    linha.replace(QLatin1String("\r\n"), QLatin1String(" | "));
    linha.replace(QLatin1Char('\r'), QLatin1String(" | "));
    linha.replace(QLatin1Char('\n'), QLatin1String(" | "));
    registro().escrever(gravidade, linha);
}

}  // namespace trp
