/*
 * Builds a header widget of six caption labels and six value panels at fixed design coordinates,
 * then reshapes it for a layout and for a sale type's captions. The constructor places the
 * controls, shows empty data and applies the Projeto layout. aplicarLayout moves the production
 * row, toggles the additional information, widens the sale-type panel and stores the layout's
 * captions in padrao_, which AjustarCabecalhoTipoVenda always starts from. Data, caption and
 * point-size changes end in ajustarValores, which refits the value fonts to pontos_. paintEvent
 * paints black under the header picture, which is anchored to the bottom edge.
 */
#include "single_order/cabecalho_pedido.h"

#include "ui/construtores.h"
#include "ui/fontes.h"
#include "core/exibicao_pedido_figuras.h"

#include <QPainter>

namespace trp {

namespace {
const QColor kCinzaValor(0x7A, 0x7A, 0x7A);
}  // namespace

TCabecalhoPedido::TCabecalhoPedido(QWidget* parent) : QWidget(parent) {
    // geometria_ still holds its default here; aplicarLayout at the end of the constructor resizes
    // the widget again to the chosen layout's height.
    resize(medidas_pedido::LarguraConteudo, geometria_.alturaCabecalho);
    lblTipoVenda = legenda(QStringLiteral("Tipo Venda:"), 29, 9);
    pnlTipoVenda = painel(134, 8, 213, Qt::AlignLeft | Qt::AlignVCenter);
    lblMomento = legenda(QStringLiteral("Momento:"), 44, 36);
    pnlMomento = painel(134, 35, 85, Qt::AlignCenter);
    lblInfAdicional = legenda(QStringLiteral("Inf. Adicional:"), 12, 61);
    pnlInfAdicional = painel(134, 61, 665, Qt::AlignLeft | Qt::AlignVCenter);
    lblPedido = legenda(QStringLiteral("Pedido:"), 378, 9);
    pnlPedido = painel(450, 9, 75, Qt::AlignCenter);
    lblSenha = legenda(QStringLiteral("Senha:"), 646, 9);
    pnlSenha = painel(711, 9, 86, Qt::AlignCenter);
    lblProducao = legenda(QStringLiteral("Produção:"), 621, 36);
    pnlProducao = painel(711, 36, 86, Qt::AlignCenter);
    // exibir runs before aplicarLayout, so the layout's captions replace any "Controle:" caption
    // the empty data may have set.
    exibir(CabecalhoVazio());
    aplicarLayout(layout_cabecalho::Projeto);
}

QLabel* TCabecalhoPedido::legenda(const QString& texto, int x, int y) {
    QLabel* l = ui::Legenda(this, {}, texto);
    l->move(x, y);
    return l;
}

QLabel* TCabecalhoPedido::painel(int x, int y, int largura, Qt::Alignment alinhamento) {
    QLabel* l = ui::CaixaValor(this, {}, kCinzaValor, alinhamento);
    posicionarValor(l, x, y, largura);
    return l;
}

// The rectangle depends on pontos_, so calling this again after the size changes grows or shrinks
// the panel around the same row.
void TCabecalhoPedido::posicionarValor(QLabel* painel, int x, int topoLinha, int largura) {
    painel->setGeometry(ui::GeometriaCaixaValor(x, topoLinha, largura, pontos_));
}

void TCabecalhoPedido::definirFontePontos(int pontos) {
    // Zero, negative and unchanged sizes return before any panel is moved or any font is rebuilt.
    if (pontos <= 0 || pontos == pontos_) return;
    pontos_ = pontos;
    // pontos_ is assigned first because posicionarValor reads it. Each panel keeps its x and
    // width, and its row top is recovered from its current geometry, so it stays on its row at the
    // new height.
    for (QLabel* l : {pnlTipoVenda, pnlMomento, pnlInfAdicional, pnlPedido, pnlSenha, pnlProducao})
        posicionarValor(l, l->x(), ui::TopoDaLinhaDaCaixa(l->geometry()), l->width());
    ajustarValores();
}

// Both panel groups start from the same pixel size converted from pontos_. The sale type and the
// additional information always use it in full, while the four short values may take a smaller
// font.
void TCabecalhoPedido::ajustarValores() {
    const int maior = ui::pontosParaPixels(pontos_);
    for (QLabel* l : {pnlTipoVenda, pnlInfAdicional}) l->setFont(ui::fontePixels(maior, true));
    // FonteQueCabe is given the panel width minus 2 pixels, so a value too wide for its panel is
    // drawn smaller instead of being clipped.
    for (QLabel* l : {pnlMomento, pnlPedido, pnlSenha, pnlProducao})
        l->setFont(ui::FonteQueCabe(ui::fontePixels(maior, true), l->text(), l->width() - 2));
}

void TCabecalhoPedido::aplicarLayout(int layout) {
    layout_ = layout;
    geometria_ = GeometriaDoLayout(layout);
    const GeometriaCabecalho& g = geometria_;
    resize(medidas_pedido::LarguraConteudo, g.alturaCabecalho);
    // Only the production row moves vertically, and its caption and panel share g.topoProducao so
    // they stay aligned.
    lblProducao->move(lblProducao->x(), g.topoProducao);
    posicionarValor(pnlProducao, pnlProducao->x(), g.topoProducao, pnlProducao->width());
    lblInfAdicional->setVisible(g.infAdicionalVisivel);
    pnlInfAdicional->setVisible(g.infAdicionalVisivel);
    // Only the width comes from the layout; the height set for the current point size is kept.
    pnlTipoVenda->resize(g.larguraPainelTipoVenda, pnlTipoVenda->height());
    // The layout's captions are kept as defaults so that each sale type's captions are derived
    // from them, not from the previous sale type's captions.
    padrao_ = LegendasDoLayout(layout);
    aplicarLegendas(padrao_);
    update();
}

void TCabecalhoPedido::aplicarLegendas(const LegendasCabecalho& l) {
    lblPedido->setText(l.legendaPedido);
    lblPedido->adjustSize();
    lblPedido->move(l.esquerdaLegendaPedido, lblPedido->y());
    // The order number and the ticket share this row top, read after the caption has moved.
    const int topoLinha = lblPedido->y();
    posicionarValor(pnlPedido, l.esquerdaPainelPedido, topoLinha, l.larguraPainelPedido);
    lblSenha->setText(l.legendaSenha);
    lblSenha->setGeometry(l.esquerdaLegendaSenha, lblSenha->y(), l.larguraLegendaSenha, lblSenha->height());
    posicionarValor(pnlSenha, l.esquerdaPainelSenha, topoLinha, l.larguraPainelSenha);
    // The palette is copied, changed and set back, because the ticket panel's background colour
    // changes with the captions.
    QPalette p = pnlSenha->palette();
    p.setColor(QPalette::Window, l.corPainelSenha);
    pnlSenha->setPalette(p);
    lblSenha->setVisible(l.senhaVisivel);
    pnlSenha->setVisible(l.senhaVisivel);
    // The captions can change the panel widths, so the fonts are refitted to the new widths.
    ajustarValores();
}

void TCabecalhoPedido::AjustarCabecalhoTipoVenda(int tipoVenda) {
    // Derived from padrao_ each time, so switching sale types never piles one type's changes on
    // top of another's.
    aplicarLegendas(LegendasParaTipoVenda(padrao_, tipoVenda));
}

void TCabecalhoPedido::exibir(const DadosCabecalho& d) {
    pnlTipoVenda->setText(d.tipoVenda);
    pnlPedido->setText(d.pedido);
    pnlSenha->setText(d.senha);
    pnlMomento->setText(d.momento);
    pnlInfAdicional->setText(d.infAdicional);
    // A false flag leaves the current caption as it is; only aplicarLegendas puts the layout's
    // caption back.
    if (d.legendaSenhaControle) lblSenha->setText(QStringLiteral("Controle:"));
    ajustarValores();
}

void TCabecalhoPedido::definirTempoProducao(const QString& texto) {
    // The lengths are compared before setText overwrites the old text. For example, "9:59" to
    // "10:00" changes from 4 to 5 characters and refits the font, but "10:00" to "10:01" does not.
    const bool mesmaLargura = texto.size() == pnlProducao->text().size();
    pnlProducao->setText(texto);
    // The clock changes every second; its width only when its digits' count does.
    if (!mesmaLargura) ajustarValores();
}

void TCabecalhoPedido::definirImagem(int idxImage) {
    idxImage_ = idxImage;
    // Any index other than the two pictures gives a null pixmap, which paintEvent skips.
    figura_ = FiguraCabecalho(idxImage);
    update();
}

void TCabecalhoPedido::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Filled first, so the widget is black wherever the picture does not reach or when there is
    // none.
    p.fillRect(rect(), Qt::black);
    // The picture keeps its size, aligned to the bottom edge: a short header shows
    // only the picture's lower part.
    if (!figura_.isNull()) p.drawPixmap(0, height() - figura_.height(), figura_);
}

}  // namespace trp
