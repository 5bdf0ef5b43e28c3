#pragma once
// The terminal lock and the update guard: files held open for writing by one
// process exclude every other writer. A running terminal holds its lock file; the
// suite's updater ("QuenzoUpdate") holds its marker files while it works, and the
// terminal probes them with a shared lock that only such a holder refuses.

#include "platform/locked_file.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace trp {

using ArquivoTravamento = platform::LockedFile;

// "ATIVO_" + system + "." + the terminal padded to 3 digits, in the folder given
// (the current folder when it is blank).
QString NomeArquivoTravamento(int terminal, const QString& sistema, const QString& pasta = QString());
// A date and time as a day number since 30/12/1899 in exponent notation, right-
// aligned in 23 characters: the way the lock and marker files record their holder.
QString DataHoraExponencial(const QDateTime& quando);

// Takes the terminal's lock and writes who holds it; false when another instance
// holds it or on any error.
bool CriarArquivoTravamento(int terminal, const QString& sistema, ArquivoTravamento& arquivo, const QString& pasta);
// Releases this instance's lock and deletes its file; does nothing when this
// instance never took it, so another instance's file is left alone.
void LiberarArquivoTravamento(int terminal, const QString& sistema, ArquivoTravamento& arquivo);

// The updater's markers, in the program's folder.
inline constexpr const char* kPrefixoAtivoQuenzoUpdate = "ATIVO_QUENZOUPDATE_";
inline constexpr const char* kSufixoAtualizacaoServidor = "ATUALIZACAO_SERVIDOR";
// "ATUALIZACAO_TERMINAL." + the till number padded to 3 digits.
QString SufixoAtualizacaoTerminal(int iPDV_CODIGO);

// Probes one marker without creating or changing it: true when no update of that kind
// runs. Only the updater's exclusive hold on the marker is an update; other terminals
// probing at the same moment never are.
bool SemAtualizacao(const QString& sufixo);

inline const QString kMensagemAtualizacaoServidor = QStringLiteral(
    "Não é possível abrir o sistema pois uma atualização do QuenzoUpdate está sendo realizada no SERVIDOR.\r\r"
    "Aguarde a finalização do processo e tente novamente mais tarde.");
inline const QString kMensagemAtualizacaoTerminal = QStringLiteral(
    "Não é possível abrir o sistema pois uma atualização do QuenzoUpdate está sendo realizada no TERMINAL.\r\r"
    "Aguarde a finalização do processo e tente novamente mais tarde.");

// Shows the update-in-progress box: (message, kind "ATENCAO"/"ERRO", tall, with timer,
// till number for the re-check) -> confirmed.
using ExibirAvisoAtualizacao =
    std::function<bool(const QString& mensagem, const QString& tipo, bool alto, bool comTimer, int iPDV_CODIGO)>;

// The update guard of start-up: true when the program may go on; otherwise the box
// has been shown and the program has to end.
bool VerificaAtivoQuenzoUpdate(int iPDV_CODIGO, const ExibirAvisoAtualizacao& exibir);

}  // namespace trp
