/*
 * The single-order production view, a full-screen frameless dialog. It lays out the title with its
 * clock, the order header, the column captions, the item grid with its scroll strip and a bottom
 * button bar, and passes the user's actions to TRPQuenzoLogica through executar. The logic holds a
 * pointer back to the form, set through definirTela. It shows its state by calling ItensAlterados,
 * ExibirCabecalho, AvisoPendente, Relogio and the other display methods. Posicionar places
 * everything from the window size and the header's geometry, and FormActivate starts the logic
 * once after the window is shown. Keys reach FormKeyDown before the controls, and drags on the
 * grid become navigation swipes.
 */
#include "single_order/frm_trp_quenzo.h"

#include "core/dialogos.h"
#include "core/frm_recuperar.h"
#include "core/resolucao_tela.h"
#include "services/error_guard.h"
#include "core/telas_da_barra.h"
#include "core/titulo_tela.h"
#include "ui/construtores.h"
#include "ui/faixa_rolagem.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/key_preview.h"
#include "ui/picture_box.h"
#include "ui/quenzo_panel_color.h"
#include "single_order/cabecalho_pedido.h"
#include "single_order/frm_consultar.h"
#include "single_order/exibicao_pedido_consultas.h"
#include "core/grade_itens.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cstdlib>
#include <iterator>

