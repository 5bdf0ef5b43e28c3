/*
 * Builds the search dialog by hand at fixed coordinates and sends all input to one search. Keypad
 * digits, clear and backspace edit edtPedido through TeclarDigito and ApagarUltimoDigito. The
 * Consultar button, keypad Enter, Enter in the field and F2 all call btnConsultarClick, which asks
 * ConsultarLogica and accepts the dialog only when an order was found. The order is stored in
 * encontrado_ for ExibirForm to return. A KeyPreview sees keys before the controls, to handle the
 * shortcuts and drop characters other than digits.
 */
#include "single_order/frm_consultar.h"

#include "services/error_guard.h"
#include "core/funcoes_texto_foco.h"
#include "ui/construtores.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/key_preview.h"
#include "ui/picture_box.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"
#include "ui/recursos.h"
#include "core/teclado_pedido.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace trp {

TfrmConsultar::TfrmConsultar(TMD& md, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), consulta_(md) {
    setObjectName(QStringLiteral("frmConsultar"));
    setWindowTitle(QStringLiteral("Consultar..."));
    setFixedSize(294, 516);
    setModal(true);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, QColor(0x1A, 0x2B, 0x45));  // the plain colour without a skin picture
    setPalette(cores);
    // Without autofill the palette's window colour would not be painted behind the controls where
    // no background picture covers them.
    setAutoFillBackground(true);
    ui::aplicarFundo(this, ui::Interface().ImageMain());

    // Title strip.
    pnlTitulo = ui::Quadro(this, "pnlTitulo", QRect(0, 0, 294, 31));
    auto* barra = new ui::PictureBox(pnlTitulo);
    barra->setPicture(ui::figura(QStringLiteral("BARRA")));
    barra->setStretch(true);
    barra->setGeometry(pnlTitulo->rect());
    imgInformacao = new QLabel(pnlTitulo);
    imgInformacao->setObjectName(QStringLiteral("imgInformacao"));
    imgInformacao->setPixmap(ui::figura(QStringLiteral("INFORMACAO")).scaled(16, 16, Qt::KeepAspectRatio,
                                                                              Qt::SmoothTransformation));
    imgInformacao->setGeometry(8, 7, 16, 16);
    imgInformacao->setToolTip(QStringLiteral("Clique aqui para obter informações sobre o sistema..."));
    lblTitulo = new QLabel(QStringLiteral("Consultar..."), pnlTitulo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFont(ui::fontePixels(13, true));
    QPalette preto = lblTitulo->palette();
    preto.setColor(QPalette::WindowText, Qt::black);
    lblTitulo->setPalette(preto);
    lblTitulo->adjustSize();
    // Centres the title vertically in the 31-pixel strip after adjustSize has given the label its
    // real height.
    lblTitulo->move(30, (31 - lblTitulo->height()) / 2);

    // Search panel: sale type and order number.
    pnlConsulta = ui::Quadro(this, "pnlConsulta", QRect(9, 41, 274, 69));
    ui::Legenda(pnlConsulta, {}, QStringLiteral("Tipo de Venda"), 13)->move(10, 8);
    cmbTipoVenda = new QComboBox(pnlConsulta);
    cmbTipoVenda->setObjectName(QStringLiteral("cmbTipoVenda"));
    cmbTipoVenda->addItems(TiposVendaConsulta());
    cmbTipoVenda->setCurrentIndex(0);
    cmbTipoVenda->setFont(ui::fontePixels(13));
    cmbTipoVenda->setGeometry(10, 28, 106, 27);
    ui::Legenda(pnlConsulta, {}, QStringLiteral("Pedido"), 13)->move(145, 8);
    edtPedido = new QLineEdit(pnlConsulta);
    edtPedido->setObjectName(QStringLiteral("edtPedido"));
    edtPedido->setGeometry(145, 28, 114, 25);
    // The maximum length and the validator's {0,5} both allow five digits, the same limit the
    // keypad and ConsultarLogica use.
    edtPedido->setMaxLength(MaxDigitosPedidoConsulta);
    // Pasting cannot bring in what typing refuses.
    edtPedido->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edtPedido));
    edtPedido->setFont(ui::fontePixels(16, true));
    QPalette campo = edtPedido->palette();
    campo.setColor(QPalette::Base, QColor(0x53, 0x53, 0x53));
    campo.setColor(QPalette::Text, Qt::white);
    edtPedido->setPalette(campo);

    // Keypad.
    pnlTeclado = ui::Quadro(this, "pnlTeclado", QRect(9, 117, 274, 319));
    // The keypad is built inside its panel at offset (8, 10), and each digit key calls
    // TeclaDigitoClick with its character.
    const TecladoPedido teclado =
        MontarTecladoPedido(pnlTeclado, QPoint(8, 10), [this](QChar digito) { TeclaDigitoClick(digito); });
    btnDigitos = teclado.digitos;
    btnVirgula = teclado.virgula;
    btnLimpar = teclado.limpar;
    btnApagar = teclado.apagar;
    btnEnter = teclado.enter;

    // Buttons.
    pnlBotoes = ui::Quadro(this, "pnlBotoes", QRect(9, 442, 274, 64));
    // The two bar buttons share top 10, size 125 by 45 and a bold 12-pixel font, and differ only
    // in their left edge.
    auto criarBotao = [this](const char* nome, const QString& legenda, int esquerda) {
        return ui::BotaoBarra(pnlBotoes, nome, legenda, QRect(esquerda, 10, 125, 45), ui::fontePixels(12, true));
    };
    btnConsultar = criarBotao("btnConsultar", QStringLiteral("Consultar [F2]"), 8);
    btnFechar = criarBotao("btnFechar", QStringLiteral("&Fechar"), 142);

    connect(btnLimpar, &QAbstractButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnApagar, &QAbstractButton::clicked, this, [this] { btnApagarClick(); });
    connect(btnEnter, &QAbstractButton::clicked, this, [this] { btnConsultarClick(); });
    connect(btnConsultar, &QAbstractButton::clicked, this, [this] { btnConsultarClick(); });
    // Fechar rejects, so ExibirForm returns nothing and encontrado_ is ignored.
    connect(btnFechar, &QAbstractButton::clicked, this, &QDialog::reject);

    // The filter's boolean result decides whether a key stops there or goes on to the focused
    // control.
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyDown(e); });
}

