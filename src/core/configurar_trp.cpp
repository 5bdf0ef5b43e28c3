/*
 * A frameless dialog that asks for the station's TRP and terminal numbers and writes them, with
 * default font sizes, to the station's ini file. ExibirForm checks the file name, prefills the
 * fields, runs the dialog modally and copies the numbers back only on confirm. Keys are handled in
 * two places: the event filter on the two fields admits only digits and moves the focus on Enter,
 * while KeyPreview handles F5, F7, Escape and Enter on a button for the whole form. Confirming
 * validates both numbers, writes the file and accepts.
 */
#include "core/configurar_trp.h"

#include "core/dialogos.h"
#include "services/error_guard.h"
#include "services/ini_files.h"
#include "core/telas_da_barra.h"
#include "core/titulo_tela.h"
#include "core/funcoes_texto.h"
#include "platform/paths.h"
#include "ui/construtores.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/key_preview.h"
#include "ui/picture_box.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"
#include "ui/recursos.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QScreen>
#include <QStyle>

namespace trp {

namespace {
// Section of the ini file that receives every key gravar writes.
const QString kSecao = QStringLiteral("Configuracoes");
const QString kAtencao = QStringLiteral("ATENÇÃO");

QLabel* rotulo(QWidget* pai, const QString& texto, int x, int y) {
    QLabel* l = ui::Legenda(pai, {}, texto);
    l->move(x, y);
    return l;
}

// At most two characters, so a validated number runs from 1 to 99.
QLineEdit* campoNumero(QWidget* pai, int x, int y) {
    auto* e = new QLineEdit(pai);
    e->setGeometry(x, y, 65, 35);
    e->setMaxLength(2);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFont(ui::fontePixels(24, true));
    e->setStyleSheet(QStringLiteral("QLineEdit { background: #535353; color: white; border: none; }"));
    return e;
}

// The dialog is worked from the keyboard: its buttons take the focus.
ui::QuenzoBtnbar* botaoAzul(QWidget* pai, const QString& texto, int x, int y) {
    return ui::BotaoBarra(pai, {}, texto, QRect(x, y, 200, 50), ui::fontePontos(9, true), Qt::StrongFocus);
}

// Text that is not a number gives 0, which btnConfirmarClick rejects.
int numeroDoCampo(const QLineEdit* campo) { return InteiroOuPadrao(campo->text(), 0); }

// With Shift, Ctrl or Alt held, the form's keys are left alone.
bool semModificadores(const QKeyEvent* e) {
    return !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}
}  // namespace

TfrmPDVQuenzo::TfrmPDVQuenzo(TMD& md, const QString& arquivo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), arquivo_(arquivo) {
    setObjectName(QLatin1String(kFormConfiguracao));
    setWindowTitle(QStringLiteral("TRPQuenzo - Configuração"));
    setFixedSize(487, 290);

    // The background image covers the area below the title panel.
    ui::aplicarFundo(this, ui::Interface().ImageMain(),
                     QRect(0, AlturaPainelTitulo, width(), height() - AlturaPainelTitulo));

    // The bar knows this dialog by its name: no "Senhas" and no "Consolidado" here.
    pnlTitulo = MontarPainelTitulo(md, this, QStringLiteral("TRP-PDVQuenzo "));
    // The bar builds these controls and they are then hidden. A name findChild does not find
    // returns null and is skipped.
    for (const char* nome : {"btnFontePedido", "imgRelogioTitulo", "lblDataTitulo"})
        if (QWidget* w = pnlTitulo->findChild<QWidget*>(QLatin1String(nome))) w->hide();

    pnlDados = ui::Quadro(this, {}, QRect(11, 42, 466, 153));
    imgInformacao = new QLabel(pnlDados);
    imgInformacao->setGeometry(21, 35, 32, 32);
    const QPixmap informacao = ui::figura(QStringLiteral("INFORMACAO"));
    imgInformacao->setScaledContents(true);
    // The style's information icon is used when the resource picture is null.
    imgInformacao->setPixmap(informacao.isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32)
                                                 : informacao);
    lblMensagem = rotulo(pnlDados,
                         QStringLiteral("O número deste TRP e / ou o número deste\n"
                                        "TERMINAL não estão configurados.\n"
                                        "Por favor, informe-os logo abaixo."),
                         79, 22);
    lblTRP = rotulo(pnlDados, QStringLiteral("TRP:"), 21, 109);
    edtTRP = campoNumero(pnlDados, 70, 103);
    lblTerminal = rotulo(pnlDados, QStringLiteral("TERMINAL:"), 267, 109);
    edtTerminal = campoNumero(pnlDados, 376, 103);
    // The filter lets eventFilter see the fields' key presses before QLineEdit does.
    edtTRP->installEventFilter(this);
    edtTerminal->installEventFilter(this);

    pnlBotoes = ui::Quadro(this, {}, QRect(11, 204, 466, 74));
    btnConfirmar = botaoAzul(pnlBotoes, QStringLiteral("&Confirmar [F5]"), 23, 12);
    btnFechar = botaoAzul(pnlBotoes, QStringLiteral("&Fechar [F7]"), 242, 12);
    connect(btnConfirmar, &QAbstractButton::clicked, this, [this] { executarProtegido([this] { btnConfirmarClick(); }); });
    connect(btnFechar, &QAbstractButton::clicked, this, [this] { executarProtegido([this] { btnFecharClick(); }); });

