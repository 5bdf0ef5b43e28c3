/*
 * Runs the all-items view's full-screen order search as a modal dialog: a centred block with a
 * column of sale type buttons beside an order-number field and an on-screen keypad. Keypad taps
 * and typed digits both edit edtPedido, while FormKeyDown drops any other character. The keypad's
 * Enter and the keyboard's Enter both reach btnEnterClick. That method asks ConsultarTodosLogica
 * with the chosen button's index in tipoVenda_ and the field's text. A match is kept in
 * encontrada_ and accepts the dialog, and ExibirForm then returns it. A miss leaves the dialog
 * open, and Cancelar rejects it, so ExibirForm returns nothing.
 */
#include "all_items/frm_consultar_todos.h"

#include "core/resolucao_tela.h"
#include "core/barra_titulo.h"
#include "core/titulo_tela.h"
#include "services/error_guard.h"
#include "ui/construtores.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/key_preview.h"
#include "ui/picture_box.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"
#include "core/teclado_pedido.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace trp {

namespace {

// The trailing space goes to MontarPainelTitulo as it is; the window title gets the trimmed text.
const QString kTitulo = QStringLiteral("TRPQuenzo-Todos ");
// The block holding both panels, sized here and centred on the screen by Posicionar.
constexpr QSize kBloco(542, 512);
constexpr int kAlturaRodape = 20;
// Top of each sale type button within its panel, 67 apart: 52-pixel buttons with 15 pixels
// between. criarTipos indexes this by button position, so the caption list must not be longer than
// this table.
const int kTopoTipos[] = {48, 115, 182, 249, 316, 383};
const QColor kCinzaTipo(0x6C, 0x6C, 0x6C);
const QColor kBrilhoTipo(0x8D, 0xBD, 0xFF);

// A sale type button: white bold on grey, lit light blue while pressed.
ui::QuenzoGlowButton* criarTipo(QWidget* pai, const QString& legenda, int topo) {
    auto* b = new ui::QuenzoGlowButton(pai);
    // The object name is "btn" plus the caption with spaces and hyphens removed, so a caption "A -
    // B" gives "btnAB".
    b->setObjectName(QStringLiteral("btn") + QString(legenda).remove(QLatin1Char(' ')).remove(QLatin1Char('-')));
    b->setText(legenda);
    b->setFont(ui::fontePixels(21, true));
    b->setFontColor(Qt::white);
    // Checkable so TipoVendaClick can keep one button lit with setChecked; Checked wears the same
    // lit look as Pressed.
    b->setCheckable(true);
    // The buttons never take the focus, so it stays in edtPedido, where FormKeyDown needs it to
    // handle Enter and filter keys.
    b->setFocusPolicy(Qt::NoFocus);
    using Estado = ui::QuenzoGlowButton::State;
    // Hot reuses the normal look, so hovering never lights a button; only a pressed or checked one
    // turns light blue.
    const ui::StateLook normal{kCinzaTipo.darker(130), {kCinzaTipo, kCinzaTipo}, {kCinzaTipo, kCinzaTipo.darker(115)}, {}};
    const ui::StateLook aceso{kBrilhoTipo, {kBrilhoTipo.lighter(110), kBrilhoTipo}, {kBrilhoTipo, kBrilhoTipo.darker(115)}, {}};
    b->setLook(Estado::Normal, normal);
    b->setLook(Estado::Hot, normal);
    b->setLook(Estado::Pressed, aceso);
    b->setLook(Estado::Checked, aceso);
    b->setGeometry(11, topo, 190, 52);
    return b;
}

}  // namespace

TfrmConsultarTodos::TfrmConsultarTodos(TMD& md, const QRect& tela, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), consulta_(md) {
    setObjectName(QStringLiteral("frmConsultarTodos"));
    setWindowTitle(kTitulo.trimmed());
    setModal(true);
    // The default, invalid QRect falls back to GeometriaTela.
    setGeometry(tela.isValid() ? tela : GeometriaTela());
    ui::aplicarFundo(this, ui::Interface().ImageMainTRP());

    pnlTitulo = MontarPainelTitulo(md, this, kTitulo);
    pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    // Pinned to the window's bottom edge; Posicionar repeats this on every resize.
    pnlRodape->setGeometry(0, height() - kAlturaRodape, width(), kAlturaRodape);
    MontarRodape(pnlRodape, true);

    pnlBloco = new QWidget(this);
    pnlBloco->setObjectName(QStringLiteral("pnlBloco"));
    // Only sized here; Posicionar moves it to the centre.
    pnlBloco->resize(kBloco);
    criarTipos();
    criarTeclado();

    // The preview sees each key before the focused control does, which lets FormKeyDown take Enter
    // and drop non-digit characters.
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyDown(e); });
    // Posicionar needs the title, footer and block panels, so it runs only after all three exist;
    // its pnlBloco check covers any earlier call.
    Posicionar();
}

void TfrmConsultarTodos::criarTipos() {
    pnlTipoVenda = ui::Quadro(pnlBloco, "pnlTipoVenda", QRect(10, 10, 214, 492));
    const QStringList& legendas = BotoesTipoVendaTodos();
    for (int i = 0; i < legendas.size(); ++i) {
        ui::QuenzoGlowButton* b = criarTipo(pnlTipoVenda, legendas[i], kTopoTipos[i]);
        // Each button reports its position in the list, which is its botao_tipo_venda value.
        connect(b, &QAbstractButton::clicked, this, [this, i] { TipoVendaClick(i); });
        btnTiposVenda << b;
    }
    // Lit at start to match tipoVenda_'s default of Balcao.
    btnTiposVenda[botao_tipo_venda::Balcao]->setChecked(true);
}

