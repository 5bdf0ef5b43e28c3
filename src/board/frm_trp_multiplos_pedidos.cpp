/*
 * The multi-order board's window: a frameless dialog holding a 1024 × 768 board centred on the
 * screen, with a title bar of tool buttons, twelve order areas and a footer of statistics. Every
 * area has a header, a caption strip, a grid with a scroll strip and a confirmation panel.
 * Buttons, grid presses and the keys caught by an application-wide filter all go through executar
 * into TRPMultiplosPedidosLogica. The logic answers through the notification methods
 * (AreaAlterada, CabecalhosVinculados, EstatisticasAlteradas and others), which copy its public
 * state into the controls. The point size in pontos_ drives a new layout of headers, grids and
 * footer; in each area the header is laid out before the grid, whose top follows the strip under
 * the header.
 */
#include "board/frm_trp_multiplos_pedidos.h"

#include "board/frm_ajuda.h"
#include "board/grade_quadro.h"
#include "board/rotulo_estatistica.h"
#include "board/textos_quadro.h"
#include "core/funcoes_texto.h"
#include "core/barra_titulo.h"
#include "core/frm_recuperar.h"
#include "core/resolucao_tela.h"
#include "core/telas_da_barra.h"
#include "core/titulo_tela.h"
#include "ui/arredondar_painel.h"
#include "ui/construtores.h"
#include "ui/flat_button.h"
#include "ui/fontes.h"
#include "ui/interface.h"
#include "ui/picture_box.h"
#include "ui/quenzo_botoes.h"
#include "ui/quenzo_panel_color.h"
#include "ui/recursos.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace trp {

namespace {

// The trailing space stays in the text given to the title bar; only the window title trims it.
const QString kTitulo = QStringLiteral("TRP-Área/Pedido ");
constexpr int kLargura = 1024;
constexpr int kAltura = 768;
// Also the ceiling for the footer figures' line height in posicionarRodape.
constexpr int kAlturaRodape = 19;
const QColor kAzulCabecalho(0x06, 0x70, 0xA8);
const QColor kVermelhoBotao(0xEA, 0x39, 0x39);
const QColor kMarinho(0x00, 0x00, 0x80);
const QColor kAqua(0x00, 0xFF, 0xFF);

// Where each area lies on the board (12 areas).
constexpr QPoint kPosicoes[quadro::kMaxAreas] = {{1, 32},  {256, 32},  {512, 32},  {768, 32},
                                                 {0, 270}, {256, 270}, {512, 270}, {768, 270},
                                                 {-1, 509}, {256, 509}, {511, 509}, {768, 509}};
// Area sizes for the twelve-area and eight-area layouts; any area count other than 8 uses the
// twelve-area size.
constexpr QSize kArea12(256, 241);
constexpr QSize kArea8(256, 357);
// In the eight-area layout areas 4 to 7 move down to this top instead of 270.
constexpr int kTopoSegundaLinha8 = 387;
constexpr QRect kCabecalho(5, 7, 246, 58);
constexpr QRect kLegendaGrade(5, 64, 246, 17);
// A grid's bottom is kTopoGrade plus its layout's height: 79 + 155 = 234 in a 241-tall area, 79 +
// 270 = 349 in a 357-tall one.
constexpr int kTopoGrade = 79;
constexpr int kLarguraGrade = 246;
constexpr int kAlturaGrade12 = 155;
constexpr int kAlturaGrade8 = 270;
constexpr int kAlturaRolagem = 24;
constexpr int kAlturaLegenda = 17;
constexpr int kAlturaFiguraCabecalho = 65;
// The confirmation panel's offset from the grid's top-left corner, before montarGrade clamps it.
constexpr QPoint kConfirmacaoNaGrade(41, 2);
constexpr QSize kConfirmacao(160, 119);
constexpr int kFimRodapeEsquerdo = 646;  // the footer's divider is at 650
constexpr int kFimRodapeDireito = 1020;

// A white, bold 8-point header label; montarCabecalho later replaces its font, text and geometry
// with the header layout's.
QLabel* rotulo(QWidget* pai, const QString& nome, const QRect& onde, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::fontePontos(8, true));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setAlignment(alinhamento);
    l->setGeometry(onde);
    return l;
}

// Tool buttons never take the focus, so a click leaves the keyboard focus on the area's grid or
// confirmation button, which teclaDoQuadro reads.
ui::FlatButton* botaoFerramenta(QWidget* pai, const QString& nome, const QRect& onde, const QString& legenda,
                                const QString& dica, const QColor& face = QColor()) {
    auto* b = new ui::FlatButton(pai);
    b->setObjectName(nome);
    b->setGeometry(onde);
    b->setText(legenda);
    b->setToolTip(dica);
    b->setFont(ui::fontePontos(10));
    b->setFontColor(kMarinho);
    b->setFaceColor(face);
    b->setLightFrame(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->show();
    return b;
}

// A navy-to-aqua panel with a centred white caption, used for the situation and page indicators.
ui::QuenzoPanelColor* rotuloGradiente(QWidget* pai, const QString& nome, const QRect& onde, int pontos,
                                      const QString& texto, const QString& dica) {
    auto* h = new ui::QuenzoPanelColor(pai);
    h->setObjectName(nome);
    h->setGeometry(onde);
    h->setColor(kMarinho);
    h->setColorTo(kAqua);
    h->setBevel(false);
    h->setFont(ui::fontePontos(pontos, true));
    h->setFontColor(Qt::white);
    h->setCaptionAlignment(Qt::AlignCenter);
    h->setCaption(texto);
    h->setToolTip(dica);
    h->show();
    return h;
}

// A picture of the skin folder beside the program, when the installation has it.
QPixmap figuraDaPele(const QString& nome) {
    // A missing file gives a null pixmap, which the page buttons test before falling back to their
    // built-in arrows.
    const QString arquivo = ui::TInterface::LocalizarArquivo(ui::Interface().PathImages(), nome);
    return arquivo.isEmpty() ? QPixmap() : QPixmap(arquivo);
}

void pintarBotao(ui::QuenzoBtnbar* b, const QColor& de, const QColor& ate, const QColor& texto) {
    // One look for all four states, Disabled included, so a disabled button keeps the colours
    // given here; the edge colour is the end colour passed through darker(130).
    const ui::StateLook look{ate.darker(130), {de, ate}, {ate, ate}, texto};
    for (auto estado : {ui::QuenzoGlowButton::State::Normal, ui::QuenzoGlowButton::State::Hot,
                        ui::QuenzoGlowButton::State::Pressed, ui::QuenzoGlowButton::State::Disabled})
        b->setLook(estado, look);
}

}  // namespace

