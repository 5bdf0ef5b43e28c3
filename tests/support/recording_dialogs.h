#pragma once
// A dialogs service for tests: keeps every text shown and answers questions as the
// test says. Installed for its lifetime.

#include "services/dialogs_service.h"

#include <QString>
#include <QStringList>
#include <deque>

namespace trp::test {

class RecordingDialogs : public DialogsService {
public:
    RecordingDialogs();
    ~RecordingDialogs() override;

    void caixaMensagem(const QString& texto, TipoCaixa tipo) override;
    void exibirMensagem(const QString& titulo, const QString& texto, bool expandido) override;
    bool exibirConfirmacao(const QString& texto) override;

    // Answers for the next confirmations, in order; when none is left the answer is no.
    void responder(std::initializer_list<bool> respostas) { respostas_.insert(respostas_.end(), respostas); }

    // Every text shown, in order: plain boxes, messages ("title: text") and questions.
    QStringList textos;
    QStringList caixas;
    QStringList mensagens;
    QStringList confirmacoes;
    void limpar();

private:
    std::deque<bool> respostas_;
};

}  // namespace trp::test
