#pragma once
// Every message and question to the user goes through this service: the program
// installs the real modal dialogs, tests install a recorder that answers for them.

#include <QString>

namespace trp {

enum class TipoCaixa { Informacao, Aviso, Erro };

class DialogsService {
public:
    virtual ~DialogsService() = default;
    // The system's plain message box with one "OK" button (technical messages).
    virtual void caixaMensagem(const QString& texto, TipoCaixa tipo) = 0;
    // The message box TfrmMensagem: waits until it is closed, unless a screen is open
    // (then it is shown over the screen, which goes on refreshing).
    virtual void exibirMensagem(const QString& titulo, const QString& texto, bool expandido) = 0;
    // The confirmation dialog TfrmConfirmar: true when the user confirmed.
    virtual bool exibirConfirmacao(const QString& texto) = 0;
};

// The service in force. Until one is installed, messages go to the standard error
// output and questions are answered no.
DialogsService& dialogs();
// Installs a service (not owned); nullptr puts the fallback back.
void instalarDialogs(DialogsService* service);

}  // namespace trp
