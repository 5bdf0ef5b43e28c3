/*
 * Holds the all-items main window: a title with a clock, then an order panel with a captions
 * strip, the grid and its scroll strip, a footer with two value boxes and a button bar, all laid
 * out from the screen's size. The window implements TelaTRPQuenzoTodos, so TRPQuenzoTodosLogica
 * pushes its changes back through ItensAlterados, LinhaAtualAlterada, Relogio and FocarGrade.
 * Keys, touches, buttons and ticks go the other way, to the logic, through executar or
 * ExecutarTique. The logic is attached only after FormCreate has built the widgets and detached in
 * the destructor. FormActivate starts it once, and done stops its timer.
 */
#include "all_items/frm_trp_quenzo_todos.h"

#include "core/frm_recuperar.h"

#include "core/resolucao_tela.h"
#include "core/telas_da_barra.h"
#include "core/titulo_tela.h"
#include "ui/construtores.h"
#include "ui/faixa_rolagem.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/key_preview.h"
#include "ui/picture_box.h"
#include "ui/quenzo_panel_color.h"
#include "all_items/frm_consultar_todos.h"
#include "all_items/grade_todos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace trp {

namespace {

const QString kTitulo = QStringLiteral("TRPQuenzo-Todos ");
// Measures of the design, a 1024 × 768 screen.
constexpr int kLarguraPainel = 916;
// With a 553-pixel panel, as in the design, the steps in Posicionar work out to buttons at 490,
// footer at 453 and a grid 403 high.
constexpr int kMargemAltura = 73;  // the panel is the screen's height less this
constexpr int kEsquerda = 9;
constexpr int kLarguraFaixas = 898;
constexpr int kTopoCaptions = 8;
constexpr int kAlturaFaixa = 34;
constexpr int kEsquerdaItens = 11;
constexpr int kTopoItens = 47;
constexpr int kLarguraItens = 894;
constexpr int kLarguraRolagem = 60;
constexpr int kAlturaBotoes = 60;
constexpr int kEspaco = 3;  // between the footer and the button bar, and above the footer
constexpr QSize kTamanhoBotao(128, 45);
constexpr int kTopoBotao = 8;

// Buttons sit 8 pixels down in the bar; the lefts 8, 140, 272, 404 and 536 step by 132, a
// 128-pixel button plus 4 pixels.
QRect naBarra(int esquerda, QSize tamanho = kTamanhoBotao) { return QRect(QPoint(esquerda, kTopoBotao), tamanho); }

// A footer box: white bold text on dark grey, always plain text (it shows what the
// tills wrote).
QLabel* caixaRodape(QWidget* pai, const char* nome, const QRect& geometria) {
    QLabel* l = ui::CaixaValor(pai, nome, QColor(0x53, 0x53, 0x53), Qt::AlignLeft | Qt::AlignVCenter);
    l->setGeometry(geometria);
    return l;
}

}  // namespace

TfrmTRPQuenzoTodos::TfrmTRPQuenzoTodos(TMD& md, const QRect& tela, QWidget* parent)
    : ui::TelaPrincipal(parent, Qt::Dialog | Qt::FramelessWindowHint), md_(md), logica_(md) {
    setObjectName(QStringLiteral("frmTRPQuenzoTodos"));
    setGeometry(tela.isValid() ? tela : GeometriaTela());
    // By default F2 opens the real search dialog; definirConsulta can swap in another.
    abrirConsulta_ = [](TMD& m, QWidget* dono) { return TfrmConsultarTodos::ExibirForm(m, dono); };
    // The logic is given the window only after FormCreate has built every widget its callbacks
    // touch.
    FormCreate();
    logica_.definirTela(this);
}

TfrmTRPQuenzoTodos::~TfrmTRPQuenzoTodos() {
    // The title bar's font button forgets this view, and the logic is detached before the window's
    // members go away.
    esquecerTelaAberta(this);
    logica_.definirTela(nullptr);
}

