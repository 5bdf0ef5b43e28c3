/*
 * Holds the process-wide dialog service. dialogs() returns the installed one, or else a fallback
 * that writes to stderr.
 */
#include "services/dialogs_service.h"

#include <cstdio>

namespace trp {

namespace {
class StderrDialogs : public DialogsService {
public:
    void caixaMensagem(const QString& texto, TipoCaixa) override {
        std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
    }
    void exibirMensagem(const QString& titulo, const QString& texto, bool) override {
        std::fprintf(stderr, "%s: %s\n", titulo.toUtf8().constData(), texto.toUtf8().constData());
    }
    bool exibirConfirmacao(const QString& texto) override {
        // The fallback prints the question marked "(não)" and answers false, so nothing that waits
        // for a confirmation goes ahead without a real service.
        std::fprintf(stderr, "%s (não)\n", texto.toUtf8().constData());
        return false;
    }
};

StderrDialogs fallback;
DialogsService* current = nullptr;
}  // namespace

DialogsService& dialogs() { return current ? *current : fallback; }
void instalarDialogs(DialogsService* service) { current = service; }

}  // namespace trp
