/*
 * A frameless full-screen dialog that shows the consolidated totals. It builds a title strip with
 * a clock, a caption strip of clickable labels with sort marks, the grid with a scroll strip, and
 * a button bar, laying them out from 1024-wide design measures scaled by the window's width. Every
 * user action and timer tick is routed into logica_ through Executar or ExecutarTique. The logic
 * answers through the ListaAlterada, OrdemAlterada and Relogio overrides, which refresh the grid,
 * the sort marks and the clock. ExibirForm builds the dialog on the stack and runs it modally.
 */
#include "consolidated/frm_trp_quenzo_consolidado.h"

#include "core/dialogos.h"
#include "core/frm_recuperar.h"
#include "core/resolucao_tela.h"
#include "core/telas_da_barra.h"
#include "core/titulo_tela.h"
#include "ui/construtores.h"
#include "ui/faixa_rolagem.h"
#include "ui/interface.h"
#include "ui/key_preview.h"
#include "ui/picture_box.h"
#include "ui/quenzo_office_image.h"
#include "ui/quenzo_panel_color.h"
#include "consolidated/consolidado_grade.h"
#include "consolidated/consolidado_marca.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTime>
#include <cmath>

namespace trp {

namespace {

// Measures of the design, a 1024 × 768 screen; widths and left edges stretch with the
// screen's width, the totals area takes what the screen's height leaves.
constexpr int kLarguraProjeto = 1024;
// Both the window title and the text that MontarTituloComRelogio puts in the title strip.
const QString kTitulo = QStringLiteral("TRPQuenzo - Produto Consolidado");
constexpr int kTopoPainel = 37;
constexpr int kMargem = 9;
constexpr int kLarguraQuadros = 1006;
constexpr int kTopoCaptions = 8;
constexpr int kAlturaCaptions = 34;
constexpr int kTopoConsulta = 47;
constexpr int kAlturaBotoes = 60;
constexpr int kEspacoAcimaBotoes = 4;
constexpr int kLarguraGrade = 1002;
constexpr int kLarguraRolagem = 60;
constexpr QSize kTamanhoMarca(31, 19);
constexpr QSize kTamanhoFechar(166, 51);
// The distance from "&Fechar"'s left edge to the bar's right end, 1006 - 834 = 172, scaled by the
// screen's width: at 1024 wide the button's x is 834 again.
constexpr int kFecharDaDireita = kLarguraQuadros - 834;  // "&Fechar" at 834 of the 1006-wide bar
constexpr int kTopoFechar = 4;
// Recuperar's x is Fechar's x minus this gap and one button width: at 1024 wide, 834 - 8 - 166 =
// 660.
constexpr int kEntreBotoes = 8;  // "Recuperar [F8]", as wide as "&Fechar", to its left

// A caption of the strip; a touch on it sorts by its column.
QLabel* caption(QWidget* pai, const char* nome, const QString& texto) {
    // Labels emit no clicks of their own; FormCreate installs the form as their event filter, and
    // eventFilter turns a release into CaptionClick.
    QLabel* l = ui::Legenda(pai, nome, texto);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// The marks start hidden; OrdemAlterada shows the one of the active order. Clicking a mark sorts
// the same way as clicking its label.
ui::QuenzoOfficeImage* marca(QWidget* pai, const char* nome) {
    auto* m = new ui::QuenzoOfficeImage(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->setPicture(FiguraMarcaOrdem());
    m->resize(kTamanhoMarca);
    m->setCursor(Qt::PointingHandCursor);
    m->hide();
    return m;
}

// Rounds to the nearest pixel, e.g. 1006 at a 1280-wide screen (scale 1.25) gives 1258.
int escalar(int medida, double escala) { return static_cast<int>(std::lround(medida * escala)); }

}  // namespace

// The logic is built with md before the body runs. It receives the view only after FormCreate, so
// its callbacks never reach widgets that do not exist yet.
TfrmTRPQuenzoConsolidado::TfrmTRPQuenzoConsolidado(TMD& md, const QRect& tela, QWidget* parent)
    : ui::TelaPrincipal(parent, Qt::Dialog | Qt::FramelessWindowHint), md_(md), logica_(md) {
    setObjectName(QString::fromLatin1(kFormConsolidado));  // the title bar knows the view by it
    // An invalid rectangle (the default) falls back to GeometriaTela of the parent.
    setGeometry(tela.isValid() ? tela : GeometriaTela(parent));
    FormCreate();
    logica_.definirTela(this);
}

// Unregistering first stops the title bar's font button from reaching this grid; detaching the
// logic keeps it from calling back into a view being destroyed.
TfrmTRPQuenzoConsolidado::~TfrmTRPQuenzoConsolidado() {
    esquecerTelaAberta(this);
    logica_.definirTela(nullptr);
}

void TfrmTRPQuenzoConsolidado::ExibirForm(TMD& md, QWidget* origem) { ExibirForm(md, GeometriaTela(origem), origem); }

// When VerificarResolucao refuses the width, nothing is shown. The dialog lives on this stack
// frame: AplicarOrdem does the first load and shows the mark before exec, and the dialog is
// destroyed when exec returns.
void TfrmTRPQuenzoConsolidado::ExibirForm(TMD& md, const QRect& tela, QWidget* origem) {
    if (!VerificarResolucao(tela.width())) return;
    QWidget* dono = origem ? origem->window() : QApplication::activeWindow();
    TfrmTRPQuenzoConsolidado frm(md, tela, dono);
    frm.AplicarOrdem(md.iOrdemConsolidado);
    frm.exec();
}

void TfrmTRPQuenzoConsolidado::FormCreate() {
    setWindowTitle(kTitulo);

    ui::aplicarFundo(this, ui::Interface().ImageMainTRP());

    const TituloComRelogio titulo = MontarTituloComRelogio(md_, this, kTitulo);
    pnlTitulo = titulo.painel;
    lblHora = titulo.relogio;

    pnlPrincipal = new QWidget(this);
    pnlPrincipal->setObjectName(QStringLiteral("pnlPrincipal"));

    pnlCaptions = ui::Quadro(pnlPrincipal, "pnlCaptions");
    lblCodigo = caption(pnlCaptions, "lblCodigo", QStringLiteral("Código"));
    lblDescricao = caption(pnlCaptions, "lblDescricao", QStringLiteral("Descrição Produto"));
    lblUnidade = caption(pnlCaptions, "lblUnidade", QStringLiteral("Unidade"));
    lblQuantidade = caption(pnlCaptions, "lblQuantidade", QStringLiteral("Quantidade"));
    imgOrdemCodigo = marca(pnlCaptions, "imgOrdemCodigo");
    imgOrdemDescricao = marca(pnlCaptions, "imgOrdemDescricao");
    imgOrdemQuantidade = marca(pnlCaptions, "imgOrdemQuantidade");
    for (QLabel* l : {lblCodigo, lblDescricao, lblUnidade, lblQuantidade}) l->installEventFilter(this);
    connect(imgOrdemCodigo, &QAbstractButton::clicked, this, [this] { CaptionClick(CaptionConsolidado::Codigo); });
    connect(imgOrdemDescricao, &QAbstractButton::clicked, this,
            [this] { CaptionClick(CaptionConsolidado::Descricao); });
    connect(imgOrdemQuantidade, &QAbstractButton::clicked, this,
            [this] { CaptionClick(CaptionConsolidado::Quantidade); });

    pnlConsulta = ui::Quadro(pnlPrincipal, "pnlConsulta");
    dbgConsulta = new TGradeConsolidado(pnlConsulta);
    // A stored size of 0 or below falls back to 22 points.
    dbgConsulta->definirFontePontos(md_.iFontConsolidado > 0 ? md_.iFontConsolidado : 22);
    // The title bar's font button sizes this grid while the view is open.
    registrarTelaAberta(tela::Consolidado, this,
                        GradesDaTela{[this] { return dbgConsulta->fontePontos(); },
                                     [this](int pontos) { dbgConsulta->definirFontePontos(pontos); }});
    // User moves in the grid only record the row in the logic; reloads then keep the selection on
    // that row's product.
    connect(dbgConsulta, &TGradeConsolidado::linhaAlterada, this,
            [this](int linha) { logica_.Executar([&] { logica_.SelecionarLinha(linha); }); });

    // pnlRolagem is created after the grid and the caption strip; Posicionar uses it as the sign
    // that creation is finished.
    pnlRolagem = new ui::FaixaRolagem(pnlConsulta, "btUpProduto", "btDownProduto");
    btUpProduto = pnlRolagem->acima();
    btDownProduto = pnlRolagem->abaixo();
    connect(btUpProduto, &QAbstractButton::clicked, this, [this] { btUpProdutoClick(); });
    connect(btDownProduto, &QAbstractButton::clicked, this, [this] { btDownProdutoClick(); });

    pnlBotoes = ui::Quadro(pnlPrincipal, "pnlBotoes");
    btnFechar = ui::BotaoBarra(pnlBotoes, "btnFechar", QStringLiteral("&Fechar"), QRect());  // placed by Posicionar
    connect(btnFechar, &QAbstractButton::clicked, this, [this] { btnFecharClick(); });
    btnRecuperar = ui::BotaoBarra(pnlBotoes, "btnRecuperar", kLegendaRecuperar, QRect());  // placed by Posicionar
    connect(btnRecuperar, &QAbstractButton::clicked, this, [this] { btnRecuperarClick(); });
    // Only the recover key with no modifier reaches btnRecuperarClick, a keypad flag aside: Shift
    // or Ctrl with it passes through. Returning true consumes the key.
    new ui::KeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != kTeclaRecuperar || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        btnRecuperarClick();
        return true;
    });