void TfrmTRPQuenzoTodos::ExibirForm(TMD& md) {
    const QRect tela = GeometriaTela();
    // A failed resolution check returns without creating the view.
    if (!VerificarResolucao(tela.width())) return;
    TfrmTRPQuenzoTodos frm(md, tela);
    frm.exec();
}

void TfrmTRPQuenzoTodos::FormCreate() {
    setWindowTitle(kTitulo.trimmed());
    // The background starts below the title panel; Posicionar keeps it there on resize.
    fundo_ = ui::aplicarFundo(this, ui::Interface().ImageMainTRP(),
                              QRect(0, AlturaPainelTitulo, width(), height() - AlturaPainelTitulo));

    const TituloComRelogio titulo = MontarTituloComRelogio(md_, this, kTitulo);
    pnlTitulo = titulo.painel;
    lblHora = titulo.relogio;
    lblHora->adjustSize();

    pnlPedido = ui::Quadro(this, "pnlPedido");

    pnlCaptions = ui::Quadro(pnlPedido, "pnlCaptions");
    const struct {
        const char* texto;
        int esquerda;
    } captions[] = {{"Venda", 50}, {"Pedido", 253}, {"Senha", 335}, {"Descrição Produto", 397}, {"Quantidade", 741}};
    for (const auto& c : captions) {
        QLabel* l = ui::Legenda(pnlCaptions, {}, QString::fromUtf8(c.texto));
        l->move(c.esquerda, (kAlturaFaixa - l->height()) / 2);
    }

    pnlItens = new QWidget(pnlPedido);
    pnlItens->setObjectName(QStringLiteral("pnlItens"));
    dbgConsulta = new TGradeTodos(pnlItens);
    // An unset or non-positive font setting falls back to 12 points.
    dbgConsulta->definirFontePontos(md_.iFontTRP > 0 ? md_.iFontTRP : 12);
    // These two station settings decide whether, and after how many seconds, TModeloTodos::vencida
    // paints a row as late.
    dbgConsulta->modelo().definirRegraCor(md_.bTRP_MUDARCOR, md_.iTRP_MUDARCORTEMPO);
    // The title bar's font button sizes this grid while the view is open.
    registrarTelaAberta(tela::Todos, this,
                        GradesDaTela{[this] { return dbgConsulta->fontePontos(); },
                                     [this](int pontos) {
                                         // A font change from the title bar also refits the footer
                                         // boxes, which follow the grid's size.
                                         dbgConsulta->definirFontePontos(pontos);
                                         ajustarRodape();
                                     }});
    // The grid emits linhaAlterada only for moves the cook makes, because its own programmatic
    // moves are silenced, so the logic never hears back the row it set.
    connect(dbgConsulta, &TGradeTodos::linhaAlterada, this, [this](int linha) {
        executar([&] { logica_.SelecionarLinha(linha); });
        mostrarRodape();
    });
    // linhaTocada arrives on the release of a touch that stayed on its row; the logic decides what
    // the touch does.
    connect(dbgConsulta, &TGradeTodos::linhaTocada, this,
            [this](int linha) { executar([&] { logica_.TocarLinha(linha); }); });

    pnlRolagem = new ui::FaixaRolagem(pnlItens, "btUpProduto", "btDownProduto");
    btUpProduto = pnlRolagem->acima();
    btDownProduto = pnlRolagem->abaixo();
    connect(btUpProduto, &QAbstractButton::clicked, this, [this] { btUpProdutoClick(); });
    connect(btDownProduto, &QAbstractButton::clicked, this, [this] { btDownProdutoClick(); });

    pnlRodape = ui::Quadro(pnlPedido, "pnlRodape");
    ui::Legenda(pnlRodape, {}, QStringLiteral("Inf. Adicional"))->move(6, 8);
    edtInfAdicional = caixaRodape(pnlRodape, "edtInfAdicional", QRect(119, 7, 469, 19));
    ui::Legenda(pnlRodape, {}, QStringLiteral("Momento"))->move(610, 8);
    edtMomento = caixaRodape(pnlRodape, "edtMomento", QRect(695, 7, 101, 19));

    pnlBotoes = ui::Quadro(pnlPedido, "pnlBotoes");
    btnConsultar = ui::BotaoBarra(pnlBotoes, "btnConsultar", QStringLiteral("Consultar [F2]"), naBarra(8));
    btnPendente = ui::BotaoBarra(pnlBotoes, "btnPendente", QStringLiteral("Pendente [F3]"), naBarra(140));
    btnBaixarItem = ui::BotaoBarra(pnlBotoes, "btnBaixarItem", QStringLiteral("Baixar Item [ENTER]"), naBarra(272));
    btnBaixarPedido =
        ui::BotaoBarra(pnlBotoes, "btnBaixarPedido", QStringLiteral("Baixar Pedido [F5]"), naBarra(404));
    btnRecuperar = ui::BotaoBarra(pnlBotoes, "btnRecuperar", kLegendaRecuperar, naBarra(536));
    // Fechar is narrower than the other buttons and stands apart at 780.
    btnFechar = ui::BotaoBarra(pnlBotoes, "btnFechar", QStringLiteral("&Fechar"), naBarra(780, QSize(106, 45)));
    connect(btnRecuperar, &QAbstractButton::clicked, this, [this] { btnRecuperarClick(); });
    connect(btnConsultar, &QAbstractButton::clicked, this, [this] { btnConsultarClick(); });
    connect(btnPendente, &QAbstractButton::clicked, this, [this] { btnPendenteClick(); });
    connect(btnBaixarItem, &QAbstractButton::clicked, this, [this] { btnBaixarItemClick(); });
    connect(btnBaixarPedido, &QAbstractButton::clicked, this, [this] { btnBaixarPedidoClick(); });
    connect(btnFechar, &QAbstractButton::clicked, this, [this] { btnFecharClick(); });

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyDown(e); });

    Posicionar();
}

