/*
 * A modal, frameless dialog for looking up one order: the user picks a sale type and types the
 * order number, either with the on-screen keypad or the keyboard. ExibirForm builds the dialog and
 * runs it, and returns the found order only when the dialog was accepted. Every route into a
 * search ends in btnConsultarClick: the Consultar and Enter keys, F2, and Enter in the field. That
 * method keeps the result in encontrado_ and accepts the dialog on a hit. Keypad presses rebuild
 * the field text through TeclarDigito and ApagarUltimoDigito, and a key preview screens keyboard
 * input before it reaches the field.
 */
#include "views/frm_consultar.h"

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

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace trp {

namespace {

// Builds one keypad key on the keypad panel; each caller then sets the key's kind, caption and
// font.
ui::QuenzoBtnKeyboard* criarTecla(QWidget* pai, const QString& nome, const QRect& geometria) {
    auto* b = new ui::QuenzoBtnKeyboard(pai);
    b->setObjectName(nome);
    b->setGeometry(geometria);
    b->setFocusPolicy(Qt::NoFocus);  // a touch on a key leaves the focus where it was
    return b;
}

}  // namespace

TfrmConsultar::TfrmConsultar(TMD& md, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), consulta_(md) {
    setObjectName(QStringLiteral("frmConsultar"));
    setWindowTitle(QStringLiteral("Consultar..."));
    setFixedSize(294, 516);
    setModal(true);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, QColor(0x1A, 0x2B, 0x45));  // the plain colour without a skin picture
    setPalette(cores);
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
    // Centres the title in the 31-pixel strip, e.g. a 17-pixel label goes to y = (31 - 17) / 2 =
    // 7.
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
    // Keys are 60x70 with a 6-pixel gap, so the columns step by 66 and the rows by 76.
    const int colunas[] = {8, 74, 140};
    const int linhas[] = {10, 86, 162, 238};
    const char* teclas[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {",", "0", "Limpar"}};
    // Ten null slots let btnDigitos be indexed straight by the digit, 0 to 9, whatever order the
    // grid creates the keys in.
    for (int i = 0; i < 10; ++i) btnDigitos << nullptr;
    for (int l = 0; l < 4; ++l) {
        for (int c = 0; c < 3; ++c) {
            const QString legenda = QString::fromLatin1(teclas[l][c]);
            const QRect area(colunas[c], linhas[l], 60, 70);
            if (legenda == QLatin1String(",")) {
                btnVirgula = criarTecla(pnlTeclado, QStringLiteral("btnVirgula"), area);
                btnVirgula->setKeyType(ui::QuenzoBtnKeyboard::bkComma);
                btnVirgula->setFont(ui::fontePixels(21, true));
                // The comma key is created but stays disabled; the field's validator accepts
                // digits only anyway.
                btnVirgula->setEnabled(false);
            } else if (legenda == QLatin1String("Limpar")) {
                btnLimpar = criarTecla(pnlTeclado, QStringLiteral("btnLimpar"), area);
                btnLimpar->setKeyType(ui::QuenzoBtnKeyboard::bkClear);
                btnLimpar->setFont(ui::fontePixels(12, true));
            } else {
                auto* tecla = criarTecla(pnlTeclado, QStringLiteral("btn") + legenda, area);
                tecla->setText(legenda);
                tecla->setFont(ui::fontePixels(24, true));
                btnDigitos[legenda.toInt()] = tecla;
                // legenda is captured by value, so each key's lambda keeps its own digit.
                connect(tecla, &QAbstractButton::clicked, this, [this, legenda] { TeclaDigitoClick(legenda.at(0)); });
            }
        }
    }
    // Backspace and Enter each span two key rows: 146 = 70 + 6 + 70.
    btnApagar = criarTecla(pnlTeclado, QStringLiteral("btnApagar"), QRect(207, 10, 60, 146));
    btnApagar->setKeyType(ui::QuenzoBtnKeyboard::bkBackspace);
    btnEnter = criarTecla(pnlTeclado, QStringLiteral("btnEnter"), QRect(207, 162, 60, 146));
    btnEnter->setKeyType(ui::QuenzoBtnKeyboard::bkEnter);
    btnEnter->setFont(ui::fontePixels(12, true));

    // Buttons.
    pnlBotoes = ui::Quadro(this, "pnlBotoes", QRect(9, 442, 274, 64));
    auto criarBotao = [this](const char* nome, const QString& legenda, int esquerda) {
        return ui::BotaoBarra(pnlBotoes, nome, legenda, QRect(esquerda, 10, 125, 45), ui::fontePixels(12, true));
    };
    btnConsultar = criarBotao("btnConsultar", QStringLiteral("Consultar [F2]"), 8);
    btnFechar = criarBotao("btnFechar", QStringLiteral("&Fechar"), 142);

    connect(btnLimpar, &QAbstractButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnApagar, &QAbstractButton::clicked, this, [this] { btnApagarClick(); });
    connect(btnEnter, &QAbstractButton::clicked, this, [this] { btnConsultarClick(); });
    connect(btnConsultar, &QAbstractButton::clicked, this, [this] { btnConsultarClick(); });
    // Fechar rejects the dialog, so ExibirForm returns nullopt.
    connect(btnFechar, &QAbstractButton::clicked, this, &QDialog::reject);

    // Keys are screened by FormKeyDown, whose true result marks a key as handled there.
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyDown(e); });
}

// accept() is called only after a successful search, so Encontrado() is read only when that search
// stored an order.
std::optional<PedidoEncontrado> TfrmConsultar::ExibirForm(TMD& md, QWidget* parent) {
    TfrmConsultar dialogo(md, parent);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.Encontrado();
}

void TfrmConsultar::showEvent(QShowEvent* e) {
    // screen() can be null before the dialog is placed, so the primary screen is used as a
    // fallback for centring.
    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (tela) move(tela->geometry().center() - QPoint(width() / 2, height() / 2));
    edtPedido->setFocus();
    QDialog::showEvent(e);
}

// On a miss the dialog stays open and the text is selected, so the next digit typed replaces the
// old number.
void TfrmConsultar::btnConsultarClick() {
    executarProtegido([this] {
        encontrado_ = consulta_.Consultar(cmbTipoVenda->currentIndex(), edtPedido->text());
        if (encontrado_) {
            accept();
            return;
        }
        edtPedido->selectAll();
        edtPedido->setFocus();
    });
}

// The new text is built from the current one; focarCampo then puts the caret at the end so the
// next key appends.
void TfrmConsultar::TeclaDigitoClick(QChar digito) {
    edtPedido->setText(TeclarDigito(edtPedido->text(), digito));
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

// Keypad keys never take the focus, so this keeps both the caret and the focus in the order field
// after a touch.
void TfrmConsultar::focarCampo() {
    edtPedido->setCursorPosition(edtPedido->text().size());
    edtPedido->setFocus();
}

// The checks run in a fixed order: F2 searches from any widget; in the sale type box Enter passes
// to EnterProximoCampo; outside the order field nothing is handled.
bool TfrmConsultar::FormKeyDown(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        btnConsultarClick();
        return true;
    }
    QWidget* foco = focusWidget();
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
    // Backspace, Esc and Tab carry control-character text, and arrows carry none, so both kinds
    // pass through to the field.
    if (texto.isEmpty() || texto.at(0).category() == QChar::Other_Control) return false;
    // Swallows any typed character except one digit: "7" passes, while "a" or "," returns true and
    // is dropped.
    return !(texto.size() == 1 && texto.at(0) >= QLatin1Char('0') && texto.at(0) <= QLatin1Char('9'));
}

}  // namespace trp