    Posicionar();
    dbgConsulta->setFocus();
}

// Called from resizeEvent, which can arrive while FormCreate is still building; until pnlRolagem
// exists, nothing is placed.
void TfrmTRPQuenzoConsolidado::Posicionar() {
    if (!pnlRolagem) return;  // still being created
    // Horizontal factor only: widths and left edges stretch, while heights and tops keep their
    // design values.
    const double sx = static_cast<double>(width()) / kLarguraProjeto;
    const int larguraQuadros = escalar(kLarguraQuadros, sx);
    const int margem = escalar(kMargem, sx);

    pnlTitulo->setGeometry(0, 0, width(), AlturaPainelTitulo);
    // The main panel fills the window below the 37-pixel title area; max keeps its height from
    // going negative on a very short window.
    pnlPrincipal->setGeometry(0, kTopoPainel, width(), std::max(0, height() - kTopoPainel));
    const int alturaPainel = pnlPrincipal->height();

    // Caption strip: each label and its sort mark keep their place of the design.
    pnlCaptions->setGeometry(margem, kTopoCaptions, larguraQuadros, kAlturaCaptions);
    const struct {
        QWidget* controle;
        int esquerda;
    } posicoes[] = {{lblCodigo, 21},         {lblDescricao, 145},      {lblUnidade, 701},
                    {lblQuantidade, 812},     {imgOrdemCodigo, 78},     {imgOrdemDescricao, 294},
                    {imgOrdemQuantidade, 907}};
    for (const auto& p : posicoes)
        p.controle->move(escalar(p.esquerda, sx), (kAlturaCaptions - p.controle->height()) / 2);

    // Button bar kept at the bottom, "&Fechar" at its right end.
    const int topoBotoes = std::max(kTopoConsulta + 40, alturaPainel - kMargem - kAlturaBotoes);
    pnlBotoes->setGeometry(margem, topoBotoes, larguraQuadros, kAlturaBotoes);
    btnFechar->setGeometry(larguraQuadros - escalar(kFecharDaDireita, sx), kTopoFechar, kTamanhoFechar.width(),
                           kTamanhoFechar.height());
    btnRecuperar->setGeometry(btnFechar->x() - kEntreBotoes - kTamanhoFechar.width(), kTopoFechar,
                              kTamanhoFechar.width(), kTamanhoFechar.height());

    // The totals area takes the rest; the scroll strip lies over the grid's right end,
    // each button half its height.
    const int alturaConsulta = topoBotoes - kEspacoAcimaBotoes - kTopoConsulta;
    pnlConsulta->setGeometry(margem, kTopoConsulta, larguraQuadros, alturaConsulta);
    // The grid width is capped so it stays within the panel's 2-pixel inset on both sides when
    // rounding makes the scaled grid too wide.
    const int larguraGrade = std::min(escalar(kLarguraGrade, sx), larguraQuadros - 4);
    dbgConsulta->setGeometry(2, 2, larguraGrade, alturaConsulta - 4);
    dbgConsulta->definirLarguras(sx);
    // The scroll strip covers the rightmost 60 pixels of the grid, over the right side of the
    // quantity column.
    pnlRolagem->posicionar(QRect(2 + larguraGrade - kLarguraRolagem, 2, kLarguraRolagem, dbgConsulta->height()));
}

void TfrmTRPQuenzoConsolidado::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Posicionar();
}

