/*
 * Each dialog call is recorded in its own list and in textos, and confirmations are answered from
 * the queue that responder fills. The constructor registers the object through instalarDialogs,
 * and the destructor clears that registration with nullptr.
 */
#include "recording_dialogs.h"

namespace trp::test {

RecordingDialogs::RecordingDialogs() { instalarDialogs(this); }
RecordingDialogs::~RecordingDialogs() { instalarDialogs(nullptr); }

void RecordingDialogs::caixaMensagem(const QString& texto, TipoCaixa) {
    caixas << texto;
    textos << texto;
}

void RecordingDialogs::exibirMensagem(const QString& titulo, const QString& texto, bool) {
    mensagens << texto;
    textos << titulo + QStringLiteral(": ") + texto;
}

bool RecordingDialogs::exibirConfirmacao(const QString& texto) {
    confirmacoes << texto;
    textos << texto;
    if (respostas_.empty()) return false;
    const bool r = respostas_.front();
    respostas_.pop_front();
    return r;
}

// Queued answers stay in place; only the recorded texts are cleared.
void RecordingDialogs::limpar() {
    textos.clear();
    caixas.clear();
    mensagens.clear();
    confirmacoes.clear();
}

}  // namespace trp::test