void TfrmConsultarTodos::criarTeclado() {
    pnlTeclado = ui::Quadro(pnlBloco, "pnlTeclado", QRect(241, 10, 291, 492));
    ui::Legenda(pnlTeclado, {}, QStringLiteral("Pedido"))->move(12, 10);
    edtPedido = new QLineEdit(pnlTeclado);
    edtPedido->setObjectName(QStringLiteral("edtPedido"));
    edtPedido->setGeometry(12, 32, 267, 56);
    // The validator below repeats this limit as up to six digits, so pasted text is held to the
    // same rule as typed text.
    edtPedido->setMaxLength(MaxDigitosPedidoTodos);
    // Pasting cannot bring in what typing refuses.
    edtPedido->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtPedido));
    edtPedido->setFont(ui::fontePixels(35, true));
    QPalette campo = edtPedido->palette();
    campo.setColor(QPalette::Base, QColor(0x53, 0x53, 0x53));
    campo.setColor(QPalette::Text, Qt::white);
    edtPedido->setPalette(campo);

    const TecladoPedido teclado =
        MontarTecladoPedido(pnlTeclado, QPoint(16, 98), [this](QChar digito) { TeclaDigitoClick(digito); });
    btnDigitos = teclado.digitos;
    btnVirgula = teclado.virgula;
    btnLimpar = teclado.limpar;
    btnApagar = teclado.apagar;
    btnEnter = teclado.enter;
    btnCancelar = ui::BotaoBarra(pnlTeclado, "btnCancelar", QStringLiteral("Cancelar"), QRect(16, 412, 258, 60),
                                 ui::fontePixels(16, true));

    // Clearing leaves the cursor at the empty end, so only the focus has to be restored.
    connect(btnLimpar, &QAbstractButton::clicked, this, [this] {
        edtPedido->clear();
        edtPedido->setFocus();
    });
    connect(btnApagar, &QAbstractButton::clicked, this, [this] {
        edtPedido->setText(ApagarUltimoDigito(edtPedido->text()));
        focarCampo();
    });
    connect(btnEnter, &QAbstractButton::clicked, this, [this] { btnEnterClick(); });
    // A rejected dialog makes ExibirForm return nothing.
    connect(btnCancelar, &QAbstractButton::clicked, this, &QDialog::reject);
}

std::optional<VendaEncontrada> TfrmConsultarTodos::ExibirForm(TMD& md, QWidget* parent) {
    // The dialog covers the parent's top-level window; with no parent the rect is invalid and the
    // constructor uses GeometriaTela.
    const QRect tela = parent && parent->window() ? parent->window()->geometry() : QRect();
    // exec blocks until accept or reject, and Encontrada is read before the dialog goes out of
    // scope.
    TfrmConsultarTodos dialogo(md, tela, parent);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.Encontrada();
}

void TfrmConsultarTodos::Posicionar() {
    if (!pnlBloco) return;
    pnlTitulo->setGeometry(0, 0, width(), AlturaPainelTitulo);
    pnlRodape->setGeometry(0, height() - kAlturaRodape, width(), kAlturaRodape);
    // On a 1024 × 768 screen the block's corner lands at (241, 128).
    pnlBloco->move((width() - kBloco.width()) / 2, (height() - kBloco.height()) / 2);
}

void TfrmConsultarTodos::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Posicionar();
}

void TfrmConsultarTodos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The focus goes to the field at show, so digits typed at once go straight into it.
    edtPedido->setFocus();
}

void TfrmConsultarTodos::TipoVendaClick(int botao) {
    tipoVenda_ = botao;
    // Checkable buttons toggle on their own, and clicking the lit one unchecks it; this loop
    // lights it again and unlights every other button.
    for (int i = 0; i < btnTiposVenda.size(); ++i) btnTiposVenda[i]->setChecked(i == botao);
    edtPedido->setFocus();
}

void TfrmConsultarTodos::btnEnterClick() {
    executarProtegido([this] {
        // Every search overwrites encontrada_, so a miss clears any earlier result.
        encontrada_ = consulta_.Consultar(tipoVenda_, edtPedido->text());
        if (encontrada_) {
            accept();
            return;
        }
        // After a miss the whole number is selected, so the next digit replaces it.
        edtPedido->selectAll();
        edtPedido->setFocus();
    });
}

void TfrmConsultarTodos::TeclaDigitoClick(QChar digito) {
    // TeclarDigito builds the new text from the old text and the digit, held to
    // MaxDigitosPedidoTodos.
    edtPedido->setText(TeclarDigito(edtPedido->text(), digito, MaxDigitosPedidoTodos));
    focarCampo();
}

void TfrmConsultarTodos::focarCampo() {
    // The cursor is moved to the end, so the next typed digit follows the keypad's digits instead
    // of landing at an old position.
    edtPedido->setCursorPosition(edtPedido->text().size());
    edtPedido->setFocus();
}

bool TfrmConsultarTodos::FormKeyDown(QKeyEvent* e) {
    // Keys are left alone unless the field has the focus.
    if (focusWidget() != edtPedido) return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        btnEnterClick();
        return true;
    }
    // The field takes digits; any other character typed is ignored, while keys that
    // type nothing (backspace, arrows, Delete, Tab, Esc) keep their work.
    const QString texto = e->text();
    // Keys with no text, or with a control character such as backspace's, fall through to the
    // field.
    if (texto.isEmpty() || texto.at(0).category() == QChar::Other_Control) return false;
    // Returning true eats the key: "7" reaches the field, while "a" and "," do not.
    return !(texto.size() == 1 && texto.at(0) >= QLatin1Char('0') && texto.at(0) <= QLatin1Char('9'));
}

}  // namespace trp
