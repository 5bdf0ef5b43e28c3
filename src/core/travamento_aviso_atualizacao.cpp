/*
 * Implements the update-in-progress box as a white dialog with two stacked icons, a message label,
 * and two alternative button strips pinned to its bottom edge. ExibirSYSMensagem configures a
 * fresh box and runs it modally. Timer1 starts with the box; each second it either starts Timer2,
 * when bLigarTimer is set, or stops both timers. Timer2 re-probes both updater markers and rejects
 * the box when either is still held. The box answers true only when it is accepted through "OK" or
 * "Sim".
 */
#include "core/travamento_aviso_atualizacao.h"

#include "services/error_guard.h"
#include "core/travamento.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace trp {

namespace {
constexpr int kLargura = 474;
constexpr int kAltura = 195;
constexpr int kAlturaAlta = 352;
constexpr int kAlturaFaixa = 48;

QFont verdana(int pixels) {
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// Both icons share this spot; definirTipo shows one of them and hides the other.
QLabel* icone(QWidget* pai, QStyle::StandardPixmap qual) {
    auto* img = new QLabel(pai);
    img->setGeometry(10, 46, 48, 48);
    img->setPixmap(pai->style()->standardIcon(qual).pixmap(48, 48));
    return img;
}

// The geometry is relative to the strip, so y = 10 is measured from the strip's top.
QPushButton* botao(QWidget* pai, const QString& texto, int x) {
    auto* b = new QPushButton(texto, pai);
    b->setGeometry(x, 10, 92, 29);
    return b;
}
}  // namespace

TfrmSYSMensagem::TfrmSYSMensagem(int iPDV_CODIGO, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), iPDV_CODIGO_(iPDV_CODIGO) {
    setObjectName(QStringLiteral("frmSYSMensagem"));
    resize(kLargura, kAltura);
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);

    lblTitulo = new QLabel(QStringLiteral("QuenzoUpdate - Atualização Automática"), this);
    lblTitulo->setFont(verdana(17));
    lblTitulo->setStyleSheet(QStringLiteral("color: #006B9F;"));
    lblTitulo->move(45, 7);
    lblTitulo->adjustSize();

    imgAtencao = icone(this, QStyle::SP_MessageBoxWarning);
    imgErro = icone(this, QStyle::SP_MessageBoxCritical);

    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setFont(verdana(13));
    lblMensagem->setWordWrap(true);
    lblMensagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    pnlOK = new QWidget(this);
    btnOK = botao(pnlOK, QStringLiteral("OK"), 186);
    pnlSimNao = new QWidget(this);
    btnSim = botao(pnlSimNao, QStringLiteral("&Sim"), 136);
    btnNao = botao(pnlSimNao, QStringLiteral("Não"), 236);
    // Both strips fill the same rectangle, and mostrarSimNao keeps only one of them visible; "OK"
    // is the one shown first.
    pnlSimNao->hide();
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSim, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNao, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { executarProtegido([this] { Timer1Timer(); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { executarProtegido([this] { Timer2Timer(); }); });
    // The first tick comes one second later, inside exec, after ExibirSYSMensagem has set
    // bLigarTimer, so that flag decides whether re-checking starts.
    Timer1->start();

    definirTipo(QStringLiteral("ATENCAO"));
    // Lays out the strips for the default 195-pixel height.
    posicionarFaixas();
}

// A kind other than "ATENCAO" or "ERRO" leaves the icons as they are.
void TfrmSYSMensagem::definirTipo(const QString& tipo) {
    if (tipo == QLatin1String("ATENCAO")) {
        imgAtencao->show();
        imgErro->hide();
    } else if (tipo == QLatin1String("ERRO")) {
        imgAtencao->hide();
        imgErro->show();
    }
}

void TfrmSYSMensagem::definirAlto(bool alto) {
    resize(kLargura, alto ? kAlturaAlta : kAltura);
    posicionarFaixas();  // a box not shown yet gets no resize event
}

void TfrmSYSMensagem::mostrarSimNao(bool simNao) {
    pnlSimNao->setVisible(simNao);
    pnlOK->setVisible(!simNao);
}

void TfrmSYSMensagem::posicionarFaixas() {
    // Example: at 195 pixels the strips start at 147 and the message gets 147 − 50 = 97 pixels of
    // height. When tall, the strips start at 304 and the message gets 254.
    const int topo = height() - kAlturaFaixa;
    pnlOK->setGeometry(0, topo, width(), kAlturaFaixa);
    pnlSimNao->setGeometry(0, topo, width(), kAlturaFaixa);
    lblMensagem->setGeometry(72, 46, 376, topo - 46 - 4);
}

void TfrmSYSMensagem::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    posicionarFaixas();
}

void TfrmSYSMensagem::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // With "Sim"/"Não" showing, Enter means yes and Esc means no. The return keeps Enter from also
    // reaching the hidden "OK".
    if (pnlSimNao->isVisible()) {
        if (enter) btnSim->click();
        else if (e->key() == Qt::Key_Escape) btnNao->click();
        return;
    }
    if (enter) btnOK->click();
    // Esc does not dismiss the box: only "OK" does.
}

void TfrmSYSMensagem::Timer1Timer() {
    // bLigarTimer is read on every tick, so clearing it later stops both timers at the next
    // second.
    if (bLigarTimer) {
        // Switching on a running timer must not restart it, or it would never fire.
        if (!Timer2->isActive()) Timer2->start();
    } else {
        Timer1->stop();
        Timer2->stop();
    }
}

void TfrmSYSMensagem::Timer2Timer() {
    // The box stays open while both markers are free. While a marker stays held, each
    // SemAtualizacao call blocks the event loop for up to 9 × 50 ms.
    if (SemAtualizacao(QLatin1String(kSufixoAtualizacaoServidor)) && SemAtualizacao(SufixoAtualizacaoTerminal(iPDV_CODIGO_)))
        return;
    // The update is still running: the program ends now rather than at "OK".
    atualizacaoEmAndamento_ = true;
    Timer1->stop();
    Timer2->stop();
    // A rejected exec makes ExibirSYSMensagem return false.
    reject();
}

bool ExibirSYSMensagem(const QString& mensagem, const QString& tipo, bool alto, bool comTimer, int iPDV_CODIGO) {
    // The box is a stack object: exec runs a local event loop, and the box is destroyed when the
    // function returns.
    TfrmSYSMensagem frm(iPDV_CODIGO);
    QString texto = mensagem;
    // CR LF and a lone CR (as in the messages' \r\r) both become \n, which QLabel turns into line
    // breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    frm.lblMensagem->setText(texto);
    frm.bLigarTimer = comTimer;
    frm.definirTipo(tipo);
    if (alto) frm.definirAlto(true);
    frm.mostrarSimNao(false);
    // The box is centred by hand after its size is final. Without a primary screen, it keeps its
    // default position.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        frm.move(tela->geometry().center() - QPoint(frm.width() / 2, frm.height() / 2));
    return frm.exec() == QDialog::Accepted;
}

}  // namespace trp