// An invalid rectangle falls back to GeometriaTela().
TfrmTRPMultiplosPedidos::TfrmTRPMultiplosPedidos(TMD& md, int areas, const QRect& tela, QWidget* parent)
    : ui::TelaPrincipal(parent, Qt::Dialog | Qt::FramelessWindowHint),
      md_(md),
      tela_(tela.isValid() ? tela : GeometriaTela()),
      logica_(md) {
    setObjectName(QStringLiteral("frmTRPMultiplosPedidos"));
    setWindowTitle(kTitulo.trimmed());
    setGeometry(tela_);
    QPalette preto = palette();
    preto.setColor(QPalette::Window, Qt::black);
    setPalette(preto);
    setAutoFillBackground(true);
    // Before FormCreate, because aplicarLayout reads nAreas to size and place the areas.
    logica_.DefinirAreas(areas);
    FormCreate();
    // The logic receives the window only after every control exists, so none of its notifications
    // meets a missing widget.
    logica_.definirTela(this);
    // Installed on the application, so the keys and presses of every widget reach eventFilter
    // before their target; eventFilter drops those of other windows.
    qApp->installEventFilter(this);
}

TfrmTRPMultiplosPedidos::~TfrmTRPMultiplosPedidos() {
    // The filter goes first, then the open-screen registration, then the logic's link to the
    // window.
    qApp->removeEventFilter(this);
    esquecerTelaAberta(this);
    logica_.definirTela(nullptr);
}

void TfrmTRPMultiplosPedidos::ExibirForm(TMD& md, int Areas) {
    const QRect tela = GeometriaTela();
    // A screen narrower than VerificarResolucao accepts leaves the board unshown.
    if (!VerificarResolucao(tela.width())) return;
    TfrmTRPMultiplosPedidos frm(md, Areas, tela);
    frm.exec();
}

void TfrmTRPMultiplosPedidos::FormCreate() {
    // The board keeps its 1024 × 768 design, centred on a larger screen.
    quadro_ = new QWidget(this);
    quadro_->setObjectName(QStringLiteral("pnlQuadro"));
    // Centred offsets, clamped at 0: a 1280 × 1024 screen gives (128, 128), and a smaller screen
    // puts the board at its top-left corner.
    quadro_->setGeometry(std::max(0, (tela_.width() - kLargura) / 2), std::max(0, (tela_.height() - kAltura) / 2),
                         kLargura, kAltura);
    // The background covers only the band between the title bar and the footer.
    ui::aplicarFundo(quadro_, ui::Interface().ImageMainTRP(),
                     QRect(0, AlturaPainelTitulo, kLargura, kAltura - AlturaPainelTitulo - kAlturaRodape));

    const TituloComRelogio titulo = MontarTituloComRelogio(md_, quadro_, kTitulo);
    pnlTitulo = titulo.painel;
    lblHora = titulo.relogio;
    pnlRodape = new QWidget(quadro_);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    pnlRodape->setGeometry(0, kAltura - kAlturaRodape, kLargura, kAlturaRodape);
    MontarRodape(pnlRodape, true);
    criarBarraFerramentas();
    CriarEstatisticas();

    // All twelve areas are built whatever nAreas is; the layout and CabecalhosVinculados decide
    // which ones show.
    for (int a = 0; a < quadro::kMaxAreas; ++a) criarArea(a);
    aplicarLayout();
    // A font setting of zero or less falls back to 8 points.
    aplicarFonte(md_.iFontAreaPedido > 0 ? md_.iFontAreaPedido : 8);

    // Registers a getter and a setter of the board's point size under tela::Quadro, so other code
    // can read and change it; the destructor's esquecerTelaAberta removes them.
    registrarTelaAberta(tela::Quadro, this,
                        GradesDaTela{[this] { return pontos_; }, [this](int pontos) { aplicarFonte(pontos); }});
}

// Every text the cook reads from the pass follows the font button: the headers, the
// grids and the footer's figures; the areas' parts are laid out again around them.
void TfrmTRPMultiplosPedidos::aplicarFonte(int pontos) {
    // Kept for montarCabecalho and posicionarRodape, which lay out with it.
    pontos_ = pontos;
    const QFont legenda = ui::fontePontos(pontos_, true);
    for (int a = 0; a < quadro::kMaxAreas; ++a) {
        ControlesArea& c = area(a);
        c.GridArea->definirFontePontos(pontos_);
        c.StaticText->setFont(legenda);
        // Header first, then grid, since the grid's top depends on the header's new height.
        ajustarArea(a);
    }
    posicionarRodape();
}