namespace trp {

namespace {

const QString kTitulo = QStringLiteral("TRPQuenzo - Pedidos ");
constexpr int kTopoBotoes = 8;
constexpr int kAlturaBotao = 45;
// A swipe is a drag this long over the grid; shorter moves stay clicks.
constexpr int kDistanciaGesto = 60;

// The bottom bar, left to right: the design's widths (128 for the captioned buttons,
// the arrows 64 and 65, "&Fechar" 124), scaled evenly so that the recall's button fits
// between the bar's ends at 7 and 798 with 4 pixels between buttons.
constexpr int kLargurasBarra[] = {128, 128, 128, 128, 128, 64, 65, 124};
constexpr int kEsquerdaBarra = 7;
constexpr int kDireitaBarra = 798;
constexpr int kEntreBotoes = 4;

// The widths sum to 893 and the free space is 798 - 7 - 7*4 = 763. Button 0 gets 128*763/893 = 109
// at left 7, and button 1 starts at 7 + 109 + 4 = 120. The last button starts at 689, and its
// scaled 105 would end short, so it takes 798 - 689 = 109.
QRect naBarra(int posicao) {
    constexpr int n = static_cast<int>(std::size(kLargurasBarra));
    int soma = 0;
    for (int l : kLargurasBarra) soma += l;
    const int livre = kDireitaBarra - kEsquerdaBarra - (n - 1) * kEntreBotoes;
    int esquerda = kEsquerdaBarra;
    // Each earlier width is floored by integer division, which is the rounding the last button
    // absorbs.
    for (int i = 0; i < posicao; ++i) esquerda += kLargurasBarra[i] * livre / soma + kEntreBotoes;
    // The last button ends on the bar's end whatever the rounding left.
    const int largura = posicao == n - 1 ? kDireitaBarra - esquerda : kLargurasBarra[posicao] * livre / soma;
    return QRect(esquerda, kTopoBotoes, largura, kAlturaBotao);
}

// The "Pendente" reminder's frame: a red rounded shape behind the button.
class MolduraPendente : public QWidget {
public:
    explicit MolduraPendente(QWidget* pai) : QWidget(pai) {
        setObjectName(QStringLiteral("shpPendente"));
        // The frame reaches past the button, so clicks on its visible margin pass to what lies
        // beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0x00, 0x00));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

}  // namespace

// The logic is owned by the form and created from the same TMD before any widget exists.
TfrmTRPQuenzo::TfrmTRPQuenzo(TMD& md, const QRect& tela, QWidget* parent)
    : ui::TelaPrincipal(parent, Qt::Dialog | Qt::FramelessWindowHint), md_(md), logica_(std::make_unique<TRPQuenzoLogica>(md)) {
    setObjectName(QStringLiteral("frmTRPQuenzo"));
    // An invalid rectangle falls back to GeometriaTela.
    setGeometry(tela.isValid() ? tela : GeometriaTela());
    // btnConsultarClick opens the search through this function object, which by default shows
    // TfrmConsultar modally.
    abrirConsulta_ = [](TMD& m, QWidget* dono) { return TfrmConsultar::ExibirForm(m, dono); };
    FormCreate();
    // The widgets exist before the logic is given the form, so its callbacks always find them.
    logica_->definirTela(this);
}

TfrmTRPQuenzo::~TfrmTRPQuenzo() {
    // The form leaves the open-view registry, and the logic is not left holding a pointer to a
    // destroyed form.
    esquecerTelaAberta(this);
    logica_->definirTela(nullptr);
}

void TfrmTRPQuenzo::ExibirForm(TMD& md) {
    const QRect tela = GeometriaTela();
    // When the resolution check fails, no form is built.
    if (!VerificarResolucao(tela.width())) return;
    TfrmTRPQuenzo frm(md, tela);
    // exec blocks until the view closes, and the form is destroyed on return.
    frm.exec();
}

void TfrmTRPQuenzo::FormCreate() {
    setWindowTitle(kTitulo.trimmed());
    fundo_ = ui::aplicarFundo(this, ui::Interface().ImageMainTRP(),
                              QRect(0, AlturaPainelTitulo, width(), height() - AlturaPainelTitulo));

    // The clock shows the local time until the first refresh, the server's afterwards.
    const TituloComRelogio titulo = MontarTituloComRelogio(md_, this, kTitulo);
    pnlTitulo = titulo.painel;
    lblHora = titulo.relogio;
    lblHora->adjustSize();

    pnlPedido = ui::Quadro(this, "pnlPedido");
    pnlCabecalho = new TCabecalhoPedido(pnlPedido);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    // The header layout follows the store's settings, read once.
    executarProtegido([this] { pnlCabecalho->aplicarLayout(LayoutCabecalhoDaLoja(md_)); });
    pnlLegendas = new TLegendasColunas(pnlPedido);

    pnlItens = new QWidget(pnlPedido);
    pnlItens->setObjectName(QStringLiteral("pnlItens"));
    dbgConsulta = new TGradeItens(pnlItens);
    dbgConsulta->setObjectName(QStringLiteral("dbgConsulta"));
    dbgConsulta->definirFontePontos(md_.iFontTRP > 0 ? md_.iFontTRP : 12);
    // The grid and the header start at the same size, 12 points when iFontTRP is not positive.
    pnlCabecalho->definirFontePontos(md_.iFontTRP > 0 ? md_.iFontTRP : 12);
    // The filter sees the viewport's mouse events before the grid does, which is what makes swipes
    // possible.
    dbgConsulta->viewport()->installEventFilter(this);
    // The title bar's font button sizes this grid and the header's values while the
    // view is open.
    registrarTelaAberta(tela::Pedido, this,
                        GradesDaTela{[this] { return ui::pontosDaFonte(dbgConsulta->font()); },
                                     [this](int pontos) {
                                         dbgConsulta->definirFontePontos(pontos);
                                         pnlCabecalho->definirFontePontos(pontos);
                                     }});
    connect(dbgConsulta, &TGradeItens::linhaAlterada, this,
            [this](int linha) { executar([&] { logica_->SelecionarLinha(linha); }); });
    connect(dbgConsulta, &TGradeItens::linhaDuploClique, this, [this](int linha) {
        executar([&] {
            // A double click first makes the row current in the logic, so Baixa_Trp completes that
            // row's item.
            logica_->SelecionarLinha(linha);
            logica_->Baixa_Trp();
            dbgConsulta->setFocus();
        });
    });

    pnlRolagem = new ui::FaixaRolagem(pnlItens, "btUpProduto", "btDownProduto");
    btUpProduto = pnlRolagem->acima();
    btDownProduto = pnlRolagem->abaixo();
    connect(btUpProduto, &QAbstractButton::clicked, this, [this] { btUpProdutoClick(); });
    connect(btDownProduto, &QAbstractButton::clicked, this, [this] { btDownProdutoClick(); });

    pnlBotoes = ui::Quadro(pnlPedido, "pnlBotoes");
    btnConsultar = ui::BotaoBarra(pnlBotoes, "btnConsultar", QStringLiteral("Consultar [F2]"), naBarra(0));
    btnPendente = ui::BotaoBarra(pnlBotoes, "btnPendente", QStringLiteral("Pendente [F3]"), naBarra(1));
    // The reminder's frame shows 3 or 4 pixels around the button.
    shpPendente = new MolduraPendente(pnlBotoes);
    // Taken from the button's geometry, so the frame must be placed after the button it surrounds.
    shpPendente->setGeometry(btnPendente->geometry().adjusted(-3, -4, 4, 3));
    shpPendente->hide();
    // Keeps the button painted over its frame.
    shpPendente->stackUnder(btnPendente);
    btnBaixarItem = ui::BotaoBarra(pnlBotoes, "btnBaixarItem", QStringLiteral("Baixar Item [ENTER]"), naBarra(2));
    btnBaixarPedido = ui::BotaoBarra(pnlBotoes, "btnBaixarPedido", QStringLiteral("Baixar Pedido [F5]"), naBarra(3));
    btnRecuperar = ui::BotaoBarra(pnlBotoes, "btnRecuperar", kLegendaRecuperar, naBarra(4));
    btUpCupom = ui::Seta(pnlBotoes, "btUpCupom", ui::QuenzoBtnNavigation::bnLeft, naBarra(5));
    btDownCupom = ui::Seta(pnlBotoes, "btDownCupom", ui::QuenzoBtnNavigation::bnRight, naBarra(6));
    btnFechar = ui::BotaoBarra(pnlBotoes, "btnFechar", QStringLiteral("&Fechar"), naBarra(7));
    connect(btnConsultar, &QAbstractButton::clicked, this, [this] { btnConsultarClick(); });
    connect(btnPendente, &QAbstractButton::clicked, this, [this] { btnPendenteClick(); });
    connect(btnBaixarItem, &QAbstractButton::clicked, this, [this] { btnBaixarItemClick(); });
    connect(btnBaixarPedido, &QAbstractButton::clicked, this, [this] { btnBaixarPedidoClick(); });
    connect(btUpCupom, &QAbstractButton::clicked, this, [this] { btUpCupomClick(); });
    connect(btDownCupom, &QAbstractButton::clicked, this, [this] { btDownCupomClick(); });
    connect(btnFechar, &QAbstractButton::clicked, this, [this] { btnFecharClick(); });
    connect(btnRecuperar, &QAbstractButton::clicked, this, [this] { btnRecuperarClick(); });

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyDown(e); });