// At most one mark is visible; SemOrdem hides all three.
void TfrmTRPQuenzoConsolidado::OrdemAlterada(int ordem) {
    imgOrdemQuantidade->setVisible(ordem == ordem_consolidado::Quantidade);
    imgOrdemDescricao->setVisible(ordem == ordem_consolidado::Descricao);
    imgOrdemCodigo->setVisible(ordem == ordem_consolidado::Codigo);
}

// Updates stay off while the rows are swapped and reselected, so the reset does not show an empty
// grid. The scope guard turns them back on even if definirLinhas throws.
void TfrmTRPQuenzoConsolidado::ListaAlterada() {
    dbgConsulta->setUpdatesEnabled(false);
    const auto retomar = qScopeGuard([this] { dbgConsulta->setUpdatesEnabled(true); });
    dbgConsulta->definirLinhas(logica_.cdsTRP(), logica_.LinhaAtual());
}

void TfrmTRPQuenzoConsolidado::Relogio(const QTime& hora) {
    if (lblHora) lblHora->setText(hora.toString(QStringLiteral("hh:mm")));
}

void TfrmTRPQuenzoConsolidado::AplicarOrdem(int ordem) {
    logica_.Executar([&] { logica_.AplicarOrdem(ordem); });
}

// Timer ticks go through ExecutarTique rather than Executar.
void TfrmTRPQuenzoConsolidado::tmHoraTimer() {
    logica_.ExecutarTique([this] { logica_.tmHoraTimer(); });
}