void TfrmTRPMultiplosPedidos::criarBarraFerramentas() {
    const int W = pnlTitulo->width();
    // The help button starts 335 px left of the title bar's centre; the other controls are placed
    // after it.
    const int ajuda = W / 2 - 335;
    btnAjuda = botaoFerramenta(pnlTitulo, QStringLiteral("btnAjuda"), QRect(ajuda, 3, 65, 23), QStringLiteral("[F1][3]"),
                               QStringLiteral("Exibe uma tela de ajuda informando as teclas de atalho."));
    btnAjuda->setPicture(figuraDaPele(QStringLiteral("Ajuda.bmp")));
    // The title bar puts the font button after the caption, whose width follows the
    // font the machine has: it never covers the help button.
    auto* fonte = pnlTitulo->findChild<QWidget*>(QStringLiteral("btnFontePedido"));
    // The font button is only ever pushed right, never left.
    if (fonte && fonte->x() < btnAjuda->geometry().right() + 4)
        fonte->move(btnAjuda->geometry().right() + 4, fonte->y());
    // "Recuperar [F8]" after them; the view buttons, captions and page buttons that
    // follow were narrowed to leave it room before the title bar's "Consolidado".
    const int recuperar = (fonte ? fonte->geometry().right() : btnAjuda->geometry().right()) + 5;
    btnRecuperar = botaoFerramenta(pnlTitulo, QStringLiteral("btnRecuperar"), QRect(recuperar, 3, 80, 23),
                                   kLegendaRecuperar, QStringLiteral("Reabre um dos últimos pedidos baixados"));
    btnRecuperar->setFont(ui::fontePontos(8, true));
    // Each control starts 4 px after the previous one ends: 80 + 4 = 84, 64 + 4 = 68.
    const int baixado = recuperar + 84;
    btnBaixado = botaoFerramenta(pnlTitulo, QStringLiteral("btnBaixado"), QRect(baixado, 3, 64, 23),
                                 QStringLiteral("Baixado"), QStringLiteral("Exibe os pedidos no modo normal ou baixado"),
                                 kVermelhoBotao);
    const int situacao = baixado + 68;
    hdrSituacao = rotuloGradiente(pnlTitulo, QStringLiteral("hdrSituacao"), QRect(situacao, 2, 88, 25), 12,
                                  QStringLiteral("Em Aberto"), QStringLiteral("Informa a quantidade de grupo de pedidos"));
    int G = 4;
    // When the title bar has a passwords button, it is moved after the situation panel and
    // narrowed to 62 px, and G becomes its width plus 8, so "Em Espera" starts at situacao + 88 +
    // 70; without that button the gap is 4.
    if (auto* senhas = pnlTitulo->findChild<QWidget*>(QStringLiteral("btnSenhas"))) {
        senhas->setGeometry(situacao + 92, senhas->y(), 62, senhas->height());
        G = senhas->width() + 8;
    }
    const int espera = situacao + 88 + G;
    btnEmEspera = botaoFerramenta(pnlTitulo, QStringLiteral("btnEmEspera"), QRect(espera, 3, 66, 23),
                                  QStringLiteral("Em Espera"), QStringLiteral("Exibe os pedidos no modo normal ou em espera"),
                                  kVermelhoBotao);
    btnVoltarPagina = botaoFerramenta(pnlTitulo, QStringLiteral("btnVoltarPagina"), QRect(espera + 70, 3, 32, 23),
                                      QString(), QStringLiteral("Volta um grupo de pedidos"));
    hdrPagina = rotuloGradiente(pnlTitulo, QStringLiteral("hdrPagina"), QRect(espera + 105, 3, 42, 22), 10,
                                QStringLiteral("1/1"), QStringLiteral("Informa a quantidade de grupo de pedidos"));
    btnAvancarPagina = botaoFerramenta(pnlTitulo, QStringLiteral("btnAvancarPagina"), QRect(espera + 150, 3, 32, 23),
                                       QString(), QStringLiteral("Avança um grupo de pedidos"));
    const QPixmap voltar = figuraDaPele(QStringLiteral("Voltar.png"));
    const QPixmap avancar = figuraDaPele(QStringLiteral("Avancar.png"));
    // A picture from the skin folder takes precedence over the built-in arrows.
    btnVoltarPagina->setPicture(voltar.isNull() ? ui::figura(QStringLiteral("BTNLEFT")) : voltar);
    btnAvancarPagina->setPicture(avancar.isNull() ? ui::figura(QStringLiteral("BTNRIGHT")) : avancar);

    // Every action runs through executar rather than calling the logic directly.
    connect(btnAjuda, &QAbstractButton::clicked, this, [this] { executar([&] { logica_.Tecla(TeclaQuadro::Ajuda); }); });
    // btnRecuperarClick wraps its own call in executar.
    connect(btnRecuperar, &QAbstractButton::clicked, this, [this] { btnRecuperarClick(); });
    connect(btnBaixado, &QAbstractButton::clicked, this, [this] { executar([&] { logica_.AlternarTelaBaixados(); }); });
    connect(btnEmEspera, &QAbstractButton::clicked, this, [this] { executar([&] { logica_.AlternarTelaEspera(); }); });
    connect(btnVoltarPagina, &QAbstractButton::clicked, this, [this] { executar([&] { logica_.PaginaAnterior(); }); });
    connect(btnAvancarPagina, &QAbstractButton::clicked, this, [this] { executar([&] { logica_.ProximaPagina(); }); });
}

void TfrmTRPMultiplosPedidos::CriarEstatisticas() {
    // A translucent footer statistic sized to its first text; its left matches the place
    // posicionarRodape later gives it.
    const auto criar = [this](const char* nome, int esquerda, const QString& legenda, const QString& dica) {
        auto* l = new TRotuloEstatistica(legenda, pnlRodape);
        l->setObjectName(QString::fromLatin1(nome));
        l->definirFontes(ui::fontePontos(8, true), ui::fontePontos(8, true));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kMarinho);
        l->setPalette(p);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->move(esquerda, 3);
        l->setToolTip(dica);
        l->adjustSize();
        l->show();
        return l;
    };
    lblPedidos = criar("lblPedidos", 15, QStringLiteral("PEDIDOS: "), QStringLiteral("Estatística de Pedidos."));
    lblBaixados = criar("lblBaixados", 75, QStringLiteral("Baixados: 0"), QStringLiteral("Total de pedidos baixados."));
    lblEmAberto = criar("lblEmAberto", 180, QStringLiteral("Em Aberto: 0"), QStringLiteral("Total de pedidos em aberto."));
    lblEmEspera = criar("lblEmEspera", 285, QStringLiteral("Em Espera: 0"), QStringLiteral("Total de pedidos em espera."));
    lblCancelados = criar("lblCancelados", 390, QStringLiteral("Cancelados: 0"),
                          QStringLiteral("Total de pedidos cancelados."));
    lblBaixadosHora = criar("lblBaixadosHora", 495, QStringLiteral("Baixados Hora Atual: 0"),
                            QStringLiteral("Total de pedidos baixados durante na hora atual."));
    lblTempoMedio = criar("lblTempoMedio", 665, QStringLiteral("TEMPO MÉDIO: "),
                          QStringLiteral("Tempo médio de baixa de pedidos."));
    lblDiario = criar("lblDiario", 765, QStringLiteral("Diário: 00:00:00"),
                      QStringLiteral("Tempo médio de baixa de pedidos no dia."));
    lblHoraAtual = criar("lblHoraAtual", 886, QStringLiteral("Hora Atual: 00:00:00"),
                         QStringLiteral("Tempo médio de baixa de pedidos na hora atual."));
}