    // KeyPreview gets the form's keys first; its callback returns true to consume a key.
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return teclaDoFormulario(e); });
    setTabOrder(edtTRP, edtTerminal);
    setTabOrder(edtTerminal, btnConfirmar);
    setTabOrder(btnConfirmar, btnFechar);
    edtTRP->setFocus();

    // Centred on the primary screen. With no screen, the dialog keeps Qt's placement.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TfrmPDVQuenzo::mostrarNumeros(std::int16_t trp, std::int16_t terminal) {
    // Zero or negative numbers show as an empty field.
    edtTRP->setText(trp > 0 ? QString::number(trp) : QString());
    edtTerminal->setText(terminal > 0 ? QString::number(terminal) : QString());
}

bool TfrmPDVQuenzo::ExibirForm(TMD& md, const QString& arquivo, std::int16_t& trp, std::int16_t& terminal) {
    // An empty name shows a message and returns false without opening the dialog, leaving trp and
    // terminal unchanged.
    if (EstaVazio(arquivo)) {
        ExibirMensagem(kAtencao, QStringLiteral("Nome de arquivo inválido para o arquivo de configuração de TRP."),
                                 false);
        return false;
    }
    TfrmPDVQuenzo frm(md, arquivo);
    frm.mostrarNumeros(trp, terminal);
    // A rejected or closed dialog returns false and leaves trp and terminal as they were.
    if (frm.exec() != QDialog::Accepted) return false;
    trp = frm.trp();
    terminal = frm.terminal();
    return true;
}

void TfrmPDVQuenzo::btnConfirmarClick() {
    const int trp = numeroDoCampo(edtTRP);
    const int terminal = numeroDoCampo(edtTerminal);
    // TRP is checked first. The focus goes to the field at fault, and the dialog stays open.
    if (trp <= 0) {
        ExibirMensagem(kAtencao, QStringLiteral("Número do TRP inválido."), true);
        edtTRP->setFocus();
        return;
    }
    if (terminal <= 0) {
        ExibirMensagem(kAtencao, QStringLiteral("Número do TERMINAL inválido."), true);
        edtTerminal->setFocus();
        return;
    }
    // The values fit std::int16_t, since each field holds at most two digits.
    trp_ = static_cast<std::int16_t>(trp);
    terminal_ = static_cast<std::int16_t>(terminal);
    // Written before accept, so the file holds the numbers when ExibirForm returns true.
    gravar();
    accept();
}

void TfrmPDVQuenzo::gravar() {
    // Takes the folder part of the path with either slash. "C:\TRP\trp.ini" gives a prefix of 7,
    // so CriarDiretorio gets "C:\TRP\". A bare name gives an empty folder, and no folder is
    // created.
    QString pasta = arquivo_;
    pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    pasta = pasta.left(pasta.lastIndexOf(QLatin1Char('/')) + 1);
    if (!pasta.isEmpty()) CriarDiretorio(arquivo_.left(pasta.size()));
    // Every confirm also resets the font sizes and the consolidated order to 8, 12, 12, 22 and 1.
    const std::pair<const char*, QString> chaves[] = {
        {"Trp", QString::number(trp_)},
        {"TerminalTRP", QString::number(terminal_)},
        {"FontAreaPedido", QStringLiteral("8")},
        {"FontTRPTodos", QStringLiteral("12")},
        {"FontTRP", QStringLiteral("12")},
        {"FontConsolidado", QStringLiteral("22")},
        {"OrdemConsolidado", QStringLiteral("1")},
    };
    for (const auto& [chave, valor] : chaves) GravarIni(arquivo_, kSecao, QLatin1String(chave), valor);
}

void TfrmPDVQuenzo::btnFecharClick() { reject(); }

bool TfrmPDVQuenzo::teclaDoFormulario(QKeyEvent* e) {
    if (!semModificadores(e)) return false;
    switch (e->key()) {
    case Qt::Key_F5:
        btnConfirmar->click();
        return true;
    case Qt::Key_F7:
        btnFechar->click();
        return true;
    case Qt::Key_Escape:
        // Escape moves the focus back one control, and returning true keeps the key from going
        // further.
        focusPreviousChild();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the button that has the focus, as on Windows.
        if (auto* botao = qobject_cast<QAbstractButton*>(focusWidget())) {
            botao->click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TfrmPDVQuenzo::eventFilter(QObject* alvo, QEvent* evento) {
    // Only key presses in the two number fields are filtered; everything else goes to QDialog.
    if (evento->type() != QEvent::KeyPress || (alvo != edtTRP && alvo != edtTerminal)) return QDialog::eventFilter(alvo, evento);
    auto* e = static_cast<QKeyEvent*>(evento);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter in TRP moves to the terminal field. In the terminal field it moves the focus to
        // Confirmar without pressing it.
        if (alvo == edtTRP) focusNextChild();
        else btnConfirmar->setFocus();
        return true;
    }
    // Backspace passes through so the field can be edited.
    if (e->key() == Qt::Key_Backspace) return false;
    const QString texto = e->text();
    // Only digits reach the field; every other character is discarded. Keys without
    // a character (arrows, Delete, Tab) keep their usual work.
    if (!texto.isEmpty() && texto[0].isPrint() && !(texto.size() == 1 && texto[0] >= QLatin1Char('0') && texto[0] <= QLatin1Char('9')))
        return true;
    return false;
}

}  // namespace trp
