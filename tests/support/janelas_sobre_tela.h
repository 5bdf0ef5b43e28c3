#pragma once
// Real windows over a view, as the program's dialogs are: a modal one that takes the
// focus into a control of its own and closes once it is up, and messages shown without
// waiting. The platform's activation moves into them and, when they close, wherever
// the platform puts it; keys then go as the window system sends them, to the view's
// window and on to whatever has its focus, not to a widget the test chose.

#include "core/dialogos.h"
#include "recording_dialogs.h"
#include "quando_modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>
#include <vector>

namespace trp::test {

// Opens a modal dialog over dono, its field with the focus, and returns once it was
// shown and closed.
inline void AbrirEFecharJanela(QWidget* dono) {
    QDialog janela(dono ? dono->window() : nullptr);
    janela.setObjectName(QStringLiteral("janelaSobreTela"));
    janela.resize(300, 200);
    auto* campo = new QLineEdit(&janela);
    campo->setFocus();
    QuandoModal([&janela] {
        if (!janela.isVisible()) return false;
        janela.reject();
        return true;
    });
    janela.exec();
}

// The recorder, with real windows: each confirmation opens and closes a modal dialog
// before its answer, each message shows a window without waiting until fecharMensagens.
class DialogosComJanelas : public RecordingDialogs {
public:
    void exibirMensagem(const QString& titulo, const QString& texto, bool expandido) override {
        RecordingDialogs::exibirMensagem(titulo, texto, expandido);
        auto* caixa = new QDialog(QApplication::activeWindow());
        caixa->setAttribute(Qt::WA_DeleteOnClose);
        caixa->resize(300, 200);
        caixa->show();
        caixa->activateWindow();
        abertas_.push_back(caixa);
    }
    bool exibirConfirmacao(const QString& texto) override {
        AbrirEFecharJanela(QApplication::activeWindow());
        return RecordingDialogs::exibirConfirmacao(texto);
    }
    void fecharMensagens() {
        for (const QPointer<QDialog>& caixa : abertas_)
            if (caixa) caixa->close();
        abertas_.clear();
    }
    ~DialogosComJanelas() override { fecharMensagens(); }

private:
    std::vector<QPointer<QDialog>> abertas_;
};

// Lets the event loop finish what a closed window left behind.
inline void Assentar();

// A message over the view shown without waiting, as the screens' messages are, then
// closed.
inline void MensagemSemEspera(DialogosComJanelas& janelas) {
    ExibirMensagem(QStringLiteral("Aviso"), QStringLiteral("texto"));
    Assentar();
    janelas.fecharMensagens();
}

// The title bar's "Senhas" of the view pressed (the test registers what it opens).
inline void SenhasDaBarra(QWidget* tela) {
    tela->findChild<QAbstractButton*>(QStringLiteral("btnSenhas"))->click();
}

// Lets the event loop finish what a closed window left behind.
inline void Assentar() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A key pressed and released on the view's window.
inline void TeclaNaJanela(QWidget* tela, int tecla) {
    QWindow* janela = tela->window()->windowHandle();
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(janela, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(janela, &release);
}

}  // namespace trp::test