void TfrmTRPMultiplosPedidos::criarArea(int a) {
    ControlesArea& c = area(a);
    // Object names number the areas from 1, while the Tag property and the captured index count
    // from 0.
    const QString n = QString::number(a + 1);
    c.pnlArea = new QFrame(quadro_);
    c.pnlArea->setObjectName(QStringLiteral("pnlArea") + n);
    c.pnlArea->setProperty("Tag", a);
    // Hidden until CabecalhosVinculados shows the areas in use.
    c.pnlArea->hide();

    c.pnlCabecalho = new QFrame(c.pnlArea);
    c.pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho") + n);
    static_cast<QFrame*>(c.pnlCabecalho)->setFrameStyle(QFrame::Box | QFrame::Plain);
    c.pnlCabecalho->setGeometry(kCabecalho);
    QPalette azul = c.pnlCabecalho->palette();
    azul.setColor(QPalette::Window, kAzulCabecalho);
    c.pnlCabecalho->setPalette(azul);
    c.pnlCabecalho->setAutoFillBackground(true);
    c.JvImage = new ui::PictureBox(c.pnlCabecalho);
    c.JvImage->setObjectName(QStringLiteral("JvImage") + n);
    c.JvImage->setCenter(true);
    c.JvImage->setGeometry(0, 0, kCabecalho.width(), kCabecalho.height());
    c.JvImage->setPicture(FiguraCabecalhoQuadro(quadro::imagem::Azul));
    c.lblTipoVenda = rotulo(c.pnlCabecalho, QStringLiteral("lblTipoVenda") + n, QRect(2, 0, 170, 13));
    c.lblTime = rotulo(c.pnlCabecalho, QStringLiteral("lblTime") + n, QRect(160, 0, 80, 13), Qt::AlignRight | Qt::AlignTop);
    c.lblPDV = rotulo(c.pnlCabecalho, QStringLiteral("lblPDV") + n, QRect(2, 13, 150, 13));
    c.lblPager = rotulo(c.pnlCabecalho, QStringLiteral("lblPager") + n, QRect(172, 13, 70, 13));
    // Shares the pager's rectangle; CabecalhosVinculados shows each one by the header's flags, and
    // the header layout places both.
    c.lblViagem = rotulo(c.pnlCabecalho, QStringLiteral("lblViagem") + n, QRect(172, 13, 70, 13));
    c.lblViagem->setText(QStringLiteral("* VIAGEM *"));
    c.lblInfAdic = rotulo(c.pnlCabecalho, QStringLiteral("lblInfAdic") + n, QRect(49, 26, 140, 28), Qt::AlignCenter);
    // Its lines are broken by the layout, so the label never drops one.
    c.btnEspera = ui::BotaoBarra(c.pnlCabecalho, QStringLiteral("btnEspera") + n, QStringLiteral("Esperar"),
                                 QRect(-4, 29, 49, 25), ui::fontePontos(8, true));
    c.btnBaixa = ui::BotaoBarra(c.pnlCabecalho, QStringLiteral("btnBaixa") + n, QStringLiteral("Baixar"),
                                QRect(193, 29, 49, 25), ui::fontePontos(8, true));
    // The index is captured by value, so each header button acts on its own area.
    connect(c.btnEspera, &QAbstractButton::clicked, this, [this, a] { executar([&] { logica_.AlternarEspera(a); }); });
    connect(c.btnBaixa, &QAbstractButton::clicked, this, [this, a] { executar([&] { logica_.ConfirmarBaixaPedido(a); }); });

    c.StaticText = new QLabel(QStringLiteral("        QTDE. PRODUTO"), c.pnlArea);
    c.StaticText->setObjectName(QStringLiteral("StaticText") + n);
    c.StaticText->setFont(ui::fontePontos(8, true));
    QPalette cinza = c.StaticText->palette();
    cinza.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    cinza.setColor(QPalette::WindowText, Qt::white);
    c.StaticText->setPalette(cinza);
    c.StaticText->setAutoFillBackground(true);
    c.StaticText->setGeometry(kLegendaGrade);

    c.pnlgrid = new QWidget(c.pnlArea);
    c.pnlgrid->setObjectName(QStringLiteral("pnlgrid") + n);
    // The grid reports a pressed row through its own signal, which is why eventFilter skips the
    // grid's presses.
    c.GridArea = new TGradeQuadro(a, c.pnlgrid);
    connect(c.GridArea, &TGradeQuadro::linhaPressionada, this,
            [this, a](int linha) { executar([&] { logica_.ToqueGrade(a, linha); }); });

    // The scroll strip is a child of the grid panel, and stays hidden until montarGrade decides it
    // is needed.
    c.pnlControl = new QWidget(c.pnlgrid);
    c.pnlControl->setObjectName(QStringLiteral("pnlControl") + n);
    c.pnlControl->hide();
    c.btnRolarAbaixo = ui::Seta(c.pnlControl, QStringLiteral("btnRolarAbaixo") + n, ui::QuenzoBtnNavigation::bnDown);
    c.btnRolarAcima = ui::Seta(c.pnlControl, QStringLiteral("btnRolarAcima") + n, ui::QuenzoBtnNavigation::bnUP);
    // The grid scrolls first; its new current row is then handed to the logic as the area's
    // selection.
    for (auto [botao, paraBaixo] : {std::pair{c.btnRolarAbaixo, true}, std::pair{c.btnRolarAcima, false}})
        connect(botao, &QAbstractButton::clicked, this, [this, a, paraBaixo] {
            TGradeQuadro* g = area(a).GridArea;
            g->rolar(paraBaixo);
            executar([&] { logica_.SelecionarLinha(a, g->linhaAtual()); });
        });

    // Over the grid, a child of the area so that a grid made short by a grown header
    // never cuts it.
    c.pnlConfirmaArea = new ui::QuenzoPanelColor(c.pnlArea);
    c.pnlConfirmaArea->setObjectName(QStringLiteral("pnlConfirmaArea") + n);
    c.pnlConfirmaArea->setColor(kAzulCabecalho);
    c.pnlConfirmaArea->setBevel(false);
    // Its fixed size is what montarGrade uses to keep the panel whole inside the area.
    c.pnlConfirmaArea->resize(kConfirmacao);
    c.pnlConfirmaArea->hide();
    auto* interno = new QFrame(c.pnlConfirmaArea);
    interno->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    interno->setGeometry(5, 6, 150, 107);
    // StrongFocus lets the keyboard focus rest on both confirmation buttons, which teclaDoQuadro
    // and FocoDaConfirmacao test.
    c.btnBaixaPedido = ui::BotaoBarra(interno, QStringLiteral("btnBaixaPedido") + n, QStringLiteral("Baixar Pedido"),
                                      QRect(7, 5, 136, 48), ui::fontePontos(8, true), Qt::StrongFocus);
    c.btnBaixaPedido->setPicture(FiguraMarcaQuadro(1));
    c.btnCancel = ui::BotaoBarra(interno, QStringLiteral("btnCancel") + n, QStringLiteral("Cancelar"),
                                 QRect(7, 57, 136, 44), ui::fontePontos(8, true), Qt::StrongFocus);
    c.btnCancel->setPicture(FiguraMarcaQuadro(2));
    connect(c.btnBaixaPedido, &QAbstractButton::clicked, this, [this, a] { executar([&] { logica_.BotaoBaixarPedido(a); }); });
    connect(c.btnCancel, &QAbstractButton::clicked, this, [this, a] { executar([&] { logica_.CancelarConfirmacao(a); }); });
}

