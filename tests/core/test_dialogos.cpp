// The confirmation dialog and the message box: layout, which label shows the text,
// keys and results; and the dialogs service running them modally.

#include "core/dialogos.h"
#include "recording_dialogs.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace trp;

namespace {

// Sends one key press to the form's focused widget, or to the form itself when nothing has focus,
// so the event starts where a real keystroke would. Only a press is sent and never a release. The
// repeat flag marks the press as an auto-repeat of a key already held.
void tecla(QWidget* frm, int key, const QString& texto = QString(), bool repetida = false) {
    QWidget* alvo = frm->focusWidget() ? frm->focusWidget() : frm;
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, texto, repetida);
    QApplication::sendEvent(alvo, &e);
}

// Runs the action on the modal window once it is up; a second timer closes whatever
// is still open, so a test never waits on a window.
void quandoAbrir(const std::function<void(QWidget*)>& acao) {
    // A zero-delay timer runs only once an event loop turns, and here that loop is the modal
    // call's own, so activeModalWidget is the window that call opened.
    QTimer::singleShot(0, [acao] {
        if (QWidget* w = QApplication::activeModalWidget()) acao(w);
    });
    // This is the fallback for an action that did not close the window. QMessageBox derives from
    // QDialog, so message boxes are rejected here too.
    QTimer::singleShot(3000, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
}

// Collects what the dialog's finished signal reported. A codigo of -1 means the dialog never
// finished, and fechamentos catches a dialog that closes more than once for one input.
struct Resultado {
    int fechamentos = 0;
    int codigo = -1;
};

// The counter lives on the heap and is deleted when the dialog is destroyed. The returned pointer
// is valid only while the dialog lives, and each test here reads it before the dialog goes away.
Resultado* observar(QDialog& d) {
    auto* r = new Resultado;
    // Passing the dialog as the context object disconnects the lambda when the dialog is
    // destroyed, so it never writes to a freed Resultado.
    QObject::connect(&d, &QDialog::finished, &d, [r](int codigo) {
        ++r->fechamentos;
        r->codigo = codigo;
    });
    QObject::connect(&d, &QObject::destroyed, [r] { delete r; });
    return r;
}

}  // namespace

