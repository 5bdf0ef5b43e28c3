#pragma once
// The order board's rules that need no database: the item rows of an area and its
// header record, the distribution of a page's rows into areas, the page count, the
// header picture, the elapsed time, the grid's colours and the scroll strip.

#include "board/trp_multiplos_pedidos_sql.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace trp::quadro {

// The most areas a board shows.
constexpr int kMaxAreas = 12;

// One row of an area's item list.
struct ItemQuadro {
    QTime TRP_HRPRODUCAOINI;
    std::optional<QTime> TRP_HRPRODUCAOFIM;
    std::int64_t VEN_CONTROLE = 0;
    QDate CAI_DATA;
    QString TRP_SITUACAO;
    std::int64_t TRP_CTRLVENDA = 0;
    std::int64_t TRP_CTRLVENDA2 = 0;
    std::optional<double> TRP_QTDE;  // empty: not shown (in a row of the item statement: NULL)
    QString TRP_DESCRICAO;
    int TRP_SEQ = 0;
    int VIT_NUMLANCTO = 0;
    int TRP_SEQAUX = 0;
    QString TIPOVENDA;
    QString TRP_INFADICIONAL;
    QTime TRP_HORA;
    QString TRP_COMBINADO;
    QString TRP_OBSDIGITADA;
    int TRP_TIPOVENDA = 0;
    int VIT_TIPOVENDASITE = 0;

    // The order the row belongs to (a pre-sale's also by its control).
    sql_quadro::ChavePedido chave() const {
        return {CAI_DATA, TRP_HRPRODUCAOINI, VEN_CONTROLE, VEN_CONTROLE < 1 ? TRP_CTRLVENDA : 0};
    }
};

// One row of the item statement: an item row with its raw quantity and what the
// header needs.
struct FilaQuadro : ItemQuadro {
    QString TRP_VIAGEM;
    QString TRP_COMPOSTO;
    QString PDV_CODIGO;
    QString PDV_DESCRICAO;
    QString PGE_CODIGO;                         // the sale's active pager; empty: none
    std::optional<std::int64_t> PRV_CTRLALEAT;  // the counter pre-sale's random number
};

// The header pictures.
namespace imagem {
constexpr int Azul = 0;
constexpr int Vermelha = 1;
constexpr int Cinza = 2;
}  // namespace imagem

// The header record of an area; texts are cut at the lengths below.
struct TCabecalho {
    QString TipoVenda;      // 23
    std::int64_t Controle = 0;
    bool Viagem = false;
    int ViagemLeft = 172;
    QDateTime HrInicio;
    QString InfAdic;        // 55
    int idxImage = imagem::Azul;
    bool StatusMenu = false;
    QString Pager;          // 10
    bool PagerVisible = false;
    int PagerLeft = 172;
    QString PDV;            // 25
};

namespace tamanho {
constexpr int TipoVenda = 23;
constexpr int InfAdic = 55;
constexpr int Pager = 10;
constexpr int PDV = 25;
}  // namespace tamanho

// Whether a row's quantity is shown: the main row of a composite product, a combined
// row, or a row that is neither.
bool QuantidadeVisivel(const QString& composto, const QString& combinado, int seqAux);
// The item row of an area from a row of the item statement.
ItemQuadro ItemDaFila(const FilaQuadro& f);
// The quantity as the grid shows it: a general number, blank for none and for 0.
QString TextoQtde(const std::optional<double>& qtde, QChar separadorDecimal);

// The order number of a row: the pre-sale's random number for a counter pre-sale (0
// when it has none), the table or card number, else the sale control.
std::int64_t NumeroPedido(const FilaQuadro& f);

// The header record written from a row (the order's last row decides). descricao is
// DescricaoTipoVenda(site, type). StatusMenu and idxImage start cleared.
using DescricaoTipo = std::function<QString(int codigoSite, int tipoVenda)>;
TCabecalho CabecalhoDaFila(const FilaQuadro& f, const DescricaoTipo& descricao);

// The rows of a page, split into orders in the order read: consecutive rows of one
// business date, start time and sale form one order.
std::vector<std::vector<FilaQuadro>> SepararPedidos(const std::vector<FilaQuadro>& filas);

// The orders [deslocamento, deslocamento + qtde) of rows that come order by order (an
// order's rows together), in their order. nullopt while the rows read so far do not
// show them all: the last order read may still continue, unless todasLidas (the rows
// ended before the number asked for).
std::optional<std::vector<sql_quadro::ChavePedido>> PaginaDasLinhas(const std::vector<sql_quadro::ChavePedido>& linhas,
                                                                    int deslocamento, int qtde, bool todasLidas);
// The page count for a number of orders: at least 1.
int PaginasPara(std::int64_t pedidos, int nAreas);

// Empty areas: 0 while the last area holds an order, else how many are empty.
int AreasVazias(const std::vector<int>& linhasPorArea);

// The elapsed time "hh:mm:ss" since the start, restarting after 24 hours.
QString TempoDecorrido(const QDateTime& servidor, const QDateTime& inicio);
// The production time of a completed order: its latest finish minus its start.
QString TempoProducao(const std::vector<ItemQuadro>& itens);