void TfrmTRPMultiplosPedidos::aplicarLayout() {
    const bool oito = logica_.nAreas == 8;
    const QSize tamanho = oito ? kArea8 : kArea12;
    for (int a = 0; a < quadro::kMaxAreas; ++a) {
        ControlesArea& c = area(a);
        QPoint onde = kPosicoes[a];
        if (oito && a >= 4) onde.setY(kTopoSegundaLinha8);
        c.pnlArea->setGeometry(QRect(onde, tamanho));
        // The corners are rounded once the area has its final size.
        ui::ArredondarPainel(c.pnlArea, 15);
        ajustarArea(a);
    }
}

void TfrmTRPMultiplosPedidos::ajustarArea(int a) {
    montarCabecalho(a);
    montarGrade(a);
}

// The header's texts at the board's font: the number and the time whole, the rest
// elided, the additional information on as many lines as it has; the header grows
// down to hold them and the caption strip and the grid follow it.
void TfrmTRPMultiplosPedidos::montarCabecalho(int a) {
    ControlesArea& c = area(a);
    const quadro::TCabecalho& h = logica_.arrayCabecalho[static_cast<std::size_t>(a)];
    quadro::TextosCabecalho t;
    t.tipoVenda = h.TipoVenda;
    t.numero = QString::number(h.Controle);
    t.tempo = logica_.tempos[static_cast<std::size_t>(a)];
    t.pdv = h.PDV;
    // A hidden pager is passed as empty text.
    t.pager = h.PagerVisible ? h.Pager : QString();
    t.pagerLeft = h.PagerLeft;
    t.viagem = h.Viagem;
    t.viagemLeft = h.ViagemLeft;
    t.infAdic = h.InfAdic;
    // The layout computes every label's font, text and place, the two buttons' rectangles and the
    // header's height.
    const quadro::LayoutCabecalho l = quadro::LayoutDoCabecalho(t, ui::fontePontos(pontos_, true));
    const auto colocar = [](QLabel* rotulo, const quadro::RotuloCabecalho& r) {
        rotulo->setFont(r.fonte);
        rotulo->setText(r.texto);
        rotulo->setGeometry(r.onde);
    };
    colocar(c.lblTipoVenda, l.tipoVenda);
    colocar(c.lblTime, l.tempo);
    colocar(c.lblPDV, l.pdv);
    colocar(c.lblPager, l.pager);
    colocar(c.lblViagem, l.viagem);
    colocar(c.lblInfAdic, l.infAdic);
    c.btnEspera->setGeometry(l.btnEspera);
    c.btnBaixa->setGeometry(l.btnBaixa);
    // Only the height changes; the left, top and width stay those of kCabecalho.
    c.pnlCabecalho->setGeometry(kCabecalho.left(), kCabecalho.top(), kCabecalho.width(), l.altura);
    c.JvImage->setGeometry(0, 0, kCabecalho.width(), l.altura);
    // A header taller than its picture stretches it: the red of a late order fills it.
    c.JvImage->setStretch(l.altura > kAlturaFiguraCabecalho);
    // The strip is at least 17 px tall, or the font's height plus 4 when that is more.
    const int alturaLegenda = std::max(kAlturaLegenda, QFontMetrics(c.StaticText->font()).height() + 4);
    // QRect::bottom is top + height − 1: a 58-px header at top 7 ends at 64, which is
    // kLegendaGrade's own top.
    c.StaticText->setGeometry(kLegendaGrade.left(), c.pnlCabecalho->geometry().bottom(), kLegendaGrade.width(),
                              alturaLegenda);
}