// The dialog lives on the stack, so its result is copied out of encontrado_ before it is
// destroyed.
std::optional<PedidoEncontrado> TfrmConsultar::ExibirForm(TMD& md, QWidget* parent) {
    TfrmConsultar dialogo(md, parent);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.Encontrado();
}

void TfrmConsultar::showEvent(QShowEvent* e) {
    // Falls back to the primary screen when the dialog has none yet, and centres on the full
    // screen rectangle. With no screen at all it keeps its position.
    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (tela) move(tela->geometry().center() - QPoint(width() / 2, height() / 2));
    // Each time the dialog is shown, typing starts in the number field.
    edtPedido->setFocus();
    QDialog::showEvent(e);
}

void TfrmConsultar::btnConsultarClick() {
    executarProtegido([this] {
        // Every search replaces encontrado_, so a failed search leaves it empty even after an
        // earlier success.
        encontrado_ = consulta_.Consultar(cmbTipoVenda->currentIndex(), edtPedido->text());
        if (encontrado_) {
            accept();
            return;
        }
        // After a failure the whole number is selected, so the next digit typed on the keyboard
        // replaces it.
        edtPedido->selectAll();
        edtPedido->setFocus();
    });
}

void TfrmConsultar::TeclaDigitoClick(QChar digito) {
    // TeclarDigito receives the same five-digit limit as the field, so keypad input cannot exceed
    // what typing allows.
    edtPedido->setText(TeclarDigito(edtPedido->text(), digito, MaxDigitosPedidoConsulta));
    focarCampo();
}

void TfrmConsultar::btnLimparClick() {
    edtPedido->clear();
    edtPedido->setFocus();
}

void TfrmConsultar::btnApagarClick() {
    edtPedido->setText(ApagarUltimoDigito(edtPedido->text()));
    focarCampo();
}

void TfrmConsultar::focarCampo() {
    // The cursor is moved to the end so that keyboard typing continues after the keypad's digits.
    edtPedido->setCursorPosition(edtPedido->text().size());
    edtPedido->setFocus();
}

bool TfrmConsultar::FormKeyDown(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // F2 works from any control, but only without modifiers.
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        btnConsultarClick();
        return true;
    }
    QWidget* foco = focusWidget();
    // In the sale-type list, Enter handling is left to EnterProximoCampo, whose result also
    // decides whether the key is consumed.
    if (foco == cmbTipoVenda) return EnterProximoCampo(this, e);
    if (foco != edtPedido) return false;
    if (enter) {
        btnConsultarClick();
        return true;
    }
    // The field takes digits; any other character typed is ignored, while keys that
    // type nothing (backspace, arrows, Delete, Tab, Esc, shortcuts) keep their work.
    // Pasted text meets the field's validator.
    const QString texto = e->text();
    // Keys with no text, such as arrows, and control characters, such as backspace, Tab and Esc,
    // pass through to the field.
    if (texto.isEmpty() || texto.at(0).category() == QChar::Other_Control) return false;
    // Consumes every printable input that is not a single digit. For example, "a" is swallowed,
    // while "7" reaches the field.
    return !(texto.size() == 1 && texto.at(0) >= QLatin1Char('0') && texto.at(0) <= QLatin1Char('9'));
}

}  // namespace trp
