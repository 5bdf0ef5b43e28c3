#pragma once
// Order rules every view shares, plain functions over plain data: the display values
// of an item row (sale type text, order number, quantity, time), the time an order
// has waited and what follows from it (header picture, automatic completion), the
// production clock, and the zero date and time of a statement without rows.

#include "db/value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

namespace trp {

// The date and time that a statement without rows gives: the day the system's dates
// count from.
inline const QDate kDataZero = QDate(1899, 12, 30);
inline const QTime kHoraZero = QTime(0, 0, 0);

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

// ---- Production clock and time rules --------------------------------------------

// The "Produção:" panel: the server's time minus the order's production start, as the
// time of day of the difference (hh:mm:ss), so a start before midnight counts across
// it. Without an order, the server's time of day.
QString TextoTempoProducao(const QDateTime& hrServer, const std::optional<QTime>& hrProducaoIni);

// Seconds since the order was placed: the row's business date and order time, taken
// as the next day's time when the business date is past and the time not after the
// server's time of day. Absolute value, whole seconds.
std::int64_t TempoDecorridoPedido(const QDateTime& servidor, const QDate& caiData, const QTime& trpHora);
// The same with its sign: negative for an order placed after the server's time (a
// till's clock ahead, a wrong date). Such an order is never overdue.
std::int64_t TempoDecorridoComSinal(const QDateTime& servidor, const QDate& caiData, const QTime& trpHora);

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