// The grid takes what the header leaves of the area; the scroll strip shows at its
// bottom when the order has more rows than the board's rule allows or than the grid
// can show whole, and the grid ends where the strip begins: a row under the strip
// would count as shown while the cook cannot read it.
void TfrmTRPMultiplosPedidos::montarGrade(int a) {
    ControlesArea& c = area(a);
    const bool oito = logica_.nAreas == 8;
    // 234 in the twelve-area layout, 349 in the eight-area one.
    const int fim = kTopoGrade + (oito ? kAlturaGrade8 : kAlturaGrade12);
    // With a 17-px strip at 64 its bottom is 80, so the grid starts at 79, kTopoGrade; a taller
    // header moves it down and shortens the grid.
    const int topo = c.StaticText->geometry().bottom() - 1;
    const int altura = fim - topo;
    c.pnlgrid->setGeometry(5, topo, kLarguraGrade, altura);
    c.pnlControl->setGeometry(0, altura - kAlturaRolagem, kLarguraGrade, kAlturaRolagem);
    c.btnRolarAbaixo->setGeometry(0, 0, kLarguraGrade / 2, kAlturaRolagem);
    c.btnRolarAcima->setGeometry(kLarguraGrade / 2, 0, kLarguraGrade - kLarguraGrade / 2, kAlturaRolagem);
    // Only areas in use get the strip, when the logic sets the area's scroll flag or the grid's
    // content is taller than the room it has.
    const bool faixa = a < logica_.nAreas && (logica_.rolagem[static_cast<std::size_t>(a)] ||
                                              c.GridArea->alturaConteudo() > altura);
    c.pnlControl->setVisible(faixa);
    if (faixa) c.pnlControl->raise();
    c.GridArea->setGeometry(0, 0, kLarguraGrade, altura - (faixa ? kAlturaRolagem : 0));
    // The confirmation lies over the grid, raised as far as it must to stay whole.
    const QPoint sobre = c.pnlgrid->pos() + kConfirmacaoNaGrade;
    // Its top may move up so the whole panel fits: in a 241-px area no higher than 241 − 119 − 4 =
    // 118, so a grid starting at 130 puts the panel at 118 rather than 132.
    c.pnlConfirmaArea->move(sobre.x(), std::min(sobre.y(), c.pnlArea->height() - kConfirmacao.height() - 4));
    c.pnlConfirmaArea->raise();
}

// The footer's figures at the board's font beside their captions, each statistic at
// its place or just after the one before, the figures shrunk where a line would pass
// the divider or the screen's edge.
void TfrmTRPMultiplosPedidos::posicionarRodape() {
    // Nothing to place until CriarEstatisticas has built the footer's labels.
    if (!lblPedidos) return;
    const QFont legenda = ui::fontePontos(8, true);
    // The figures are at least 8 points; the loop takes one pixel at a time off while their line
    // is taller than the 19-px footer, never going below the caption's pixel size.
    QFont figura = ui::fontePontos(std::max(8, pontos_), true);
    while (figura.pixelSize() > legenda.pixelSize() && QFontMetrics(figura).height() > kAlturaRodape)
        figura.setPixelSize(figura.pixelSize() - 1);
    const auto distribuir = [&](const std::vector<std::pair<QLabel*, int>>& rotulos, int fim) {
        std::vector<quadro::Estatistica> estatisticas;
        // Each label's text is split into caption and figure, with the left where it should start.
        for (const auto& [l, esquerda] : rotulos) estatisticas.push_back(quadro::SepararEstatistica(l->text(), esquerda));
        // The row is fitted so that it ends before fim; the fonts may come back smaller than the
        // ones given.
        const quadro::RodapeDistribuido linha = quadro::DistribuirEstatisticas(legenda, figura, estatisticas, fim, 6);
        for (std::size_t i = 0; i < rotulos.size(); ++i) {
            static_cast<TRotuloEstatistica*>(rotulos[i].first)->definirFontes(linha.fonteLegenda, linha.fonteFigura);
            const QRect r = linha.lugares[i];
            // Centred vertically in the footer: a 15-px rectangle moves down (19 − 15) / 2 = 2 px,
            // and a taller one stays at the top.
            rotulos[i].first->setGeometry(r.translated(0, std::max(0, (kAlturaRodape - r.height()) / 2)));
        }
    };
    // Two rows: the counts end before the divider, the average times before the screen's right
    // edge.
    distribuir({{lblPedidos, 15}, {lblBaixados, 75}, {lblEmAberto, 180}, {lblEmEspera, 285}, {lblCancelados, 390},
                {lblBaixadosHora, 495}},
               kFimRodapeEsquerdo);
    distribuir({{lblTempoMedio, 665}, {lblDiario, 765}, {lblHoraAtual, 886}}, kFimRodapeDireito);
}

void TfrmTRPMultiplosPedidos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // FormShow runs one turn of the event loop later, once the window is on screen.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TfrmTRPMultiplosPedidos::FormShow() {
    // exibido_ makes the logic's first display run once, however many show events arrive.
    if (exibido_ || !isVisible()) return;
    exibido_ = true;
    executar([this] { logica_.Exibir(); });
}

void TfrmTRPMultiplosPedidos::done(int resultado) {
    // The timers stop before the dialog ends, so no tick runs against a closing board.
    logica_.tmrHora.stop();
    logica_.tmrUpdateAll.stop();
    QDialog::done(resultado);
}

void TfrmTRPMultiplosPedidos::executar(const std::function<void()>& acao) { logica_.Executar(acao); }

void TfrmTRPMultiplosPedidos::btnRecuperarClick() {
    executar([this] {
        // The logic hears of a reopened order only when the recovery screen returned one.
        if (const auto reaberto = ExibirRecuperar(md_, this)) logica_.AposReabrir(*reaberto);
    });
}

// ---- Keys and touches ------------------------------------------------------------------

int TfrmTRPMultiplosPedidos::areaDoControle(QObject* objeto) const {
    // Climbs the parents up to the board; a control outside every area, such as the title bar or
    // footer, gives −1.
    for (QObject* o = objeto; o && o != quadro_; o = o->parent())
        for (int a = 0; a < quadro::kMaxAreas; ++a)
            if (o == areas_[static_cast<std::size_t>(a)].pnlArea) return a;
    return -1;
}