    Posicionar();
}

void TfrmTRPQuenzo::Posicionar() {
    if (!pnlBotoes) return;  // still being created
    using namespace medidas_pedido;
    pnlTitulo->setGeometry(0, 0, width(), AlturaPainelTitulo);
    if (fundo_) fundo_->setGeometry(0, AlturaPainelTitulo, width(), std::max(0, height() - AlturaPainelTitulo));

    // The order panel, centred on the screen.
    const int alturaPainel = std::max(300, height() - MargemAlturaTela);
    // Centred both ways inside the window, title strip included.
    pnlPedido->setGeometry((width() - LarguraPainelPedido) / 2, (height() - alturaPainel) / 2, LarguraPainelPedido,
                           alturaPainel);

    const GeometriaCabecalho& g = pnlCabecalho->geometria();
    pnlCabecalho->setGeometry(EsquerdaConteudo, TopoCabecalho, LarguraConteudo, g.alturaCabecalho);
    pnlLegendas->setGeometry(EsquerdaConteudo, g.topoLegendasColunas, LarguraConteudo, AlturaLegendasColunas);
    // The item area never drops below 60 pixels, even when the header leaves less room.
    const int alturaItens = std::max(60, AlturaAreaItens(alturaPainel, g.alturaCabecalho));
    pnlItens->setGeometry(EsquerdaConteudo, g.topoAreaItens, LarguraConteudo, alturaItens);
    dbgConsulta->setGeometry(0, 0, LarguraGrade, alturaItens);
    // The scroll strip at the area's right edge, each button half the grid's height.
    pnlRolagem->posicionar(QRect(LarguraConteudo - LarguraRolagem, 0, LarguraRolagem, alturaItens));

    // The bar sits at the panel's bottom, leaving below it the same gap that TopoCabecalho leaves
    // above the header.
    pnlBotoes->setGeometry(EsquerdaConteudo, alturaPainel - AlturaBarraBotoes - TopoCabecalho, LarguraConteudo,
                           AlturaBarraBotoes);
}

void TfrmTRPQuenzo::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Posicionar();
}

