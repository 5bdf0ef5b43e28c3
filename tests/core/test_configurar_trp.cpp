// The terminal setup dialog on the offscreen platform: its fields, keys, validation
// messages and the seven keys it writes.

#include "services/tmd.h"
#include "core/configurar_trp.h"
#include "recording_dialogs.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trp;

namespace {

// Each test gets a fresh temporary folder and a RecordingDialogs whose recorded texts and boxes
// are checked.
class ConfigurarTRP : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    // The ini lives in a TRPQuenzo subfolder that is not created beforehand, so confirming must
    // make the folder.
    QString arquivo() const { return tmp.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Ini"); }
    QByteArray conteudo() const {
        QFile f(arquivo());
        // A file that cannot be opened reads as "<missing>", so a comparison with expected content
        // fails with a readable value.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A key typed where the focus is, the way the keyboard sends it.
    static void tecla(QWidget* frm, int key, const QString& texto = QString(), Qt::KeyboardModifiers mod = Qt::NoModifier) {
        // Keys go to the focused widget as real typing would; with nothing focused the form itself
        // receives them.
        QWidget* alvo = frm->focusWidget() ? frm->focusWidget() : frm;
        QKeyEvent e(QEvent::KeyPress, key, mod, texto);
        QApplication::sendEvent(alvo, &e);
    }
    static void digitar(QWidget* frm, const QString& texto) {
        // Digits send their own key code; any other character goes as Key_A with its own text,
        // enough for the fields to refuse it.
        for (const QChar c : texto) tecla(frm, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    }

    QTemporaryDir tmp;
    test::RecordingDialogs dialogos;
    TMD md;
};

TEST_F(ConfigurarTRP, LayoutAndTheNumbersItOpensWith) {
    TfrmPDVQuenzo frm(md, arquivo());
    // A terminal of 0 shows as an empty field.
    frm.mostrarNumeros(3, 0);
    EXPECT_EQ(frm.edtTRP->text(), QStringLiteral("3"));
    EXPECT_EQ(frm.edtTerminal->text(), QString());
    // The fixed 487 width is the one OddWidthsRoundHalvesToEven lays a title bar on.
    EXPECT_EQ(frm.size(), QSize(487, 290));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("TRPQuenzo - Configuração"));
    EXPECT_EQ(frm.pnlDados->geometry(), QRect(11, 42, 466, 153));
    EXPECT_EQ(frm.pnlBotoes->geometry(), QRect(11, 204, 466, 74));
    EXPECT_EQ(frm.edtTRP->geometry(), QRect(70, 103, 65, 35));
    EXPECT_EQ(frm.edtTerminal->geometry(), QRect(376, 103, 65, 35));
    EXPECT_EQ(frm.btnConfirmar->geometry(), QRect(23, 12, 200, 50));
    EXPECT_EQ(frm.btnFechar->geometry(), QRect(242, 12, 200, 50));
    EXPECT_EQ(frm.btnConfirmar->text(), QStringLiteral("&Confirmar [F5]"));
    EXPECT_EQ(frm.btnFechar->text(), QStringLiteral("&Fechar [F7]"));
    EXPECT_EQ(frm.lblMensagem->text(), QStringLiteral("O número deste TRP e / ou o número deste\nTERMINAL não estão "
                                                      "configurados.\nPor favor, informe-os logo abaixo."));

    // Its title bar: caption and close button only.
    const auto* caption = frm.pnlTitulo->findChild<QLabel*>(QStringLiteral("lblCaptionTitulo"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("TRP-PDVQuenzo "));
    EXPECT_NE(frm.pnlTitulo->findChild<QWidget*>(QStringLiteral("btnFecharTitulo")), nullptr);
    // These may exist as long as they are hidden within the dialog.
    for (const char* escondido : {"btnFontePedido", "imgRelogioTitulo", "lblDataTitulo"}) {
        const auto* w = frm.pnlTitulo->findChild<QWidget*>(QLatin1String(escondido));
        EXPECT_TRUE(w == nullptr || !w->isVisibleTo(&frm)) << escondido;
    }
    for (const char* ausente : {"btnSenhas", "btnConsolidado"})
        EXPECT_EQ(frm.pnlTitulo->findChild<QWidget*>(QLatin1String(ausente)), nullptr) << ausente;

    TfrmPDVQuenzo vazio(md, arquivo());
    // A TRP of -1 also shows as an empty field.
    vazio.mostrarNumeros(-1, 12);
    EXPECT_EQ(vazio.edtTRP->text(), QString());
    EXPECT_EQ(vazio.edtTerminal->text(), QStringLiteral("12"));
}

TEST_F(ConfigurarTRP, FieldsTakeTwoDigitsAndEnterMovesOn) {
    TfrmPDVQuenzo frm(md, arquivo());
    frm.show();
    frm.edtTRP->setFocus();
    // "a1b23": a and b are refused, 1 and 2 accepted, and 3 refused since the field already holds
    // two digits, giving "12".
    digitar(&frm, QStringLiteral("a1b23"));
    EXPECT_EQ(frm.edtTRP->text(), QStringLiteral("12"));
    tecla(&frm, Qt::Key_Backspace);
    EXPECT_EQ(frm.edtTRP->text(), QStringLiteral("1"));
    // Return steps forward TRP, Terminal, Confirmar.
    tecla(&frm, Qt::Key_Return);
    EXPECT_EQ(frm.focusWidget(), frm.edtTerminal);
    digitar(&frm, QStringLiteral("x5"));
    EXPECT_EQ(frm.edtTerminal->text(), QStringLiteral("5"));
    tecla(&frm, Qt::Key_Return);
    EXPECT_EQ(frm.focusWidget(), frm.btnConfirmar);
    tecla(&frm, Qt::Key_Escape);  // back to the previous control
    EXPECT_EQ(frm.focusWidget(), frm.edtTerminal);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(ConfigurarTRP, InvalidNumbersKeepTheDialogOpen) {
    TfrmPDVQuenzo frm(md, arquivo());
    frm.show();
    frm.edtTerminal->setFocus();
    // F5 confirms; with TRP empty it reports the TRP and moves focus there, though focus was on
    // the terminal.
    tecla(&frm, Qt::Key_F5);
    EXPECT_EQ(dialogos.textos, QStringList{QStringLiteral("ATENÇÃO: Número do TRP inválido.")});
    EXPECT_EQ(frm.focusWidget(), frm.edtTRP);

    dialogos.limpar();
    frm.edtTRP->setText(QStringLiteral("5"));
    tecla(&frm, Qt::Key_F5);
    EXPECT_EQ(dialogos.textos, QStringList{QStringLiteral("ATENÇÃO: Número do TERMINAL inválido.")});
    EXPECT_EQ(frm.focusWidget(), frm.edtTerminal);

    dialogos.limpar();
    // "00" is rejected as a TRP number.
    frm.edtTRP->setText(QStringLiteral("00"));
    frm.edtTerminal->setText(QStringLiteral("1"));
    tecla(&frm, Qt::Key_F5, QString(), Qt::ShiftModifier);  // Shift+F5 does nothing
    EXPECT_TRUE(dialogos.textos.isEmpty());
    frm.btnConfirmar->click();
    EXPECT_EQ(dialogos.textos, QStringList{QStringLiteral("ATENÇÃO: Número do TRP inválido.")});

    EXPECT_TRUE(frm.isVisible());
    // A failed check neither closes the dialog, sets a result nor writes the file.
    EXPECT_EQ(frm.result(), 0);
    EXPECT_FALSE(QFile::exists(arquivo()));
}

TEST_F(ConfigurarTRP, ConfirmingWritesTheSevenKeys) {
    // A new file in a folder that does not exist yet.
    TfrmPDVQuenzo novo(md, arquivo());
    novo.show();
    novo.mostrarNumeros(3, 4);
    novo.edtTRP->setFocus();
    // F5 confirms from the TRP field with both numbers valid.
    tecla(&novo, Qt::Key_F5);
    EXPECT_EQ(novo.result(), QDialog::Accepted);
    EXPECT_EQ(novo.trp(), 3);
    EXPECT_EQ(novo.terminal(), 4);
    // The new file uses CRLF endings: the section, then seven keys in this order, with the font
    // keys at 8, 12, 12 and 22 and OrdemConsolidado at 1.
    EXPECT_EQ(conteudo(), QByteArray("[Configuracoes]\r\nTrp=3\r\nTerminalTRP=4\r\nFontAreaPedido=8\r\nFontTRPTodos=12\r\n"
                                     "FontTRP=12\r\nFontConsolidado=22\r\nOrdemConsolidado=1\r\n"));

    // An existing file: the font choices go back to their defaults, other lines stay.
    {
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An existing file with LF endings, two font keys off their defaults and one unrelated
        // key.
        f.write("[Configuracoes]\nTrp=3\nFontTRP=14\nFontConsolidado=24\nOutra=x\n");
    }
    TfrmPDVQuenzo existente(md, arquivo());
    existente.mostrarNumeros(7, 9);
    existente.btnConfirmar->click();
    EXPECT_EQ(existente.result(), QDialog::Accepted);
    // Keys already there are rewritten in place with LF kept, Outra stays, and the four missing
    // keys are appended after it.
    EXPECT_EQ(conteudo(), QByteArray("[Configuracoes]\nTrp=7\nFontTRP=12\nFontConsolidado=22\nOutra=x\nTerminalTRP=9\n"
                                     "FontAreaPedido=8\nFontTRPTodos=12\nOrdemConsolidado=1\n"));
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(ConfigurarTRP, AFolderThatCannotBeMadeKeepsTheDialogOpen) {
    // Both falta and TRPQuenzo are missing here.
    const QString semPai = tmp.path() + QStringLiteral("/falta/TRPQuenzo/TRPQuenzo.Ini");
    TfrmPDVQuenzo frm(md, semPai);
    frm.show();
    frm.mostrarNumeros(1, 1);
    frm.btnConfirmar->click();
    ASSERT_EQ(dialogos.caixas.size(), 1);
    // The message names the innermost folder after a carriage return, and nothing is written.
    EXPECT_EQ(dialogos.caixas[0],
              QStringLiteral("Não foi possível criar o seguinte diretório: \r") + tmp.path() + QStringLiteral("/falta/TRPQuenzo"));
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(QFile::exists(semPai));
}

TEST_F(ConfigurarTRP, LeavingWithoutConfirmingChangesNothing) {
    TfrmPDVQuenzo frm(md, arquivo());
    frm.show();
    frm.mostrarNumeros(3, 4);
    // F7 closes with Rejected and writes nothing, even with numbers filled in.
    tecla(&frm, Qt::Key_F7);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(arquivo()));

    // The title bar's close button is the same as "Fechar".
    TfrmPDVQuenzo outro(md, arquivo());
    outro.show();
    outro.mostrarNumeros(3, 4);
    auto* fechar = outro.pnlTitulo->findChild<QAbstractButton*>(QStringLiteral("btnFecharTitulo"));
    ASSERT_NE(fechar, nullptr);
    fechar->click();
    EXPECT_FALSE(outro.isVisible());
    EXPECT_EQ(outro.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(arquivo()));

    std::int16_t trp = 3, terminal = 0;
    // A blank file name makes ExibirForm return false with one text and leave trp and terminal as
    // passed.
    EXPECT_FALSE(TfrmPDVQuenzo::ExibirForm(md, QStringLiteral("  "), trp, terminal));
    EXPECT_EQ(dialogos.textos,
              QStringList{QStringLiteral("ATENÇÃO: Nome de arquivo inválido para o arquivo de configuração de TRP.")});
    EXPECT_EQ(trp, 3);
    EXPECT_EQ(terminal, 0);
}

}  // namespace
