#pragma once
// How the single-order view presents the displayed order: the header layouts, the
// header captions by sale type, the header's values and the grid colours. Plain
// functions over plain data; the rules every view shares (display values of an item
// row, time rules) are in core/regras_pedido.h.

#include "core/regras_pedido.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

namespace trp {

// ---- Header layouts -------------------------------------------------------------

// The header layouts. A store without CONFIGGERAL settings keeps the design
// arrangement: layout 1's tall header, but with the ticket shown.
namespace layout_cabecalho {
constexpr int Projeto = 0;     // design arrangement, no layout applied
constexpr int Alto = 1;        // tall header with the additional information, no ticket
constexpr int ComSenha = 2;    // short header with the ticket
constexpr int SemSenha = 3;    // short header without the ticket
}  // namespace layout_cabecalho

// The store settings that choose the layout.
struct ConfigCabecalhoLoja {
    bool CFG_BALPEGARINF = false;
    bool CFG_DELPEGARINF = false;
    bool CFG_CTRLIMPRUNICOBALCAODELIVERY = false;
};

// Layout 1 when the counter or delivery orders carry additional information, else 2
// when one ticket is printed for both, else 3; Projeto when the store has no settings.
int EscolherLayoutCabecalho(const std::optional<ConfigCabecalhoLoja>& config);

// Positions of the header's parts and of the regions below it, in design pixels
// (the header's own coordinates for its labels and panels, the order panel's for
// the header, the column captions and the item area).
struct GeometriaCabecalho {
    int alturaCabecalho = 90;
    int topoLegendasColunas = 105;
    int topoAreaItens = 138;
    bool senhaVisivel = true;
    int esquerdaLegendaSenha = 646;
    int esquerdaPainelSenha = 711;
    int esquerdaLegendaPedido = 378;
    int esquerdaPainelPedido = 450;
    int topoProducao = 36;       // "Produção:" label and panel
    bool infAdicionalVisivel = true;
    int larguraPainelTipoVenda = 213;
};
GeometriaCabecalho GeometriaDoLayout(int layout);

// Fixed parts of the order panel (design pixels).
namespace medidas_pedido {
constexpr int LarguraPainelPedido = 833;
constexpr int MargemAlturaTela = 68;        // order panel height = screen height - 68
constexpr int EsquerdaConteudo = 14;        // header, captions, item area, button bar
constexpr int LarguraConteudo = 806;
constexpr int TopoCabecalho = 9;
constexpr int AlturaLegendasColunas = 34;
constexpr int AlturaBarraBotoes = 60;
constexpr int LarguraGrade = 770;
constexpr int LarguraRolagem = 60;          // strip of the scroll buttons beside the grid
}  // namespace medidas_pedido

// The item area's height: what the order panel leaves below the header, the column
// captions and the button bar, less 28.
int AlturaAreaItens(int alturaPainelPedido, int alturaCabecalho);

// ---- Header captions by sale type ----------------------------------------------

// The parts of the header that change with the displayed order's sale type.
struct LegendasCabecalho {
    QString legendaPedido = QStringLiteral("Pedido:");
    int esquerdaLegendaPedido = 378;
    int esquerdaPainelPedido = 450;
    int larguraPainelPedido = 75;
    QString legendaSenha = QStringLiteral("Senha:");
    bool senhaVisivel = true;
    int esquerdaLegendaSenha = 646;
    int larguraLegendaSenha = 60;
    int esquerdaPainelSenha = 711;
    int larguraPainelSenha = 86;
    QColor corPainelSenha = QColor(0x7A, 0x7A, 0x7A);
};

// The header defaults of a layout (what AjustarCabecalhoTipoVenda restores).
LegendasCabecalho LegendasDoLayout(int layout);
// Table and card orders show the table or card number and the sale control;
// manual invoices show "NF:"; every other sale type the defaults.
LegendasCabecalho LegendasParaTipoVenda(const LegendasCabecalho& padrao, int tipoVenda);

// ---- Header of the displayed order ----------------------------------------------

struct DadosCabecalho {
    QString tipoVenda = QStringLiteral(" ");
    QString pedido;
    QString senha;
    QString momento;
    QString infAdicional = QStringLiteral(" ");
    bool legendaSenhaControle = false;
};
// The header of an order from its first row (order of TRP_HRPRODUCAOINI, TRP_SEQ,
// TRP_SEQAUX); an empty order gives the empty header.
DadosCabecalho ComporCabecalho(const LinhaItem& primeira, const ValoresExibicao& valores);
DadosCabecalho CabecalhoVazio();

// ---- Grid colours and status icons ----------------------------------------------

struct CoresLinha {
    QColor texto;
    QColor fundo;
    bool textoDeDestaque = false;  // the selected row writes in the system's highlight-text colour
};
// Open rows red, cancelled silver, produced (and any other) light green; darker when
// selected.
CoresLinha CoresDaLinha(const QString& situacao, bool selecionada);

// Index in the status icon list: 3 (green mark) for a produced row, 1 (red mark) for a
// cancelled one, -1 (no icon) otherwise.
int IconeDaSituacao(const QString& situacao);

}  // namespace trp
