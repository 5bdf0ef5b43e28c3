#include "area/frm_trp_quenzo_mult.h"

#include "area/figuras_area.h"
#include "area/grade_area.h"
#include "area/linha_area.h"
#include "core/frm_recuperar.h"
#include "core/resolucao_tela.h"
#include "core/telas_da_barra.h"
#include "core/titulo_tela.h"
#include "platform/assembly_windows.h"
#include "platform/till_window_file.h"
#include "platform/window_requests.h"
#include "ui/construtores.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/key_preview.h"
#include "ui/picture_box.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace trp {

namespace {

const QString kTitulo = QStringLiteral("TRPQuenzo-Por Área ");
const QColor kAzulBarras(0x06, 0x70, 0xA8);
const QColor kFundoLegendaPDV(0x53, 0x53, 0x53);
// Measures of a panel, in pixels.
constexpr int kBorda = 2;  // the frame's border and bevel on each side
constexpr int kAlturaTopo = 38;
constexpr int kAlturaRodape = 42;
constexpr int kTopoBotaoPagina = 6;
constexpr int kAlturaBotaoPagina = 30;
constexpr int kEsquerdaBotaoPagina = 7;
constexpr int kLarguraRecuperar = 112;  // panel 1's page buttons share what it leaves
constexpr QSize kTamanhoMenu(240, 210);
constexpr QRect kPainelMenu(9, 8, 223, 191);
constexpr QSize kTamanhoBotaoMenu(198, 82);
constexpr QPoint kBaixarPedido(12, 11);
constexpr QPoint kCancelar(12, 99);
constexpr int kLadoFiguraMenu = 24;

ui::QuenzoPanelColor* barraAzul(QWidget* pai, const QString& nome) {
    auto* b = new ui::QuenzoPanelColor(pai);
    b->setObjectName(nome);
    b->setColor(kAzulBarras);
    b->setBevel(false);
    return b;
}

// A button of the order menu: its picture above the caption.
ui::QuenzoBtnbar* botaoMenu(QWidget* pai, const QString& nome, const QString& legenda, int figura, QPoint onde) {
    ui::QuenzoBtnbar* b = ui::BotaoBarra(pai, nome, legenda, QRect(onde, kTamanhoBotaoMenu), ui::fontePontos(10, true));
    b->setPicture(area::FiguraMarcaArea(figura, kLadoFiguraMenu));
    b->setPicturePosition(ui::QuenzoGlowButton::PicturePosition::Top);
    return b;
}

// A caption shown on a button: its texts come from the database, where an ampersand
// is a character like any other, not the mark of a shortcut.
QString semAtalhos(QString texto) { return texto.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

TfrmTRPQuenzoMult::TfrmTRPQuenzoMult(TMD& md, const QRect& tela, QWidget* parent)
    : ui::TelaPrincipal(parent, Qt::Dialog | Qt::FramelessWindowHint),
      md_(md),
      tela_(tela.isValid() ? tela : GeometriaTela()),
      logica_(md, md.bTRPMontagem) {
    setObjectName(QStringLiteral("frmTRPQuenzoMult"));
    // In assembly mode the window is the strip right of the till program.
    setGeometry(md.bTRPMontagem ? area::JanelaMontagem(tela_, area::EscalaDaTela()) : tela_);
    FormCreate();
    logica_.definirTela(this);
    if (md.bTRPMontagem) prepararMontagem();
}

// The strip follows the till program: it stays above it, hands the focus back after
// every touch, and answers the till's three window requests.
void TfrmTRPQuenzoMult::prepararMontagem() {
    // The till beside the strip gets the keyboard back after a dialog, not the strip.
    definirRetomadaDoTeclado(false);
    janelas_ = platform::openAssemblyWindows(QGuiApplication::platformName());
    auto* pedidos = new platform::WindowRequests(this);
    connect(pedidos, &platform::WindowRequests::reloadRequested, this,
            [this] { executar([&] { logica_.JanelaRedimensionada(); }); });
    connect(pedidos, &platform::WindowRequests::restoreRequested, this,
            [this] { executar([&] { logica_.JanelaMovida(); }); });
    connect(pedidos, &platform::WindowRequests::minimizeRequested, this,
            [this] { executar([&] { logica_.PedidoFechamento(); }); });
    // A click anywhere but on a line (a frame, a menu's background, the window) gives
    // the focus back too.
    installEventFilter(this);
    for (ControlesPainel& c : paineis_)
        for (QWidget* w : {static_cast<QWidget*>(c.pn), static_cast<QWidget*>(c.pnMenuPDV),
                           static_cast<QWidget*>(c.pnlMenu), c.pnlFundo})
            w->installEventFilter(this);
}

void TfrmTRPQuenzoMult::definirJanelas(std::unique_ptr<platform::AssemblyWindows> janelas) {
    janelas_ = std::move(janelas);
}

bool TfrmTRPQuenzoMult::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && objeto->isWidgetType()) {
        executar([&] { logica_.CliqueForaDasLinhas(); });
        // Taken here, so the press does not reach the window behind and ask again.
        if (objeto != this) return true;
    }
    return QDialog::eventFilter(objeto, e);
}