TEST(Dialogos, ConfirmationLayout) {
    TfrmConfirmar frm;
    // The carriage return in this input is expected to appear as a line feed in the shown label.
    frm.Preparar(QStringLiteral("Deseja baixar o pedido?\rTodos os itens."));
    EXPECT_EQ(frm.size(), QSize(558, 239));
    EXPECT_TRUE(frm.windowFlags() & Qt::FramelessWindowHint);
    const std::pair<QWidget*, QRect> lugares[] = {
        {frm.pnlTitulo, QRect(8, 8, 542, 30)},     {frm.pnlMensagem, QRect(8, 44, 536, 114)},
        {frm.pnlBotoes, QRect(8, 161, 536, 64)},   {frm.lbExpandido, QRect(24, 11, 520, 100)},
        {frm.lbMensagem, QRect(7, 5, 520, 100)},   {frm.btnOK, QRect(92, 8, 165, 48)},
        {frm.btnCancelar, QRect(263, 8, 165, 48)},
    };
    // The object name is streamed so that a failing rectangle names its widget.
    for (const auto& [w, r] : lugares) EXPECT_EQ(w->geometry(), r) << w->objectName().toStdString();
    EXPECT_EQ(frm.lblTitulo->text(), QStringLiteral("Atenção"));
    EXPECT_EQ(frm.lblTitulo->pos(), QPoint(228, 2));
    EXPECT_EQ(frm.lblTitulo->font().pixelSize(), 21);
    EXPECT_EQ(frm.btnOK->text(), QStringLiteral("Confirmar"));
    EXPECT_EQ(frm.btnCancelar->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(frm.btnOK->font().pixelSize(), 12);
    EXPECT_EQ(frm.pnlMensagem->color(), QColor(Qt::black));
    EXPECT_EQ(frm.lbExpandido->text(), QStringLiteral("Deseja baixar o pedido?\nTodos os itens."));
    EXPECT_EQ(frm.lbExpandido->font().pixelSize(), 27);
    EXPECT_TRUE(frm.lbExpandido->font().bold());
    // isVisibleTo checks visibility relative to the form without showing it. The confirmation
    // always uses the large label.
    EXPECT_TRUE(frm.lbExpandido->isVisibleTo(&frm));
    EXPECT_FALSE(frm.lbMensagem->isVisibleTo(&frm));
}

TEST(Dialogos, MessageBoxLabelsBySize) {
    for (bool expandido : {true, false}) {
        TfrmMensagem frm;
        // The markup in the text is checked below to appear literally, since both labels use plain
        // text.
        frm.Preparar(QStringLiteral("ATENÇÃO"), QStringLiteral("<b>Número do TRP inválido.</b>"), expandido);
        EXPECT_EQ(frm.size(), QSize(558, 235));
        // The title is shown with two leading spaces before the given text.
        EXPECT_EQ(frm.lblTitulo->text(), QStringLiteral("  ATENÇÃO"));
        EXPECT_EQ(frm.btnOK->geometry(), QRect(193, 8, 165, 48));
        EXPECT_EQ(frm.btnOK->text(), QStringLiteral("Confirmar"));
        EXPECT_EQ(frm.btnOK->font().pixelSize(), 16);
        QLabel* mostrado = expandido ? frm.lbExpandido : frm.lbMensagem;
        QLabel* oculto = expandido ? frm.lbMensagem : frm.lbExpandido;
        EXPECT_TRUE(mostrado->isVisibleTo(&frm));
        EXPECT_FALSE(oculto->isVisibleTo(&frm));
        EXPECT_EQ(mostrado->text(), QStringLiteral("<b>Número do TRP inválido.</b>"));
        EXPECT_EQ(mostrado->textFormat(), Qt::PlainText);  // database texts are not markup
        // For the same text, the flag picks the label and its size: 27 pixels on the large label,
        // 19 on the small one.
        EXPECT_EQ(mostrado->font().pixelSize(), expandido ? 27 : 19);
    }
}

TEST(Dialogos, KeysAndButtons) {
    struct Caso {
        const char* nome;
        bool confirmar;  // which dialog
        std::function<void(QDialog&)> acao;
        int fechamentos;
        int codigo;
    };
    auto teclar = [](int key, const char* texto = "", bool repetida = false) {
        return [=](QDialog& d) { tecla(&d, key, QString::fromUtf8(texto), repetida); };
    };
    const int sim = QDialog::Accepted;
    const int nao = QDialog::Rejected;
    // Confirmation accepts only on Return or keypad Enter, rejects on Esc, on Cancelar or on a
    // plain close, and ignores letters. The message box accepts on any key except Esc, which
    // rejects it. A lone Shift or an auto-repeated key does nothing, which the expected (0, -1)
    // shows.
    const Caso casos[] = {
        {"confirm: Enter", true, teclar(Qt::Key_Return, "\r"), 1, sim},
        {"confirm: keypad Enter", true, teclar(Qt::Key_Enter, "\r"), 1, sim},
        {"confirm: Esc", true, teclar(Qt::Key_Escape), 1, nao},
        {"confirm: a letter does nothing", true, teclar(Qt::Key_S, "s"), 0, -1},
        {"confirm: Confirmar", true, [](QDialog& d) { static_cast<TfrmConfirmar&>(d).btnOK->click(); }, 1, sim},
        {"confirm: Cancelar", true, [](QDialog& d) { static_cast<TfrmConfirmar&>(d).btnCancelar->click(); }, 1, nao},
        {"confirm: closed otherwise", true, [](QDialog& d) { d.show(); d.close(); }, 1, nao},
        {"message: Esc", false, teclar(Qt::Key_Escape), 1, nao},
        {"message: any key", false, teclar(Qt::Key_X, "x"), 1, sim},
        {"message: Enter", false, teclar(Qt::Key_Return, "\r"), 1, sim},
        {"message: F5", false, teclar(Qt::Key_F5), 1, sim},
        {"message: a lone Shift", false, teclar(Qt::Key_Shift), 0, -1},
        {"message: a key held from before", false, teclar(Qt::Key_Return, "\r", true), 0, -1},
        {"message: Confirmar", false, [](QDialog& d) { static_cast<TfrmMensagem&>(d).btnOK->click(); }, 1, sim},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The dialog is deleted at the end of each pass, which also frees its Resultado after the
        // checks have read it.
        std::unique_ptr<QDialog> d;
        if (c.confirmar) {
            auto* f = new TfrmConfirmar;
            f->Preparar(QStringLiteral("Confirma?"));
            d.reset(f);
        } else {
            auto* f = new TfrmMensagem;
            f->Preparar(QStringLiteral("ATENÇÃO"), QStringLiteral("Texto"), false);
            d.reset(f);
        }
        Resultado* r = observar(*d);
        // The dialog is never run modally here; keys reach it directly through sendEvent.
        c.acao(*d);
        EXPECT_EQ(r->fechamentos, c.fechamentos);
        EXPECT_EQ(r->codigo, c.codigo);
    }
}

TEST(Dialogos, KeysReachTheFormBeforeAFocusedButton) {
    TfrmConfirmar frm;
    frm.Preparar(QStringLiteral("Confirma?"));
    frm.show();
    // With Cancelar focused, tecla delivers the Return to that button instead of the form.
    frm.btnCancelar->setFocus();
    Resultado* r = observar(frm);
    tecla(&frm, Qt::Key_Return, QStringLiteral("\r"));  // arrives at "Cancelar", the form takes it first
    EXPECT_EQ(r->codigo, QDialog::Accepted);
}

TEST(Dialogos, FreeFunctionsGoThroughTheService) {
    test::RecordingDialogs gravador;
    // Answers are handed out in call order: the first confirmation gets true, the second gets
    // false.
    gravador.responder({true, false});
    EXPECT_TRUE(ExibirConfirmacao(QStringLiteral("Baixar?")));
    EXPECT_FALSE(ExibirConfirmacao(QStringLiteral("Sair?")));
    ExibirMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Pedido baixado."), true);
    EXPECT_EQ(gravador.confirmacoes, QStringList({QStringLiteral("Baixar?"), QStringLiteral("Sair?")}));
    // Only the message text is recorded, not its title.
    EXPECT_EQ(gravador.mensagens, QStringList({QStringLiteral("Pedido baixado.")}));
}

TEST(Dialogos, QtServiceShowsTheModalDialogs) {
    DialogosQt servico;
    struct Caso {
        int tecla;
        bool esperado;
    };
    for (const Caso c : {Caso{Qt::Key_Return, true}, Caso{Qt::Key_Escape, false}}) {
        QString texto;
        // Must be armed before the blocking call below, which does not return until the dialog
        // closes.
        quandoAbrir([&texto, c](QWidget* w) {
            // The label is read before the key closes the dialog.
            if (auto* f = qobject_cast<TfrmConfirmar*>(w)) texto = f->lbExpandido->text();
            // Return carries "\r" as its text, and Escape carries none.
            tecla(w, c.tecla, c.tecla == Qt::Key_Return ? QStringLiteral("\r") : QString());
        });
        EXPECT_EQ(servico.exibirConfirmacao(QStringLiteral("Baixar o pedido?")), c.esperado);
        EXPECT_EQ(texto, QStringLiteral("Baixar o pedido?"));
    }

    QString titulo;
    quandoAbrir([&titulo](QWidget* w) {
        if (auto* f = qobject_cast<TfrmMensagem*>(w)) titulo = f->lblTitulo->text();
        // Any key closes the message box, so Space is enough to end the modal call.
        tecla(w, Qt::Key_Space, QStringLiteral(" "));
    });
    servico.exibirMensagem(QStringLiteral("AVISO"), QStringLiteral("Sem pedidos."), false);
    EXPECT_EQ(titulo, QStringLiteral("  AVISO"));
}

TEST(Dialogos, PlainMessageBoxIconByKind) {
    DialogosQt servico;
    const std::pair<TipoCaixa, QMessageBox::Icon> casos[] = {
        {TipoCaixa::Informacao, QMessageBox::Information},
        {TipoCaixa::Aviso, QMessageBox::Warning},
        {TipoCaixa::Erro, QMessageBox::Critical},
    };
    for (const auto& [tipo, icone] : casos) {
        QMessageBox::Icon visto = QMessageBox::NoIcon;
        QString texto;
        int botoes = 0;
        quandoAbrir([&](QWidget* w) {
            auto* caixa = qobject_cast<QMessageBox*>(w);
            // A window that is not a message box is left to the 3000 ms timer.
            if (!caixa) return;
            visto = caixa->icon();
            texto = caixa->text();
            botoes = caixa->buttons().size();
            // Clicking Ok ends the modal call. botoes equal to 1 confirms that Ok is the only
            // button.
            caixa->button(QMessageBox::Ok)->click();
        });
        servico.caixaMensagem(QStringLiteral("Falha na conexão.\rTente de novo."), tipo);
        EXPECT_EQ(visto, icone);
        // As with the dialogs, the "\r" in the text reaches the box as "\n".
        EXPECT_EQ(texto, QStringLiteral("Falha na conexão.\nTente de novo."));
        EXPECT_EQ(botoes, 1);
    }
}
