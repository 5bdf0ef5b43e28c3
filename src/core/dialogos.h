#pragma once
// The two standard dialogs of the screens: the confirmation dialog and the message
// box, their free functions, and the real modal dialogs service that start-up installs.

#include "services/dialogs_service.h"

#include <QDialog>
#include <QString>

class QLabel;
class QKeyEvent;

namespace trp {

namespace ui {
class QuenzoBtnbar;
class QuenzoPanelColor;
}  // namespace ui

// What both dialogs share: borderless, centred on the screen, the skin's menu picture
// behind a black title strip, a black message strip with a large and a small label,
// and a black button strip. Texts are shown as plain text.
class TfrmDialogoPadrao : public QDialog {
    Q_OBJECT
public:
    ui::QuenzoPanelColor* pnlTitulo;
    ui::QuenzoPanelColor* pnlMensagem;
    ui::QuenzoPanelColor* pnlBotoes;
    QLabel* lblTitulo;
    QLabel* lbExpandido;  // large text
    QLabel* lbMensagem;   // small text

    // Shows the text in the large or the small label, hiding the other.
    void MostrarTexto(const QString& Texto, bool Expandido);

protected:
    TfrmDialogoPadrao(int Altura, QWidget* parent);
    ui::QuenzoBtnbar* criarBotao(const QString& nome, const QString& legenda, int esquerda, int pixelsLegenda);
    void showEvent(QShowEvent* e) override;
    // Keys seen by the dialog before its controls; true when taken.
    virtual bool FormKeyDown(QKeyEvent* e) = 0;
};

// The confirmation dialog: "Confirmar" (Enter) closes it with yes, "Cancelar" (Esc)
// with no; any other way of closing it counts as no.
class TfrmConfirmar : public TfrmDialogoPadrao {
    Q_OBJECT
public:
    explicit TfrmConfirmar(QWidget* parent = nullptr);
    ui::QuenzoBtnbar* btnOK;
    ui::QuenzoBtnbar* btnCancelar;

    // The question, in the large label.
    void Preparar(const QString& Texto);
    // True when it closed with "Confirmar".
    bool Confirmado() const { return result() == QDialog::Accepted; }

protected:
    bool FormKeyDown(QKeyEvent* e) override;
};

// The message box: Esc closes it, any other key presses "Confirmar", which closes it.
class TfrmMensagem : public TfrmDialogoPadrao {
    Q_OBJECT
public:
    explicit TfrmMensagem(QWidget* parent = nullptr);
    ui::QuenzoBtnbar* btnOK;

    // Title (after two blanks), the text in the large label when expanded, otherwise
    // in the small one, and the box's height of 235.
    void Preparar(const QString& Titulo, const QString& Texto, bool Expandido);

protected:
    bool FormKeyDown(QKeyEvent* e) override;
};

// Shows the confirmation dialog with the text and waits: true when confirmed.
bool ExibirConfirmacao(const QString& Texto);
// Shows the message box with the title and the text and waits until it is closed;
// expanded chooses the larger text.
void ExibirMensagem(const QString& Titulo, const QString& Texto, bool Expandido = false);

// While a screen is open, a message never stops its refresh: the message box and the
// plain box are shown over it without waiting (one box per text), and the screen goes
// on. Before a screen opens (start-up) and after it closed they wait, as the program
// ends after some of them. A screen's logic holds a TelaAberta while it lives.
class TelaAberta {
public:
    TelaAberta();
    ~TelaAberta();
    TelaAberta(const TelaAberta&) = delete;
    TelaAberta& operator=(const TelaAberta&) = delete;
};

// The program's dialogs service: the confirmation, modal over the active window; the
// message box and the system's plain message box (technical messages), which wait
// only while no screen is open.
class DialogosQt : public DialogsService {
public:
    void caixaMensagem(const QString& texto, TipoCaixa tipo) override;
    void exibirMensagem(const QString& titulo, const QString& texto, bool expandido) override;
    bool exibirConfirmacao(const QString& texto) override;
};

// Installs the real modal dialogs for the whole run (start-up calls it first thing).
void instalarDialogosQt();

// A text of the system, with its "\r" line breaks, as the labels show it.
QString TextoParaTela(const QString& texto);

}  // namespace trp