void TfrmTRPQuenzoMult::DevolverFocoPDV() {
    if (!janelas_) return;
    janelas_->DevolverFoco(platform::LerClasseJanelaPDV(), winId());
    // The window system's answers are taken now; the cook's next touches wait for this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TfrmTRPQuenzoMult::~TfrmTRPQuenzoMult() {
    esquecerTelaAberta(this);
    logica_.definirTela(nullptr);
}

void TfrmTRPQuenzoMult::ExibirForm(TMD& md) {
    const QRect tela = GeometriaTela();
    if (!VerificarResolucao(tela.width())) return;
    TfrmTRPQuenzoMult frm(md, tela);
    // In assembly mode the view stays above the till program beside it.
    if (md.bTRPMontagem) {
        frm.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (frm.janelas_) frm.janelas_->ManterAcima(frm.winId());
    }
    frm.exec();
}

void TfrmTRPQuenzoMult::FormCreate() {
    setWindowTitle(kTitulo.trimmed());
    fundo_ = ui::aplicarFundo(this, ui::Interface().ImageMainTRP(),
                              QRect(0, AlturaPainelTitulo, width(), height() - AlturaPainelTitulo));

    const TituloComRelogio titulo = MontarTituloComRelogio(md_, this, kTitulo);
    pnlTitulo = titulo.painel;
    lblHora = titulo.relogio;
    lblHora->adjustSize();

    for (int i = 1; i <= 4; ++i) criarPainel(i);

    // The title bar's font button sizes the four grids while the view is open; the
    // next load writes its headers for the new size.
    registrarTelaAberta(tela::Area, this,
                        GradesDaTela{[this] { return painel(1).dbgConsulta->fontePontos(); },
                                     [this](int pontos) {
                                         executar([&] { logica_.DefinirTamanhoFonte(pontos); });
                                         for (ControlesPainel& c : paineis_) c.dbgConsulta->definirFontePontos(pontos);
                                     }});
}

