#include "single_order/cabecalho_pedido.h"

#include "ui/construtores.h"
#include "ui/fontes.h"
#include "core/exibicao_pedido_figuras.h"

#include <QPainter>

namespace trp {

namespace {
constexpr int kAlturaValor = 19;
const QColor kCinzaValor(0x7A, 0x7A, 0x7A);
}  // namespace

TCabecalhoPedido::TCabecalhoPedido(QWidget* parent) : QWidget(parent) {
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
    exibir(CabecalhoVazio());
    aplicarLayout(layout_cabecalho::Projeto);
}

QLabel* TCabecalhoPedido::legenda(const QString& texto, int x, int y) {
    QLabel* l = ui::Legenda(this, {}, texto);
    l->move(x, y);
    return l;
}

QLabel* TCabecalhoPedido::painel(int x, int y, int largura, Qt::Alignment alinhamento) {
    auto* l = new QLabel(this);
    // The values come from the database: a text such as "<b>" is shown as it is written.
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::fontePixels(16, true));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kCinzaValor);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setAlignment(alinhamento);
    l->setGeometry(x, y, largura, kAlturaValor);
    return l;
}

void TCabecalhoPedido::aplicarLayout(int layout) {
    layout_ = layout;
    geometria_ = GeometriaDoLayout(layout);
    const GeometriaCabecalho& g = geometria_;
    resize(medidas_pedido::LarguraConteudo, g.alturaCabecalho);
    lblProducao->move(lblProducao->x(), g.topoProducao);
    pnlProducao->move(pnlProducao->x(), g.topoProducao);
    lblInfAdicional->setVisible(g.infAdicionalVisivel);
    pnlInfAdicional->setVisible(g.infAdicionalVisivel);
    pnlTipoVenda->resize(g.larguraPainelTipoVenda, pnlTipoVenda->height());
    padrao_ = LegendasDoLayout(layout);
    aplicarLegendas(padrao_);
    update();
}

void TCabecalhoPedido::aplicarLegendas(const LegendasCabecalho& l) {
    lblPedido->setText(l.legendaPedido);
    lblPedido->adjustSize();
    lblPedido->move(l.esquerdaLegendaPedido, lblPedido->y());
    pnlPedido->setGeometry(l.esquerdaPainelPedido, pnlPedido->y(), l.larguraPainelPedido, kAlturaValor);
    lblSenha->setText(l.legendaSenha);
    lblSenha->setGeometry(l.esquerdaLegendaSenha, lblSenha->y(), l.larguraLegendaSenha, lblSenha->height());
    pnlSenha->setGeometry(l.esquerdaPainelSenha, pnlSenha->y(), l.larguraPainelSenha, kAlturaValor);
    QPalette p = pnlSenha->palette();
    p.setColor(QPalette::Window, l.corPainelSenha);
    pnlSenha->setPalette(p);
    lblSenha->setVisible(l.senhaVisivel);
    pnlSenha->setVisible(l.senhaVisivel);
}

void TCabecalhoPedido::AjustarCabecalhoTipoVenda(int tipoVenda) {
    aplicarLegendas(LegendasParaTipoVenda(padrao_, tipoVenda));
}

void TCabecalhoPedido::exibir(const DadosCabecalho& d) {
    pnlTipoVenda->setText(d.tipoVenda);
    pnlPedido->setText(d.pedido);
    pnlSenha->setText(d.senha);
    pnlMomento->setText(d.momento);
    pnlInfAdicional->setText(d.infAdicional);
    if (d.legendaSenhaControle) lblSenha->setText(QStringLiteral("Controle:"));
}

void TCabecalhoPedido::definirTempoProducao(const QString& texto) { pnlProducao->setText(texto); }

void TCabecalhoPedido::definirImagem(int idxImage) {
    idxImage_ = idxImage;
    figura_ = FiguraCabecalho(idxImage);
    update();
}

void TCabecalhoPedido::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // The picture keeps its size, aligned to the bottom edge: a short header shows
    // only the picture's lower part.
    if (!figura_.isNull()) p.drawPixmap(0, height() - figura_.height(), figura_);
}

}  // namespace trp
