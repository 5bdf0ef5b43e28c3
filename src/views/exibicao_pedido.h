#pragma once
// How the single-order view presents the displayed order: the header layouts, the
// header captions by sale type, the display values of an item row, the grid colours
// and the rules driven by the production clock. Plain functions over plain data;
// the look-ups that need the database are in exibicao_pedido_consultas.h.

#include "db/value.h"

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

// ---- Display values of an item row ----------------------------------------------

// The columns of an item row that its display values and the header read.
struct LinhaItem {
    int TRP_SEQ = 0;
    int TRP_SEQAUX = 0;
    int TRP_TIPOVENDA = 0;
    int VIT_TIPOVENDASITE = 0;
    std::int64_t VEN_CONTROLE = 0;
    std::int64_t TRP_CTRLVENDA = 0;
    QString TRP_CTRLVENDA2;  // shown as read: NULL shows nothing
    QString TRP_SENHA;
    QDate CAI_DATA;
    QTime TRP_HORA;
    db::Decimal TRP_QTDE;
    QString TRP_COMPOSTO;   // COALESCE(TRP_COMPOSTO,'N') in the item statement
    QString TRP_COMBINADO;
    QString TRP_INFADICIONAL;
    QString TRP_SITUACAO;
};

// The computed values of one row.
struct ValoresExibicao {
    QString Tipo_Venda;   // main rows: the sale type text; components: one space
    QString Pedido;       // main rows: the order number of the header
    QString Qtde;         // the quantity as the grid shows it
    QString Hora;         // main rows: TRP_HORA as hh:mm:ss
    QString senha;        // the header's ticket value: the sale control for tables and cards
    bool legendaSenhaControle = false;  // card orders call the ticket "Controle:"
};

// Where a main row's order number comes from.
enum class OrigemNumeroPedido {
    ControleVenda,    // TRP_CTRLVENDA
    ControleVenda2,   // TRP_CTRLVENDA2: table or card number
    Delivery,         // VENDADELIVERY.VDE_NUMPEDIDO
    NotaManual,       // VENDAMANUAL.VMA_NUMERO
    Nenhuma,
};

// What a main row shows, before any look-up: "Papa-Fila" for a counter order without
// sale control nor site sale type, else the description of the code in tipoVenda
// (none for unknown codes), and where the order number comes from.
struct RegraTipoVenda {
    std::optional<int> descricaoDoCodigo;  // DescricaoTipoVenda(VIT_TIPOVENDASITE, code)
    QString textoFixo;                     // used when descricaoDoCodigo is empty
    OrigemNumeroPedido origemPedido = OrigemNumeroPedido::Nenhuma;
};
RegraTipoVenda RegraDoTipoVenda(const LinhaItem& linha);

// The quantity column: TRP_QTDE with up to four decimals, no thousands separator and
// the locale's decimal separator, empty for 0; empty on the component rows of a
// composite product that is not combined and on rows whose TRP_COMBINADO is neither
// "S" nor "N".
QString FormatarQtde(const LinhaItem& linha, QChar separadorDecimal);
// The order time column: hh:mm:ss.
QString FormatarHora(const QTime& hora);
// The values that need no look-up: Qtde always; on component rows the whole set.
ValoresExibicao ValoresSemConsulta(const LinhaItem& linha, QChar separadorDecimal);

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

// ---- Production clock and time rules --------------------------------------------

// The "Produção:" panel: the server's time minus the order's production start, as the
// time of day of the difference (hh:mm:ss), so a start before midnight counts across
// it. Without an order, the server's time of day.
QString TextoTempoProducao(const QDateTime& hrServer, const std::optional<QTime>& hrProducaoIni);

// Seconds since the order was placed: the row's business date and order time, taken
// as the next day's time when the business date is past and the time not after the
// server's time of day. Absolute value, whole seconds.
std::int64_t TempoDecorridoPedido(const QDateTime& servidor, const QDate& caiData, const QTime& trpHora);

// The header picture index: 0 blue, 1 red, 99 none chosen yet.
namespace imagem_cabecalho {
constexpr int Azul = 0;
constexpr int Vermelha = 1;
constexpr int Nenhuma = 99;
}  // namespace imagem_cabecalho

// Red once the elapsed time is past the limit, else blue.
int ImagemCabecalhoPorTempo(std::int64_t decorrido, std::int64_t limite);
// The order completes itself once its elapsed time is past the limit.
bool PedidoPassouDoTempo(std::int64_t decorrido, std::int64_t limite);

}  // namespace trp