void TfrmTRPQuenzoTodos::Posicionar() {
    // pnlBotoes is the last panel FormCreate builds, so a resize event during construction returns
    // here before touching missing widgets.
    if (!pnlBotoes) return;  // still being created
    pnlTitulo->setGeometry(0, 0, width(), AlturaPainelTitulo);
    if (fundo_) fundo_->setGeometry(0, AlturaPainelTitulo, width(), std::max(0, height() - AlturaPainelTitulo));

    // The order panel, centred on the screen; the footer and the buttons keep to its
    // bottom, the grid takes what is left.
    const int alturaPainel = std::max(300, height() - kMargemAltura);
    // On a 1024-wide screen the 916-wide panel starts at x = 54.
    pnlPedido->setGeometry((width() - kLarguraPainel) / 2, (height() - alturaPainel) / 2, kLarguraPainel, alturaPainel);
    pnlCaptions->setGeometry(kEsquerda, kTopoCaptions, kLarguraFaixas, kAlturaFaixa);
    const int topoBotoes = alturaPainel - kAlturaBotoes - kEspaco;  // 490 of 553 in the design
    pnlBotoes->setGeometry(kEsquerda, topoBotoes, kLarguraFaixas, kAlturaBotoes);
    const int topoRodape = topoBotoes - kEspaco - kAlturaFaixa;  // 453
    pnlRodape->setGeometry(kEsquerda, topoRodape, kLarguraFaixas, kAlturaFaixa);
    // With the design's 453: 453 − 3 − 47 = 403 pixels of grid, and never fewer than 60.
    const int alturaItens = std::max(60, topoRodape - kEspaco - kTopoItens);
    pnlItens->setGeometry(kEsquerdaItens, kTopoItens, kLarguraItens, alturaItens);
    dbgConsulta->setGeometry(0, 0, kLarguraItens, alturaItens);
    // The scroll strip over the grid's right end, each button half its height.
    pnlRolagem->posicionar(QRect(kLarguraItens - kLarguraRolagem, 0, kLarguraRolagem, alturaItens));
}