void TfrmTRPQuenzoMult::criarPainel(int i) {
    ControlesPainel& c = painel(i);
    const QString n = QString::number(i);

    c.pn = new QFrame(this);
    c.pn->setObjectName(QStringLiteral("pn") + n);
    c.pn->setFrameStyle(QFrame::Panel | QFrame::Raised);
    c.pn->setLineWidth(kBorda);
    c.pn->hide();

    c.pnTopo = barraAzul(c.pn, QStringLiteral("pnTopo") + n);
    c.lblPDV = ui::Legenda(c.pnTopo, QStringLiteral("lblPDV") + n, QStringLiteral("PDV:"), 16);
    c.lblPDV->setGeometry(1, i == 2 || i == 3 ? 11 : 10, 45, 21);
    c.pnlPDV = ui::Legenda(c.pnTopo, QStringLiteral("pnlPDV") + n, QString(), 19);
    c.pnlPDV->setAutoFillBackground(true);
    QPalette cores = c.pnlPDV->palette();
    cores.setColor(QPalette::Window, kFundoLegendaPDV);
    c.pnlPDV->setPalette(cores);
    c.pnlPDV->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    c.pnlFundo = new QWidget(c.pn);
    c.pnlFundo->setObjectName(QStringLiteral("pnlFundo") + n);
    c.dbgConsulta = new TGradeArea(i, c.pnlFundo);
    c.dbgConsulta->definirFontePontos(logica_.TamanhoFonte());
    c.dbgConsulta->definirRegraCor(md_.bTRP_MUDARCOR, md_.iTRP_MUDARCORTEMPO);
    c.dbgConsulta->definirRelogio([this] { return agoraServidor(); });
    connect(c.dbgConsulta, &TGradeArea::linhaPressionada, this,
            [this, i](int linha) { executar([&] { logica_.ToqueLinha(i, linha); }); });
    connect(c.dbgConsulta, &TGradeArea::teclaEnter, this, [this, i] { executar([&] { logica_.TeclaEnter(i); }); });
    connect(c.dbgConsulta, &TGradeArea::duploClique, this, [this, i] { executar([&] { logica_.DuploClique(i); }); });
    connect(c.dbgConsulta, &TGradeArea::linhaMovida, this,
            [this, i](int linha) { executar([&] { logica_.SelecionarLinha(i, linha); }); });

    c.pnl = barraAzul(c.pn, QStringLiteral("pnl") + n);
    c.btnDown = ui::Seta(c.pnl, QStringLiteral("btnDown") + n, ui::QuenzoBtnNavigation::bnDown);
    c.btnUp = ui::Seta(c.pnl, QStringLiteral("btnUp") + n, ui::QuenzoBtnNavigation::bnUP);
    // Panel 1's page buttons act when pressed, the others' on a click.
    for (auto [botao, paraBaixo] : {std::pair{c.btnDown, true}, std::pair{c.btnUp, false}}) {
        if (i == 1) connect(botao, &QAbstractButton::pressed, this, [this, i, paraBaixo] { paginar(i, paraBaixo); });
        else connect(botao, &QAbstractButton::clicked, this, [this, i, paraBaixo] { paginar(i, paraBaixo); });
    }
    // The recall: every layout shows panel 1. The assembly strip has none, as it hands
    // the keyboard back to the till after every touch and the recall's screen would
    // cover the till.
    if (i == 1 && !md_.bTRPMontagem) {
        btnRecuperar = ui::BotaoBarra(c.pnl, "btnRecuperar", kLegendaRecuperar, QRect());  // placed with the panel
        connect(btnRecuperar, &QAbstractButton::clicked, this, [this] { btnRecuperarClick(); });
        new ui::KeyPreview(this, [this](QKeyEvent* e) {
            if (e->key() != kTeclaRecuperar || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
            btnRecuperarClick();
            return true;
        });
    }

    c.pnMenuPDV = barraAzul(c.pn, QStringLiteral("pnMenuPDV") + n);
    c.pnMenuPDV->resize(kTamanhoMenu);
    c.pnMenuPDV->hide();
    c.pnlMenu = new QFrame(c.pnMenuPDV);
    c.pnlMenu->setObjectName(QStringLiteral("pnlMenuPDV") + n);
    c.pnlMenu->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    c.pnlMenu->setGeometry(kPainelMenu);
    c.btBaixarPedidoPDV = botaoMenu(c.pnlMenu, QStringLiteral("btBaixarPedidoPDV") + n,
                                    QStringLiteral("Baixar Pedido"), area::figura_marca::VistoVerde, kBaixarPedido);
    c.btCancelarPedidoPDV = botaoMenu(c.pnlMenu, QStringLiteral("btCancelarPedidoPDV") + n,
                                      QStringLiteral("Cancelar"), area::figura_marca::CruzVermelha, kCancelar);
    c.btBaixarItemPDV = ui::BotaoBarra(c.pnlMenu, QStringLiteral("btBaixarItemPDV") + n, QStringLiteral("Baixar Item"),
                                       QRect(kCancelar, kTamanhoBotaoMenu), ui::fontePontos(10, true));
    c.btBaixarItemPDV->setEnabled(false);
    c.btBaixarItemPDV->hide();
    c.btBaixarItemPDV->lower();
    connect(c.btBaixarPedidoPDV, &QAbstractButton::pressed, this,
            [this, i] { executar([&] { logica_.BotaoBaixarPedido(i); }); });
    connect(c.btCancelarPedidoPDV, &QAbstractButton::pressed, this,
            [this, i] { executar([&] { logica_.BotaoCancelar(i); }); });
}

void TfrmTRPQuenzoMult::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (pnlTitulo) pnlTitulo->setGeometry(0, 0, width(), AlturaPainelTitulo);
    if (fundo_) fundo_->setGeometry(0, AlturaPainelTitulo, width(), std::max(0, height() - AlturaPainelTitulo));
}