void TfrmTRPQuenzo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The logic starts with no header picture recorded each time the view is shown.
    logica_->idxImage = imagem_cabecalho::Nenhuma;
    Posicionar();
    // Some platforms never report the first activation of a window that is active
    // when shown: the view starts either way.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TfrmTRPQuenzo::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // A second way to start the view; FormActivate runs the start only once.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TfrmTRPQuenzo::FormActivate() {
    // The showEvent timer and the activation event can both arrive, and ativado_ lets only the
    // first start the logic.
    if (ativado_ || !isVisible()) return;
    ativado_ = true;
    executar([this] { logica_->Ativar(); });
}

void TfrmTRPQuenzo::done(int resultado) {
    // The timers stop before the dialog closes, whichever way it closes.
    logica_->tmHora.stop();
    logica_->tmProducao.stop();
    logica_->tmrBtnPendente.stop();
    QDialog::done(resultado);
}

void TfrmTRPQuenzo::executar(const std::function<void()>& acao) { logica_->Executar(acao); }

// ---- Keys and gestures --------------------------------------------------------------

bool TfrmTRPQuenzo::FormKeyDown(QKeyEvent* e) {
    // The keypad flag is masked, so keys carrying it still count as unmodified.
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
    // Enter in the grid completes its current item; the grid keeps the focus. The
    // window's own focus counts: the keys may reach it before it is active again.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == dbgConsulta) {
        // Enter is consumed only when the grid has the focus; elsewhere it reaches the focused
        // control.
        Baixa_Trp();
        return true;
    }
    return false;
}

bool TfrmTRPQuenzo::eventFilter(QObject* alvo, QEvent* evento) {
    // Only the grid viewport's events are examined, and all others go to the base filter.
    if (alvo == dbgConsulta->viewport() && gestoNaGrade(evento)) return true;
    return QDialog::eventFilter(alvo, evento);
}

bool TfrmTRPQuenzo::gestoNaGrade(QEvent* evento) {
    const auto* mouse = static_cast<QMouseEvent*>(evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            // The press is recorded but not consumed, so it still selects the row under the
            // pointer.
            inicioGesto_ = mouse->position().toPoint();
            arrastando_ = true;
        }
        return false;
    case QEvent::MouseMove:
        // A drag that has become a swipe no longer selects rows.
        return arrastando_ && (mouse->position().toPoint() - inicioGesto_).manhattanLength() > kDistanciaGesto / 2;
    case QEvent::MouseButtonRelease: {
        // A release that does not end a tracked left-button drag is left to the grid.
        if (!arrastando_ || mouse->button() != Qt::LeftButton) return false;
        arrastando_ = false;
        const QPoint d = mouse->position().toPoint() - inicioGesto_;
        // The larger axis decides. For example, a drag of (-70, 20) reaches 70, which is at least
        // 60, and is horizontal and leftward, so it calls btUpCupomClick. A drag of (40, 50) stays
        // a click.
        if (std::max(std::abs(d.x()), std::abs(d.y())) < kDistanciaGesto) return false;
        // A tie between the axes counts as horizontal.
        if (std::abs(d.x()) >= std::abs(d.y()))
            d.x() < 0 ? btUpCupomClick() : btDownCupomClick();  // "Esquerda", "Direita"
        else
            d.y() < 0 ? acPrimeiroExecute() : acUltimoExecute();  // "Primeiro", "Último"
        return true;
    }
    default:
        return false;
    }
}

// ---- Actions ------------------------------------------------------------------------

void TfrmTRPQuenzo::Baixa_Trp() {
    executar([this] {
        logica_->Baixa_Trp();
        // Completing an item can move the focus away, so it is put back on the grid.
        dbgConsulta->setFocus();
    });
}

void TfrmTRPQuenzo::btnConsultarClick() {
    executar([this] {
        const std::optional<PedidoEncontrado> p = abrirConsulta_(md_, this);
        // A cancelled search leaves the displayed order unchanged.
        if (!p) return;
        logica_->ExibirPedidoConsultado(p->CAI_DATA, p->VEN_CONTROLE, p->TRP_CTRLVENDA, p->TRP_HRPRODUCAOINI);
    });
}

void TfrmTRPQuenzo::btnPendenteClick() {
    executar([this] { logica_->btnPendenteClick(); });
}

void TfrmTRPQuenzo::btnBaixarItemClick() { Baixa_Trp(); }

void TfrmTRPQuenzo::btnBaixarPedidoClick() {
    executar([this] { logica_->btnBaixarPedidoClick(true); });
}