void TfrmTRPQuenzoTodos::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Posicionar();
}

void TfrmTRPQuenzoTodos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Posicionar();
    // Some platforms never report the first activation of a window that is active
    // when shown: the view starts either way.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TfrmTRPQuenzoTodos::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TfrmTRPQuenzoTodos::FormActivate() {
    // ativado_ makes Ativar run at most once in the window's life, and only while the window is
    // visible.
    if (ativado_ || !isVisible()) return;
    ativado_ = true;
    executar([this] { logica_.Ativar(); });
}

void TfrmTRPQuenzoTodos::done(int resultado) {
    // The logic's timer is stopped before the dialog finishes, so no tick reaches a closing
    // window.
    logica_.tmHora.stop();
    QDialog::done(resultado);
}

void TfrmTRPQuenzoTodos::executar(const std::function<void()>& acao) { logica_.Executar(acao); }

// ---- Keys ---------------------------------------------------------------------------

bool TfrmTRPQuenzoTodos::FormKeyDown(QKeyEvent* e) {
    // The keypad flag is ignored when checking for modifiers, but Ctrl, Alt or Shift with an F-key
    // leaves it to the code below.
    const bool semModificador = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (semModificador) {
        switch (e->key()) {
        case Qt::Key_F2: btnConsultarClick(); return true;
        case Qt::Key_F3: btnPendenteClick(); return true;
        case Qt::Key_F5: btnBaixarPedidoClick(); return true;
        case kTeclaRecuperar: btnRecuperarClick(); return true;
        default: break;
        }
    }
    // Any other key: the row before the key moves the grid is remembered.
    executar([this] { logica_.TeclaPressionada(); });
    // Enter in the grid completes its current item; the grid keeps the focus. The
    // window's own focus counts: the keys may reach it before it is active again.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == dbgConsulta) {
        // Enter is consumed here, so the grid does not also handle it.
        Baixa_Trp();
        return true;
    }
    // Other keys, arrows among them, go on to the focused control once the logic has noted them.
    return false;
}

// ---- Actions ------------------------------------------------------------------------

void TfrmTRPQuenzoTodos::tmHoraTimer() {
    logica_.ExecutarTique([this] { logica_.tmHoraTimer(); });
}

void TfrmTRPQuenzoTodos::Baixa_Trp() {
    executar([this] { logica_.Baixa_Trp(); });
}

void TfrmTRPQuenzoTodos::btnConsultarClick() {
    executar([this] {
        // Found or not, the keys act on the grid again: Enter completes the row found.
        const std::optional<VendaEncontrada> v = abrirConsulta_(md_, this);
        if (v) logica_.IrParaVenda(*v);
        FocarGrade();
    });
}

void TfrmTRPQuenzoTodos::btnPendenteClick() {
    executar([this] { logica_.btnPendenteClick(); });
}

void TfrmTRPQuenzoTodos::btnBaixarItemClick() {
    executar([this] { logica_.btnBaixarItemClick(); });
}

void TfrmTRPQuenzoTodos::btnBaixarPedidoClick() {
    executar([this] { logica_.btnBaixarPedidoClick(); });
}

void TfrmTRPQuenzoTodos::btUpProdutoClick() {
    executar([this] {
        // The focus moves to the grid before paging, so keys keep acting on it; paginarAcima
        // returns the row it landed on after clamping.
        dbgConsulta->setFocus();
        logica_.RolarGrade(dbgConsulta->paginarAcima());
    });
    mostrarRodape();
}

