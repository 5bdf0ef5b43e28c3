#include "core/dialogos.h"

#include "ui/construtores.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/key_preview.h"
#include "ui/picture_box.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSet>

namespace trp {

namespace {

constexpr int kLargura = 558;

// The message's text, wrapped and centred in its area.
QLabel* criarTexto(QWidget* pai, const char* nome, const QRect& geometria, int pixels) {
    QLabel* l = ui::Legenda(pai, nome, QString(), pixels);
    l->setGeometry(geometria);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

bool soModificador(int tecla) {
    return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_Meta ||
           tecla == Qt::Key_AltGr || tecla == Qt::Key_CapsLock || tecla == Qt::Key_NumLock;
}

QWidget* janelaAtiva() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

int telasAbertas = 0;
// The texts of the boxes shown without waiting that are still open: a tick that meets
// the same condition every second adds no second box.
QSet<QString> abertasSemEspera;

// Shows a box that was built on the heap without waiting for it; false when one with
// the same text is open already (the box is then deleted).
bool mostrarSemEsperar(QDialog* caixa, const QString& chave) {
    if (abertasSemEspera.contains(chave)) {
        delete caixa;
        return false;
    }
    abertasSemEspera.insert(chave);
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(caixa, &QObject::destroyed, [chave] { abertasSemEspera.remove(chave); });
    caixa->setModal(false);
    caixa->show();
    caixa->raise();
    caixa->activateWindow();
    return true;
}

}  // namespace

QString TextoParaTela(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

TfrmDialogoPadrao::TfrmDialogoPadrao(int Altura, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(kLargura, Altura);
    setModal(true);
    setWindowTitle(QStringLiteral("Atenção"));
    QPalette cores = palette();
    cores.setColor(QPalette::Window, QColor(0x1A, 0x2B, 0x45));  // the plain colour without a skin picture
    setPalette(cores);
    setAutoFillBackground(true);
    ui::aplicarFundo(this, ui::Interface().ImageMainMenu());

    pnlTitulo = ui::Quadro(this, "pnlTitulo", QRect(8, 8, 542, 30));
    lblTitulo = ui::Legenda(pnlTitulo, "lblTitulo", QString(), 21);
    lblTitulo->move(228, 2);
    pnlMensagem = ui::Quadro(this, "pnlMensagem", QRect(8, 44, 536, 114));
    lbExpandido = criarTexto(pnlMensagem, "lbExpandido", QRect(24, 11, 520, 100), 27);
    lbMensagem = criarTexto(pnlMensagem, "lbMensagem", QRect(7, 5, 520, 100), 19);
    pnlBotoes = ui::Quadro(this, "pnlBotoes", QRect(8, 161, 536, 64));

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyDown(e); });
}

ui::QuenzoBtnbar* TfrmDialogoPadrao::criarBotao(const QString& nome, const QString& legenda, int esquerda,
                                                 int pixelsLegenda) {
    // Tab and Enter reach the dialogs' buttons: they take the focus.
    return ui::BotaoBarra(pnlBotoes, nome, legenda, QRect(esquerda, 8, 165, 48), ui::fontePixels(pixelsLegenda, true),
                          Qt::StrongFocus);
}

void TfrmDialogoPadrao::MostrarTexto(const QString& Texto, bool Expandido) {
    QLabel* mostrado = Expandido ? lbExpandido : lbMensagem;
    QLabel* oculto = Expandido ? lbMensagem : lbExpandido;
    mostrado->setText(TextoParaTela(Texto));
    mostrado->setVisible(true);
    oculto->setVisible(false);
}

void TfrmDialogoPadrao::showEvent(QShowEvent* e) {
    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (tela) move(tela->geometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(e);
    // A kitchen's X session often has no window manager to hand the keyboard to a new
    // window: the box takes it itself, so its keys and its focus mark work at once.
    activateWindow();
}

TfrmConfirmar::TfrmConfirmar(QWidget* parent) : TfrmDialogoPadrao(239, parent) {
    setObjectName(QStringLiteral("frmConfirmar"));
    lblTitulo->setText(QStringLiteral("Atenção"));
    lblTitulo->adjustSize();
    btnOK = criarBotao(QStringLiteral("btnOK"), QStringLiteral("Confirmar"), 92, 12);
    btnCancelar = criarBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), 263, 12);
    connect(btnOK, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TfrmConfirmar::Preparar(const QString& Texto) { MostrarTexto(Texto, true); }

bool TfrmConfirmar::FormKeyDown(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: btnOK->click(); return true;
    case Qt::Key_Escape: btnCancelar->click(); return true;
    default: return false;
    }
}

TfrmMensagem::TfrmMensagem(QWidget* parent) : TfrmDialogoPadrao(239, parent) {
    setObjectName(QStringLiteral("frmMensagem"));
    btnOK = criarBotao(QStringLiteral("btnOK"), QStringLiteral("Confirmar"), 193, 16);
    connect(btnOK, &QAbstractButton::clicked, this, &QDialog::accept);
}

void TfrmMensagem::Preparar(const QString& Titulo, const QString& Texto, bool Expandido) {
    lblTitulo->setText(QStringLiteral("  ") + TextoParaTela(Titulo));
    lblTitulo->adjustSize();
    MostrarTexto(Texto, Expandido);
    setFixedHeight(235);
}

bool TfrmMensagem::FormKeyDown(QKeyEvent* e) {
    // A key held down from the screen behind, or a lone Shift, must not dismiss a
    // message the cook has not seen yet.
    if (e->isAutoRepeat() || soModificador(e->key())) return false;
    if (e->key() == Qt::Key_Escape)
        reject();
    else
        btnOK->click();
    return true;
}

bool ExibirConfirmacao(const QString& Texto) { return dialogs().exibirConfirmacao(Texto); }

void ExibirMensagem(const QString& Titulo, const QString& Texto, bool Expandido) {
    dialogs().exibirMensagem(Titulo, Texto, Expandido);
}

TelaAberta::TelaAberta() { ++telasAbertas; }
TelaAberta::~TelaAberta() { --telasAbertas; }

void DialogosQt::caixaMensagem(const QString& texto, TipoCaixa tipo) {
    const QMessageBox::Icon icone = tipo == TipoCaixa::Erro    ? QMessageBox::Critical
                                    : tipo == TipoCaixa::Aviso ? QMessageBox::Warning
                                                               : QMessageBox::Information;
    auto* caixa = new QMessageBox(icone, QGuiApplication::applicationDisplayName(), TextoParaTela(texto),
                                  QMessageBox::Ok, janelaAtiva());
    caixa->setTextFormat(Qt::PlainText);
    if (telasAbertas > 0) {
        mostrarSemEsperar(caixa, texto);
        return;
    }
    caixa->exec();
    delete caixa;
}

void DialogosQt::exibirMensagem(const QString& titulo, const QString& texto, bool expandido) {
    auto* frm = new TfrmMensagem(janelaAtiva());
    frm->Preparar(titulo, texto, expandido);
    if (telasAbertas > 0) {
        mostrarSemEsperar(frm, titulo + QLatin1Char('\n') + texto);
        return;
    }
    frm->exec();
    delete frm;
}

bool DialogosQt::exibirConfirmacao(const QString& texto) {
    TfrmConfirmar frm(janelaAtiva());
    frm.Preparar(texto);
    return frm.exec() == QDialog::Accepted;
}

void instalarDialogosQt() {
    static DialogosQt servico;
    instalarDialogs(&servico);
}

}  // namespace trp