void TfrmTRPQuenzo::btUpCupomClick() {
    executar([this] { logica_->Navegar(QLatin1Char('E')); });
}

void TfrmTRPQuenzo::btDownCupomClick() {
    executar([this] { logica_->Navegar(QLatin1Char('D')); });
}

void TfrmTRPQuenzo::acPrimeiroExecute() {
    executar([this] { logica_->Navegar(QLatin1Char('P')); });
}

void TfrmTRPQuenzo::acUltimoExecute() {
    executar([this] { logica_->Navegar(QLatin1Char('U')); });
}

void TfrmTRPQuenzo::btUpProdutoClick() {
    // The grid pages itself, and the logic receives what paginarAcima returned.
    executar([this] { logica_->RolarGrade(dbgConsulta->paginarAcima()); });
}

void TfrmTRPQuenzo::btDownProdutoClick() {
    executar([this] { logica_->RolarGrade(dbgConsulta->paginarAbaixo()); });
}

// Closing goes straight to close, not through executar, and done then stops the timers.
void TfrmTRPQuenzo::btnFecharClick() { close(); }

void TfrmTRPQuenzo::btnRecuperarClick() {
    executar([this] {
        // The logic is told only when the recovery dialog returns a reopened order.
        if (const auto reaberto = ExibirRecuperar(md_, this)) logica_->AposReabrir(*reaberto);
    });
}

// ---- What the logic shows -----------------------------------------------------------

void TfrmTRPQuenzo::ItensAlterados() {
    const db::Dataset& itens = logica_->cdsTRP();
    std::vector<LinhaGrade> linhas;
    // A closed dataset leaves the grid empty.
    if (itens.isOpen()) {
        const int situacao = itens.fieldIndex(QStringLiteral("TRP_SITUACAO"));
        const int descricao = itens.fieldIndex(QStringLiteral("TRP_DESCRICAO"));
        const auto& valores = logica_->valoresExibicao();
        // A row beyond the logic's display values gets an empty quantity.
        for (int i = 0; i < itens.recordCount(); ++i)
            linhas.push_back({itens.value(i, situacao).asString().trimmed(), itens.value(i, descricao).asString(),
                              i < static_cast<int>(valores.size()) ? valores[static_cast<std::size_t>(i)].Qtde
                                                                   : QString()});
    }
    dbgConsulta->definirLinhas(std::move(linhas));
    // Rebuilding the rows loses the grid's current row, so it is set again from the dataset.
    LinhaAtualAlterada();
}

void TfrmTRPQuenzo::LinhaAtualAlterada() {
    const db::Dataset& itens = logica_->cdsTRP();
    // recNo is used only when the dataset is open and has records.
    if (itens.isOpen() && itens.recordCount() > 0) dbgConsulta->definirLinhaAtual(itens.recNo());
}

void TfrmTRPQuenzo::ExibirCabecalho(const DadosCabecalho& dados) { pnlCabecalho->exibir(dados); }

void TfrmTRPQuenzo::AjustarCabecalhoTipoVenda(int tipoVenda) { pnlCabecalho->AjustarCabecalhoTipoVenda(tipoVenda); }

void TfrmTRPQuenzo::AvisoPendente(bool ligado) {
    // When pending is on, the button text and its frame turn red together; when it is off, the
    // text is white and the frame hidden.
    btnPendente->setFontColor(ligado ? QColor(0xFF, 0x00, 0x00) : QColor(Qt::white));
    shpPendente->setVisible(ligado);
}

void TfrmTRPQuenzo::Relogio(const QTime& hora) {
    lblHora->setText(hora.toString(QStringLiteral("hh:mm")));
    // adjustSize keeps the label as wide as its text.
    lblHora->adjustSize();
}

void TfrmTRPQuenzo::TempoProducao(const QString& texto) { pnlCabecalho->definirTempoProducao(texto); }

void TfrmTRPQuenzo::ImagemCabecalho(int idxImage) { pnlCabecalho->definirImagem(idxImage); }

void TfrmTRPQuenzo::FocarGrade() { dbgConsulta->setFocus(); }

void TfrmTRPQuenzo::RetomarTeclado() {
    // The grid's current row is resynchronised with the dataset before the focus returns to it.
    LinhaAtualAlterada();
    FocarGrade();
}

}  // namespace trp