void TfrmTRPQuenzoTodos::btDownProdutoClick() {
    executar([this] {
        // Same as paging up: the returned row is already clamped to the list.
        dbgConsulta->setFocus();
        logica_.RolarGrade(dbgConsulta->paginarAbaixo());
    });
    mostrarRodape();
}

// Closing the view ends the program.
void TfrmTRPQuenzoTodos::btnFecharClick() { close(); }

void TfrmTRPQuenzoTodos::btnRecuperarClick() {
    logica_.Executar([this] {
        // Only a reopened order, returned by ExibirRecuperar, is passed on to the logic; a
        // cancelled recovery does nothing.
        if (const auto reaberto = ExibirRecuperar(md_, this)) logica_.AposReabrir(*reaberto);
    });
}

// ---- What the logic shows -----------------------------------------------------------

void TfrmTRPQuenzoTodos::ItensAlterados() {
    // The server time is refreshed first, so row colours are computed from it when the grid
    // repaints.
    dbgConsulta->modelo().definirRelogio(logica_.HrServer());
    dbgConsulta->atualizar(logica_.linhas(), logica_.LinhaAtual());
    // With no chosen row the grid clears its selection and keeps the gap, so the arrow keys resume
    // from there.
    if (logica_.NenhumaLinhaEscolhida()) dbgConsulta->definirSemEscolha(logica_.Lacuna());
    mostrarRodape();
}

void TfrmTRPQuenzoTodos::LinhaAtualAlterada() {
    // A negative row means either no chosen row, handled like ItensAlterados, or nothing to show.
    if (logica_.LinhaAtual() >= 0) dbgConsulta->definirLinhaAtual(logica_.LinhaAtual());
    else if (logica_.NenhumaLinhaEscolhida()) dbgConsulta->definirSemEscolha(logica_.Lacuna());
    mostrarRodape();
}

void TfrmTRPQuenzoTodos::mostrarRodape() {
    const int linha = logica_.LinhaAtual();
    if (linha < 0) {
        edtInfAdicional->clear();
        edtMomento->clear();
        return;
    }
    // The logic's current row is used as an index into its rows, so it must be within them.
    const LinhaTodos& l = logica_.linhas()[static_cast<std::size_t>(linha)];
    edtInfAdicional->setText(l.TRP_INFADICIONAL);
    edtMomento->setText(FormatarHora(l.TRP_HORA));
    ajustarRodape();
}

// The footer's values follow the grid's size, as the single-order header's do (value
// boxes of the kit); a text wider than its box is drawn smaller, never cut.
void TfrmTRPQuenzoTodos::ajustarRodape() {
    // A grid without a positive size is treated as 12 points.
    const int pontos = dbgConsulta->fontePontos() > 0 ? dbgConsulta->fontePontos() : 12;
    for (QLabel* l : {edtInfAdicional, edtMomento}) {
        // Each box is reshaped for the point size on the same text line; FonteQueCabe then shrinks
        // the font until the text fits its width less 2 pixels.
        l->setGeometry(ui::GeometriaCaixaValor(l->x(), ui::TopoDaLinhaDaCaixa(l->geometry()), l->width(), pontos));
        l->setFont(ui::FonteQueCabe(ui::fontePixels(ui::pontosParaPixels(pontos), true), l->text(), l->width() - 2));
    }
}

void TfrmTRPQuenzoTodos::Relogio(const QTime& hora) {
    // Only hours and minutes are shown; adjustSize refits the label to the new text.
    lblHora->setText(hora.toString(QStringLiteral("hh:mm")));
    lblHora->adjustSize();
}

void TfrmTRPQuenzoTodos::FocarGrade() { dbgConsulta->setFocus(); }

// Used to hand the keys back to the grid: the current row is shown again, then the grid takes the
// focus.
void TfrmTRPQuenzoTodos::RetomarTeclado() {
    LinhaAtualAlterada();
    FocarGrade();
}

}  // namespace trp
