// Presentation rules of the single-order view: layouts, captions, header values and
// colours.

#include "core/exibicao_pedido.h"

#include "db/schema_names.h"

namespace trp {

// ---- Header layouts -------------------------------------------------------------

int EscolherLayoutCabecalho(const std::optional<ConfigCabecalhoLoja>& config) {
    // A store without settings keeps the design arrangement: Projeto falls into
    // GeometriaDoLayout's default case, so every geometry default stays and the ticket stays
    // visible.
    if (!config) return layout_cabecalho::Projeto;
    // The order of the tests decides ties: a store with either of the first two flags set gets
    // Alto even when CFG_CTRLIMPRUNICOBALCAODELIVERY is also set.
    if (config->CFG_BALPEGARINF || config->CFG_DELPEGARINF) return layout_cabecalho::Alto;
    if (config->CFG_CTRLIMPRUNICOBALCAODELIVERY) return layout_cabecalho::ComSenha;
    return layout_cabecalho::SemSenha;
}

GeometriaCabecalho GeometriaDoLayout(int layout) {
    // Starts from the struct's defaults (header 90, column captions at 105, item area at 138) and
    // overrides only what a layout changes, so Projeto and any unknown value come back unchanged.
    GeometriaCabecalho g;  // the design arrangement
    switch (layout) {
    // Alto keeps the tall design geometry and only hides the ticket.
    case layout_cabecalho::Alto:
        g.senhaVisivel = false;
        break;
    case layout_cabecalho::ComSenha:
    case layout_cabecalho::SemSenha:
        // Both short layouts shrink the header from 90 to 35 and move the captions up 52 (105 to
        // 53) and the item area up 56 (138 to 82); the additional information no longer fits and
        // is hidden.
        g.alturaCabecalho = 35;
        g.topoLegendasColunas = 53;
        g.topoAreaItens = 82;
        g.topoProducao = 9;
        g.infAdicionalVisivel = false;
        // With the ticket, the order caption and panel move left (378 to 281, 450 to 339) to make
        // room for the ticket at 442/509; without it, they move right to 420/490 and the sale-type
        // panel widens from 213 to 215.
        if (layout == layout_cabecalho::ComSenha) {
            g.esquerdaLegendaSenha = 442;
            g.esquerdaPainelSenha = 509;
            g.esquerdaLegendaPedido = 281;
            g.esquerdaPainelPedido = 339;
        } else {
            g.senhaVisivel = false;
            g.esquerdaLegendaPedido = 420;
            g.esquerdaPainelPedido = 490;
            g.larguraPainelTipoVenda = 215;
        }
        break;
    default:
        break;
    }
    return g;
}

int AlturaAreaItens(int alturaPainelPedido, int alturaCabecalho) {
    // For example, an order panel 700 high under the short header of 35 leaves 700 - 35 - 34 - 60
    // - 28 = 543.
    return alturaPainelPedido - alturaCabecalho - medidas_pedido::AlturaLegendasColunas -
           medidas_pedido::AlturaBarraBotoes - 28;
}

// ---- Header captions by sale type ----------------------------------------------

LegendasCabecalho LegendasDoLayout(int layout) {
    // Only positions and the ticket's visibility come from the layout; captions, widths and the
    // ticket colour keep the LegendasCabecalho defaults.
    const GeometriaCabecalho g = GeometriaDoLayout(layout);
    LegendasCabecalho l;
    l.esquerdaLegendaPedido = g.esquerdaLegendaPedido;
    l.esquerdaPainelPedido = g.esquerdaPainelPedido;
    l.senhaVisivel = g.senhaVisivel;
    l.esquerdaLegendaSenha = g.esquerdaLegendaSenha;
    l.esquerdaPainelSenha = g.esquerdaPainelSenha;
    return l;
}

LegendasCabecalho LegendasParaTipoVenda(const LegendasCabecalho& padrao, int tipoVenda) {
    LegendasCabecalho l = padrao;
    // Table and card orders reuse the ticket area as "Controle:" and force it visible, even in
    // layouts that hide the ticket.
    auto controle = [&l] {
        l.legendaSenha = QStringLiteral("Controle:");
        l.esquerdaLegendaSenha = 470;
        l.larguraLegendaSenha = 85;
        l.esquerdaPainelSenha = 550;
        l.larguraPainelSenha = 60;
        l.senhaVisivel = true;
    };
    switch (tipoVenda) {
    case db::tipovenda::Mesa:
        l.legendaPedido = QStringLiteral("Mesa:");
        l.esquerdaLegendaPedido = 345;
        l.esquerdaPainelPedido = 405;
        l.larguraPainelPedido = 50;
        controle();
        break;
    case db::tipovenda::Cartao:
        l.legendaPedido = QStringLiteral("Cartão:");
        l.esquerdaLegendaPedido = 345;
        l.esquerdaPainelPedido = 410;
        l.larguraPainelPedido = 50;
        controle();
        break;
    // Manual invoices change only the order caption; the ticket area stays as the layout left it.
    case db::tipovenda::NFManual:
        l.legendaPedido = QStringLiteral("NF:");
        l.esquerdaLegendaPedido = 377;
        l.esquerdaPainelPedido = 411;
        break;
    // Any other sale type returns the layout defaults untouched.
    default:
        break;
    }
    return l;
}

// ---- Header of the displayed order ----------------------------------------------

DadosCabecalho ComporCabecalho(const LinhaItem& primeira, const ValoresExibicao& valores) {
    DadosCabecalho d;
    // The leading space matches the " " defaults of DadosCabecalho for the sale type and the
    // additional information.
    d.tipoVenda = QLatin1Char(' ') + valores.Tipo_Venda;
    d.pedido = valores.Pedido;
    d.senha = valores.senha;
    d.momento = valores.Hora;
    d.infAdicional = QLatin1Char(' ') + primeira.TRP_INFADICIONAL;
    d.legendaSenhaControle = valores.legendaSenhaControle;
    return d;
}

DadosCabecalho CabecalhoVazio() { return DadosCabecalho{}; }

// ---- Grid colours and status icons ----------------------------------------------

CoresLinha CoresDaLinha(const QString& situacao, bool selecionada) {
    CoresLinha c;
    c.textoDeDestaque = selecionada;
    if (situacao == db::situacao::Aberto) {
        c.texto = Qt::white;
        c.fundo = selecionada ? QColor(0xD2, 0x00, 0x00) : QColor(0xFF, 0x00, 0x00);
    } else if (situacao == db::situacao::Cancelado) {
        c.texto = Qt::white;
        c.fundo = selecionada ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0xC0, 0xC0);
    } else {
        c.texto = Qt::black;
        c.fundo = selecionada ? QColor(0x00, 0x80, 0x40) : QColor(0xC0, 0xDC, 0xC0);
    }
    return c;
}

int IconeDaSituacao(const QString& situacao) {
    // 3 and 1 are the indices IconeStatus turns into the green and red marks; -1 yields its null
    // picture.
    if (situacao == db::situacao::Baixado) return 3;
    if (situacao == db::situacao::Cancelado) return 1;
    return -1;
}

}  // namespace trp