void TfrmTRPQuenzoConsolidado::CaptionClick(CaptionConsolidado caption) {
    logica_.Executar([&] { logica_.CaptionClick(caption); });
}

// Focus goes to the grid first, so keys act on it after a touch on the scroll strip. The row
// returned by paging is recorded in the logic.
void TfrmTRPQuenzoConsolidado::btUpProdutoClick() {
    logica_.Executar([this] {
        dbgConsulta->setFocus();
        logica_.RolarGrade(dbgConsulta->paginarAcima());
    });
}

void TfrmTRPQuenzoConsolidado::btDownProdutoClick() {
    logica_.Executar([this] {
        dbgConsulta->setFocus();
        logica_.RolarGrade(dbgConsulta->paginarAbaixo());
    });
}

void TfrmTRPQuenzoConsolidado::btnFecharClick() {
    logica_.Executar([this] { close(); });
}

// ExibirRecuperar returns an empty value when nothing was reopened; only a reopened order is
// handed to the logic to flag and select.
void TfrmTRPQuenzoConsolidado::btnRecuperarClick() {
    logica_.Executar([this] {
        if (const auto reaberto = ExibirRecuperar(md_, this)) logica_.AposReabrir(*reaberto);
    });
}

// Scrolls the current row into view, if there is one, and gives the keyboard back to the grid.
void TfrmTRPQuenzoConsolidado::RetomarTeclado() {
    if (dbgConsulta->currentIndex().isValid()) dbgConsulta->scrollTo(dbgConsulta->currentIndex());
    dbgConsulta->setFocus();
}

// The refresh timer stops before the dialog closes, so a tick cannot reload into a view that is
// going away.
void TfrmTRPQuenzoConsolidado::done(int resultado) {
    logica_.tmHora.stop();
    QDialog::done(resultado);
}

// A left-button release inside a caption label counts as a click. A release after the press has
// been dragged off the label, or from another button, is passed on. Clicks on the four labels are
// consumed; any other watched object goes to the base filter.
bool TfrmTRPQuenzoConsolidado::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        const auto* w = qobject_cast<QWidget*>(alvo);
        if (w && w->rect().contains(static_cast<QMouseEvent*>(evento)->position().toPoint())) {
            if (alvo == lblCodigo) CaptionClick(CaptionConsolidado::Codigo);
            else if (alvo == lblDescricao) CaptionClick(CaptionConsolidado::Descricao);
            else if (alvo == lblUnidade) CaptionClick(CaptionConsolidado::Unidade);
            else if (alvo == lblQuantidade) CaptionClick(CaptionConsolidado::Quantidade);
            else return QDialog::eventFilter(alvo, evento);
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

// The lambda drops the screen rectangle, so the title bar always opens the view over its caller's
// screen.
void RegistrarConsolidadoNaBarra() {
    registrarExibirConsolidado([](TMD& md, QWidget* origem) { TfrmTRPQuenzoConsolidado::ExibirForm(md, origem); });
}

}  // namespace trp