bool TfrmTRPMultiplosPedidos::eventFilter(QObject* objeto, QEvent* evento) {
    // The filter sits on the application, so events of non-widgets and of other windows, the help
    // screen included, pass untouched.
    if (!objeto->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(objeto);
    if (w->window() != this) return false;
    // Every key of this window is offered to the board first and goes on to its target only when
    // teclaDoQuadro declines it.
    if (evento->type() == QEvent::KeyPress) return teclaDoQuadro(static_cast<QKeyEvent*>(evento));
    if (evento->type() == QEvent::MouseButtonPress) {
        // A press anywhere on an area selects it; the grid reports its own presses.
        const int a = areaDoControle(objeto);
        if (a >= 0 && objeto != area(a).GridArea) executar([&] { logica_.ToqueArea(a); });
    }
    // Presses are never consumed: the control under the press still receives it.
    return false;
}

bool TfrmTRPMultiplosPedidos::teclaDoQuadro(QKeyEvent* e) {
    const bool pad = e->modifiers() & Qt::KeypadModifier;
    const int k = e->key();
    // Inside an open confirmation panel: pad 2 and 8 move between its buttons, ENTER and
    // space press the focused one.
    for (int a = 0; a < logica_.nAreas; ++a) {
        ControlesArea& c = area(a);
        QWidget* foco = focusWidget();
        if (foco != c.btnBaixaPedido && foco != c.btnCancel) continue;
        // The pad's 2 arrives as Key_Down when NumLock is off; 8 works the same way as Key_Up.
        if (pad && (k == Qt::Key_2 || k == Qt::Key_Down) && foco == c.btnBaixaPedido) {
            c.btnCancel->setFocus();
            return true;
        }
        if (pad && (k == Qt::Key_8 || k == Qt::Key_Up) && foco == c.btnCancel) {
            c.btnBaixaPedido->setFocus();
            return true;
        }
        // ENTER and space press the focused confirmation button from any keyboard, not only the
        // pad.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            static_cast<QAbstractButton*>(foco)->click();
            return true;
        }
    }
    // F8: none of the numeric pad's keys, free in every view of the board.
    if (k == kTeclaRecuperar && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        btnRecuperarClick();
        return true;
    }
    TeclaQuadro t = TeclaQuadro::Nenhuma;
    // The 3 works from the main row as well; each other pad digit also matches its NumLock-off key
    // (6 and Right, 7 and Home, 9 and PageUp and so on), and the arrows, ENTER and space need no
    // pad.
    if (k == Qt::Key_F1 || k == Qt::Key_3 || (pad && k == Qt::Key_PageDown)) t = TeclaQuadro::Ajuda;
    else if (k == Qt::Key_Right || (pad && k == Qt::Key_6)) t = TeclaQuadro::Direita;
    else if (k == Qt::Key_Left || (pad && k == Qt::Key_4)) t = TeclaQuadro::Esquerda;
    else if (k == Qt::Key_Up || (pad && k == Qt::Key_8)) t = TeclaQuadro::Acima;
    else if (k == Qt::Key_Down || (pad && k == Qt::Key_2)) t = TeclaQuadro::Abaixo;
    else if (k == Qt::Key_Return || k == Qt::Key_Enter) t = TeclaQuadro::Enter;
    else if (k == Qt::Key_Space || (pad && (k == Qt::Key_0 || k == Qt::Key_Insert))) t = TeclaQuadro::Item;
    else if (pad && (k == Qt::Key_5 || k == Qt::Key_Clear)) t = TeclaQuadro::Espera;
    else if (pad && (k == Qt::Key_1 || k == Qt::Key_End)) t = TeclaQuadro::Visao;
    else if (pad && (k == Qt::Key_7 || k == Qt::Key_Home)) t = TeclaQuadro::PaginaAnterior;
    else if (pad && (k == Qt::Key_9 || k == Qt::Key_PageUp)) t = TeclaQuadro::ProximaPagina;
    // Unmapped keys go on to the focused control.
    if (t == TeclaQuadro::Nenhuma) return false;
    executar([&] { logica_.Tecla(t); });
    return true;
}

// ---- What the logic shows ----------------------------------------------------------------

void TfrmTRPMultiplosPedidos::AreaAlterada(int a) {
    // The grid gets the area's rows, its current row and the board's situation.
    area(a).GridArea->definirItens(logica_.cdsClientAreas[static_cast<std::size_t>(a)],
                                   logica_.linhaAtual[static_cast<std::size_t>(a)], logica_.sTrp_Situacao);
    montarGrade(a);  // rows that wrap may need the scroll strip
}

void TfrmTRPMultiplosPedidos::CabecalhosVinculados() {
    // The header buttons read "Esperar" while the view's caption is "Em Espera", and "Normal"
    // otherwise.
    const QString legendaEspera =
        logica_.legendaEmEspera == QLatin1String("Em Espera") ? QStringLiteral("Esperar") : QStringLiteral("Normal");
    for (int a = 0; a < quadro::kMaxAreas; ++a) {
        ControlesArea& c = area(a);
        // An area shows only when it is in use and holds an order.
        const bool mostra = a < logica_.nAreas && !logica_.vazia(a);
        c.pnlArea->setVisible(mostra);
        if (!mostra) continue;
        const quadro::TCabecalho& h = logica_.arrayCabecalho[static_cast<std::size_t>(a)];
        c.lblViagem->setVisible(h.Viagem);
        c.lblPager->setVisible(h.PagerVisible);
        c.JvImage->setPicture(FiguraCabecalhoQuadro(h.idxImage));
        ajustarArea(a);
        // The header buttons: enabled in the open and hold views.
        c.btnEspera->setText(legendaEspera);
        // Both header buttons are enabled only while the logic shows open orders; otherwise they
        // take the application palette's colours.
        for (ui::QuenzoBtnbar* b : {c.btnEspera, c.btnBaixa}) b->setEnabled(logica_.bExibirAbertos);
        if (logica_.bExibirAbertos) {
            pintarBotao(c.btnEspera, QColor(0xFF, 0xFB, 0xDB), QColor(0xFB, 0xC8, 0x5F), Qt::black);
            pintarBotao(c.btnBaixa, QColor(0xC5, 0xF1, 0xD0), QColor(0x04, 0xBF, 0x62), Qt::black);
        } else {
            const QPalette p = QApplication::palette();
            for (ui::QuenzoBtnbar* b : {c.btnEspera, c.btnBaixa})
                pintarBotao(b, Qt::white, p.color(QPalette::Dark), p.color(QPalette::Light));
        }
        // The confirmation panel follows the header's StatusMenu flag and stays on top of the
        // grid.
        c.pnlConfirmaArea->setVisible(h.StatusMenu);
        if (h.StatusMenu) c.pnlConfirmaArea->raise();
    }
}