// The sale can still receive items: counter 'A', delivery and card 'T' (a sale in that
// state exists), table not 'F' (also when it does not exist), any other type never.
bool VendaAberta(int tipoVenda, const std::optional<QString>& situacaoVenda);

// The sale type's per-entry setting.
struct PorLancamento {
    bool balcao = false, delivery = false, mesa = false, cartao = false;
    bool doTipo(int tipoVenda) const;
    bool algum() const { return balcao || delivery || mesa || cartao; }
};

// The header picture: grey while the sale of a per-entry type is open, red once the
// order's age is past the limit (when colours change), else blue.
int ImagemCabecalho(bool porLancamentoAberta, bool mudarCor, std::int64_t decorrido, std::int64_t limite);

// Colours of a grid cell by the row's situation and whether it is highlighted. visao:
// the board's view ('A' open, 'E' hold, 'F' completed); a held row shown in another view
// (an order that got a new item) is drawn as held, apart from the rows to produce.
// The current row's text keeps 4.5:1 against its colour, and its colour 3:1 against the
// rows around it, so it reads from the pass (a current cancelled row is white on dark
// red, a current held row white on dark orange).
struct CoresCelula {
    QColor texto;
    QColor fundo;
    bool riscado = false;
    bool negrito = true;
};
CoresCelula CoresDaCelula(const QString& situacao, bool destacada, int linha, QChar visao = QLatin1Char('A'));
// The state picture of a row: 1 tick ('F'), 2 cross ('C'), 0 none.
int MarcaDaSituacao(const QString& situacao);

// Rows over which the scroll strip shows: 11 with 8 areas, 6 with 12.
int LinhasSemRolagem(int nAreas);

// ---- Completion and hold ----------------------------------------------------------

// The TRP_SEQ of an item's group: its main row (the row itself, or the nearest row
// above with TRP_SEQAUX below 2) and the components that follow it, "1,2,3".
QString SeqsDoItem(const std::vector<ItemQuadro>& itens, int linha);
// The main rows of an area in the situation s: the open items of the view.
int ContarItensAbertos(const std::vector<ItemQuadro>& itens, QChar s);

// ---- Views and the toolbar's buttons ---------------------------------------------------

inline const QString kEmAberto = QStringLiteral("Em Aberto");
inline const QString kEmEspera = QStringLiteral("Em Espera");
inline const QString kBaixado = QStringLiteral("Baixado");
inline const QString kBaixados = QStringLiteral("Baixados");
inline const QString kAbertos = QStringLiteral("Abertos");

// The view and the captions that carry it: each button names the view it leads to.
struct EstadoVisoes {
    QChar sTrp_Situacao = QLatin1Char('A');
    QString hdrSituacao = kEmAberto;
    QString btnEmEspera = kEmEspera;
    QString btnBaixado = kBaixado;
    bool bExibirAbertos = true;
    bool operator==(const EstadoVisoes&) const = default;
};
// A switch: the new state and the highlights it switches off.
struct Transicao {
    EstadoVisoes estado;
    bool desabilitarDestaqueBaixado = false;
    bool desabilitarDestaquePendente = false;
};
// The clicks of btnEmEspera and btnBaixado.
Transicao TransicaoTelaEspera(const EstadoVisoes& e);
Transicao TransicaoTelaBaixados(const EstadoVisoes& e);

enum class BotaoVisao { Nenhum, EmEspera, Baixado };
// Which button numeric-pad 1 clicks.
BotaoVisao BotaoDaTeclaVisao(QChar sTrp_Situacao, bool emEsperaHabilitado, bool baixadoHabilitado);

// A toolbar button's state: piscando, its highlight switches on and off every second.
struct EstadoBotao {
    bool habilitado = false;
    bool piscando = false;
    bool operator==(const EstadoBotao&) const = default;
};
struct EstadoBotoes {
    EstadoBotao emEspera;
    EstadoBotao baixado;
    // The automatic switch between the open and hold views: btnEmEspera is clicked.
    bool trocarVisao = false;
};
// The button states from the order counts: pedidosA and pedidosE the orders with an
// 'A' (an 'E') row, produzidos the produced orders.
EstadoBotoes BotoesDasContagens(const EstadoVisoes& e, std::int64_t pedidosA, std::int64_t pedidosE,
                                std::int64_t produzidos);

// ---- Statistics ---------------------------------------------------------------------------

// One row of the averages statement: the sale, the hour of its finish and its
// production seconds.
struct LinhaTempo {
    std::int64_t ven = 0;
    int hora = 0;
    std::int64_t segundos = 0;
};
struct Medias {
    int nQtdeBaixadosHora = 0;
    std::int64_t nTempoMedioDia = 0;
    std::int64_t nTempoMedioHora = 0;
};
// The averages over the rows in the statement's order: each sale counts once, with its
// first row; sale 0 never counts; the hour's figures take the rows of horaAtual.
Medias CalcularMedias(const std::vector<LinhaTempo>& linhas, int horaAtual);
// A statistics label's colour: navy for 0 or less, blue otherwise.
QColor CorEstatistica(std::int64_t valor);

}  // namespace trp::quadro