void TfrmTRPQuenzoMult::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The panels are laid out and loaded once the window is up, so a message of the
    // layout (a till that does not exist) shows over the view.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TfrmTRPQuenzoMult::FormShow() {
    if (exibido_ || !isVisible()) return;
    exibido_ = true;
    // A till that does not exist ends the program: the logic shows why and calls
    // Encerrar.
    executar([this] { logica_.Exibir(tela_, AlturaPainelTitulo); });
    // The keys reach the first panel until the cook touches another.
    if (isVisible() && painel(1).pn->isVisible() && !focusWidget()) painel(1).dbgConsulta->setFocus();
}

void TfrmTRPQuenzoMult::done(int resultado) {
    logica_.tmHora.stop();
    QDialog::done(resultado);
}

void TfrmTRPQuenzoMult::executar(const std::function<void()>& acao) { logica_.Executar(acao); }

void TfrmTRPQuenzoMult::btnRecuperarClick() {
    executar([this] {
        if (const auto reaberto = ExibirRecuperar(md_, this)) logica_.AposReabrir(*reaberto);
    });
}

void TfrmTRPQuenzoMult::paginar(int i, bool paraBaixo) {
    const int pagina = painel(i).dbgConsulta->linhasVisiveis();
    executar([&] { logica_.Paginar(i, pagina, paraBaixo); });
}

// ---- The server's clock for the colours ---------------------------------------------

// The server's time of the last load, counted on since that load, so the header lines
// turn red on time between loads too.
QDateTime TfrmTRPQuenzoMult::agoraServidor() const {
    if (!relogioServidor_.isValid()) return QDateTime();
    return relogioServidor_.addMSecs(desdeRelogio_.isValid() ? desdeRelogio_.elapsed() : 0);
}

// ---- What the logic shows -----------------------------------------------------------

void TfrmTRPQuenzoMult::PaineisConfigurados() {
    for (int i = 1; i <= 4; ++i) {
        posicionarPainel(i);
        PainelAlterado(i);
        MenuAlterado(i);
    }
}

void TfrmTRPQuenzoMult::posicionarPainel(int i) {
    ControlesPainel& c = painel(i);
    const PainelArea& p = logica_.painel(i);
    c.pn->setVisible(p.visivel);
    if (!p.visivel) return;
    const area::GeometriaPainel& g = p.geometria;
    c.pn->setGeometry(g.moldura);
    const int largura = g.moldura.width();
    const int altura = g.moldura.height();
    const int larguraInterna = std::max(0, largura - 2 * kBorda);

    // Header bar on top (none in the single panel), footer at the bottom, the list
    // between them.
    int topoLista = kBorda;
    c.pnTopo->setVisible(g.comCabecalho);
    if (g.comCabecalho) {
        c.pnTopo->setGeometry(kBorda, kBorda, larguraInterna, kAlturaTopo);
        c.pnlPDV->setText(p.legendaPDV);
        c.pnlPDV->setGeometry(i == 3 ? 58 : 59, 7, std::max(0, largura - 70), 25);
        topoLista += kAlturaTopo;
    }
    const int topoRodape = altura - kBorda - kAlturaRodape;
    c.pnl->setGeometry(kBorda, topoRodape, larguraInterna, kAlturaRodape);
    c.pnlFundo->setGeometry(kBorda, topoLista, larguraInterna, std::max(0, topoRodape - topoLista));

    // The grid reaches past the frame's right edge, so its scroll bar would lie outside
    // the panel; the text column, right of the marks, ends where the frame's inside does,
    // so that a line measured to fit is seen whole.
    c.dbgConsulta->setGeometry(0, 0, g.larguraGrade, std::max(0, c.pnlFundo->height() - 2));
    c.dbgConsulta->definirLarguraTexto(std::min(g.larguraTexto, c.pnlFundo->width() - c.dbgConsulta->larguraMarca()));

    const bool comRecuperar = i == 1 && btnRecuperar;
    const int recuperar = comRecuperar ? kLarguraRecuperar : 0;
    const int larguraBotao = std::max(0, (larguraInterna - 12 - recuperar) / 2);
    c.btnDown->setGeometry(kEsquerdaBotaoPagina, kTopoBotaoPagina, larguraBotao, kAlturaBotaoPagina);
    if (comRecuperar) {
        btnRecuperar->setGeometry(kEsquerdaBotaoPagina + larguraBotao, kTopoBotaoPagina, recuperar, kAlturaBotaoPagina);
        // One line in the footer's short button: a wrapped caption would lose its key.
        btnRecuperar->setFont(ui::FonteQueCabe(ui::fontePontos(12, true), kLegendaRecuperar, recuperar - 8));
    }
    c.btnUp->setGeometry(kEsquerdaBotaoPagina + larguraBotao + recuperar, kTopoBotaoPagina, larguraBotao,
                         kAlturaBotaoPagina);

    c.pnMenuPDV->move(largura / 2 - kTamanhoMenu.width() / 2, altura / 2 - kTamanhoMenu.height() / 2);
    c.pnMenuPDV->raise();
}