void TfrmTRPMultiplosPedidos::pintarSelecao(int a, bool selecionada) {
    if (a < 0 || a >= quadro::kMaxAreas) return;
    QFrame* p = area(a).pnlArea;
    QPalette cores = p->palette();
    // The palette stays yellow; whether the area fills its background decides if the selection
    // shows.
    cores.setColor(QPalette::Window, Qt::yellow);
    p->setPalette(cores);
    p->setAutoFillBackground(selecionada);
    p->update();
    area(a).GridArea->update();
}

void TfrmTRPMultiplosPedidos::AreaSelecionada(int anterior, int a) {
    if (anterior != a) pintarSelecao(anterior, false);
    pintarSelecao(a, true);
    ControlesArea& c = area(a);
    // With the confirmation open the focus goes to "Baixar Pedido", otherwise to the grid, which
    // is where teclaDoQuadro expects it.
    if (logica_.arrayCabecalho[static_cast<std::size_t>(a)].StatusMenu) c.btnBaixaPedido->setFocus();
    else c.GridArea->setFocus();
}

void TfrmTRPMultiplosPedidos::ExibirAjuda() {
    // The help opens outside the key's action, so the board's ticks keep running behind it.
    QTimer::singleShot(0, this, [this] {
        // The selected area is remembered before the help opens and selected again after it
        // closes, unless the board closed meanwhile.
        const int a = logica_.nAreaSelecionada;
        TfrmAjuda::ExibirForm(this);
        if (!isVisible()) return;
        activateWindow();
        executar([&] { logica_.SelecionarArea(a); });
    });
}

void TfrmTRPMultiplosPedidos::VisaoAlterada() {
    hdrSituacao->setCaption(logica_.legendaSituacao);
    btnEmEspera->setText(logica_.legendaEmEspera);
    btnBaixado->setText(logica_.legendaBaixado);
}

void TfrmTRPMultiplosPedidos::BotoesAlterados() {
    // A highlighted button shows its red; otherwise it is transparent on the title bar.
    btnEmEspera->setEnabled(logica_.btnEmEsperaHabilitado);
    btnEmEspera->setFaceColor(logica_.destaqueEmEspera ? kVermelhoBotao : QColor());
    btnBaixado->setEnabled(logica_.btnBaixadoHabilitado);
    btnBaixado->setFaceColor(logica_.destaqueBaixado ? kVermelhoBotao : QColor());
}

void TfrmTRPMultiplosPedidos::EstatisticasAlteradas() {
    const auto mostrar = [](QLabel* l, const QString& texto, std::int64_t valor) {
        l->setText(texto);
        l->adjustSize();
        QPalette p = l->palette();
        // The colour is chosen from the value passed.
        p.setColor(QPalette::WindowText, quadro::CorEstatistica(valor));
        l->setPalette(p);
    };
    const TRPMultiplosPedidosLogica& l = logica_;
    mostrar(lblBaixados, QStringLiteral("Baixados: ") + QString::number(l.nQtdeBaixados), l.nQtdeBaixados);
    mostrar(lblEmAberto, QStringLiteral("Em Aberto: ") + QString::number(l.nQtdeAbertos), l.nQtdeAbertos);
    mostrar(lblEmEspera, QStringLiteral("Em Espera: ") + QString::number(l.nQtdeEspera), l.nQtdeEspera);
    mostrar(lblCancelados, QStringLiteral("Cancelados: ") + QString::number(l.nQtdeCancelados), l.nQtdeCancelados);
    mostrar(lblBaixadosHora, QStringLiteral("Baixados Hora Atual: ") + QString::number(l.nQtdeBaixadosHora),
            l.nQtdeBaixadosHora);
    mostrar(lblDiario, QStringLiteral("Diário: ") + FormatarSegundos(l.nTempoMedioDia), l.nTempoMedioDia);
    // The hour's average is coloured by the hour's count of completed orders.
    mostrar(lblHoraAtual, QStringLiteral("Hora Atual: ") + FormatarSegundos(l.nTempoMedioHora), l.nQtdeBaixadosHora);
    // New texts change the labels' widths, so the footer is laid out again.
    posicionarRodape();
}

void TfrmTRPMultiplosPedidos::IndicadorPagina(const QString& texto) { hdrPagina->setCaption(texto); }

void TfrmTRPMultiplosPedidos::Relogio(const QString& hora) { lblHora->setText(hora); }

void TfrmTRPMultiplosPedidos::TemposAlterados() {
    // A time of another width moves the number's room: the first line is laid out again.
    for (int a = 0; a < logica_.nAreas; ++a) montarCabecalho(a);
}

void TfrmTRPMultiplosPedidos::RolagemAlterada() {
    // All twelve grids are laid out again, so those not in use also lose their scroll strip.
    for (int a = 0; a < quadro::kMaxAreas; ++a) montarGrade(a);
}

// Together with FocarConfirmacao, lets the logic read which confirmation button has the focus and
// put it back on the same button later.
FocoConfirmacao TfrmTRPMultiplosPedidos::FocoDaConfirmacao(int a) {
    const QWidget* foco = focusWidget();
    if (foco == area(a).btnBaixaPedido) return FocoConfirmacao::BaixarPedido;
    if (foco == area(a).btnCancel) return FocoConfirmacao::Cancelar;
    return FocoConfirmacao::Nenhum;
}

void TfrmTRPMultiplosPedidos::FocarConfirmacao(int a, FocoConfirmacao foco) {
    if (foco == FocoConfirmacao::BaixarPedido) area(a).btnBaixaPedido->setFocus();
    else if (foco == FocoConfirmacao::Cancelar) area(a).btnCancel->setFocus();
}

}  // namespace trp
