/*
 * Builds and shows the board's help screen, a fixed 504 × 365 frameless dialog centred on its
 * parent's screen, or on the primary one without a parent. It holds a title strip, a read-only box
 * listing Linhas() and a close button. The dialog filters the key presses of itself and of every
 * child made in the constructor, so ENTER closes it whatever holds the focus. ExibirForm runs it
 * modally on the stack, and it is destroyed when exec returns.
 */
#include "board/frm_ajuda.h"

#include "ui/construtores.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/picture_box.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

namespace trp {

namespace {
constexpr int kLargura = 504;
constexpr int kAltura = 365;

// A centred, bold 12-point plain-text caption in the given colour; the parent owns the label, so a
// caller may drop the pointer, as the "Teclas de Atalho" caption does.
QLabel* titulo(QWidget* pai, const QString& texto, const QColor& cor, const QRect& onde) {
    auto* l = new QLabel(texto, pai);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::fontePontos(12, true));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(onde);
    return l;
}
}  // namespace

QStringList TfrmAjuda::Linhas() {
    return {QStringLiteral("0 ou ESPAÇO - baixa um item;"),
            QStringLiteral("1 - alterna entre as telas de pedidos normais, espera ou baixados;"),
            QStringLiteral("2 - Move o foco para o próximo item;"),
            QStringLiteral("3 - Esta tela de Ajuda;"),
            QStringLiteral("4 - Move o foco para o pedido anterior;"),
            QStringLiteral("5 - coloca um pedido em espera ou em normal;"),
            QStringLiteral("6 - Move o foco para o próximo pedido;"),
            QStringLiteral("7 - Move para a página anterior de pedidos;  "),
            QStringLiteral("8 - Move o foco para o item anterior;"),
            QStringLiteral("9 - Move para a próxima página de pedidos;"),
            QStringLiteral("ENTER - Baixa pedido.")};
}

TfrmAjuda::TfrmAjuda(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAjuda"));
    setWindowTitle(QStringLiteral("Ajuda"));
    setFixedSize(kLargura, kAltura);
    // Centring uses the whole screen geometry; with no parent and no primary screen the dialog
    // keeps the position Qt gives it.
    if (const QScreen* tela = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect r = tela->geometry();
        move(r.x() + (r.width() - kLargura) / 2, r.y() + (r.height() - kAltura) / 2);
    }
    // aplicarFundo may give no picture widget; then there is no background to size.
    auto* fundo = ui::aplicarFundo(this, ui::Interface().ImageMain());
    if (fundo) fundo->setGeometry(0, 0, kLargura, kAltura);

    pnlLabel = ui::Quadro(this, "pnlLabel", QRect(7, 8, 487, 30));
    lblTitulo = titulo(pnlLabel, QStringLiteral("Ajuda"), Qt::white, QRect(0, 0, 487, 30));
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));

    pnlHistorico = ui::Quadro(this, "pnlHistorico", QRect(7, 44, 487, 243));
    titulo(pnlHistorico, QStringLiteral("Teclas de Atalho"), Qt::yellow, QRect(0, 0, 487, 21));
    memObs = new QPlainTextEdit(pnlHistorico);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setGeometry(13, 27, 460, 194);
    memObs->setReadOnly(true);
    memObs->setFrameStyle(QFrame::NoFrame);
    memObs->setFont(ui::fontePontos(10, true));
    QPalette branco = memObs->palette();
    branco.setColor(QPalette::Base, Qt::white);
    branco.setColor(QPalette::Text, Qt::black);
    memObs->setPalette(branco);
    // One shortcut per line, in the order Linhas() returns them.
    memObs->setPlainText(Linhas().join(QLatin1Char('\n')));

    pnlBotoes = ui::Quadro(this, "pnlBotoes", QRect(7, 296, 487, 56));
    btnFechar = ui::BotaoBarra(pnlBotoes, "btnFechar", QStringLiteral("&FECHAR [ENTER]"), QRect(185, 7, 122, 42),
                               ui::fontePontos(9, true), Qt::StrongFocus);
    const ui::StateLook normal{QColor(0x33, 0x99, 0xFF).darker(130),
                               {QColor(0x33, 0x99, 0xFF), QColor(0x33, 0x99, 0xFF)},
                               {QColor(0x33, 0x99, 0xFF), QColor(0x33, 0x99, 0xFF)},
                               Qt::white};
    const ui::StateLook sobre{QColor(0x5E, 0xAE, 0xFF).darker(130),
                              {QColor(0x5E, 0xAE, 0xFF), QColor(0x5E, 0xAE, 0xFF)},
                              {QColor(0x5E, 0xAE, 0xFF), QColor(0x5E, 0xAE, 0xFF)},
                              Qt::white};
    btnFechar->setLook(ui::QuenzoGlowButton::State::Normal, normal);
    btnFechar->setLook(ui::QuenzoGlowButton::State::Hot, sobre);
    btnFechar->setLook(ui::QuenzoGlowButton::State::Pressed, sobre);
    connect(btnFechar, &QAbstractButton::clicked, this, &QDialog::accept);

    // The screen reads every key before the focused control.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // The dialog itself is filtered too, so a key sent to it directly is also caught; widgets
    // created after this point are not filtered.
    installEventFilter(this);
    btnFechar->setFocus();
}

bool TfrmAjuda::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Masking out the keypad flag lets the pad's Enter match; with Shift, Ctrl or Alt held the
        // key passes on unchanged.
        const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m == Qt::NoModifier) {
            // Returning true consumes the key, so the focused button never receives the same ENTER
            // as well.
            accept();
            return true;
        }
    }
    // Every other event goes through the dialog's normal filtering.
    return QDialog::eventFilter(objeto, evento);
}

void TfrmAjuda::ExibirForm(QWidget* parent) {
    // On the stack: exec blocks until the dialog closes, and the dialog is destroyed when this
    // function returns.
    TfrmAjuda frm(parent);
    frm.exec();
}

}  // namespace trp