void TfrmTRPQuenzoMult::anotarRelogio() {
    if (logica_.HrServidor() == relogioServidor_) return;
    relogioServidor_ = logica_.HrServidor();
    desdeRelogio_.start();
}

void TfrmTRPQuenzoMult::PainelAlterado(int i) {
    ControlesPainel& c = painel(i);
    const PainelArea& p = logica_.painel(i);
    anotarRelogio();
    if (c.dbgConsulta->fontePontos() != logica_.TamanhoFonte()) c.dbgConsulta->definirFontePontos(logica_.TamanhoFonte());
    c.dbgConsulta->definirLinhas(p.linhas, p.linhaAtual);
}

void TfrmTRPQuenzoMult::TemposDoPainelAlterados(int i) {
    ControlesPainel& c = painel(i);
    if (c.dbgConsulta->fontePontos() != logica_.TamanhoFonte()) {
        PainelAlterado(i);
        return;
    }
    anotarRelogio();
    c.dbgConsulta->reescreverCabecalhos(logica_.painel(i).linhas);
}

void TfrmTRPQuenzoMult::LinhaAtualAlterada(int i) { painel(i).dbgConsulta->definirLinhaAtual(logica_.painel(i).linhaAtual); }

void TfrmTRPQuenzoMult::MenuAlterado(int i) {
    ControlesPainel& c = painel(i);
    const PainelArea& p = logica_.painel(i);
    c.btBaixarPedidoPDV->setText(semAtalhos(p.legendaBaixarPedido));
    c.pnMenuPDV->setVisible(p.menuAberto);
    if (p.menuAberto) c.pnMenuPDV->raise();
}

void TfrmTRPQuenzoMult::Relogio(const QString& hora) {
    lblHora->setText(hora);
    lblHora->adjustSize();
}

void TfrmTRPQuenzoMult::FocarGrade(int i) { painel(i).dbgConsulta->setFocus(); }

// The panel the cook worked in keeps the keys; the first one when none had them yet.
void TfrmTRPQuenzoMult::RetomarTeclado() {
    auto* grade = qobject_cast<TGradeArea*>(focusWidget());
    if (!grade && painel(1).pn->isVisible()) grade = painel(1).dbgConsulta;
    if (!grade) return;
    grade->definirLinhaAtual(logica_.painel(grade->painel()).linhaAtual);
    grade->setFocus();
}

// Closing the view ends the program.
void TfrmTRPQuenzoMult::Encerrar() { close(); }

void TfrmTRPQuenzoMult::Restaurar() {
    if (isMinimized()) showNormal();
}

void TfrmTRPQuenzoMult::Minimizar() { showMinimized(); }

}  // namespace trp
