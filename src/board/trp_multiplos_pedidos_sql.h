#pragma once
// The order board's statements. Every value goes in through the SQL literal helpers.
// The open rows are read through the station's situation index, one situation at a
// time, and the rows of the orders on a page through the sale index, so that no
// statement of a refresh walks the station's history.

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <vector>

namespace trp::sql_quadro {

// The orders a view pages: open (a row in 'A' or 'C'), on hold (a row in 'E') and
// completed (no row of the sale on the station in another situation than 'F').
enum class Visao { Abertos, Espera, Baixados };

// The view of a situation letter: 'E' hold, 'F' completed, anything else open.
Visao VisaoDaSituacao(QChar situacao);

// The key of an order on the board. A counter pre-sale has no sale number yet (its
// rows' sale is below 1): its control (PRE_VENDA) tells apart two pre-sales placed in
// the same second; 0 for a sale.
struct ChavePedido {
    QDate CAI_DATA;
    QTime TRP_HRPRODUCAOINI;
    std::int64_t VEN_CONTROLE = 0;
    std::int64_t PRE_VENDA = 0;
    bool operator==(const ChavePedido&) const = default;
};

// Statement P: one page of orders of the open or the hold view (CAI_DATA,
// TRP_HRPRODUCAOINI, VEN_CONTROLE, PRE_VENDA), in the order of those columns.
QString paginaPedidos(std::int32_t loja, std::int32_t trp, Visao visao, int n, int deslocamento);

// The completed view's orders come row by row, newest first: the first `linhas`
// produced rows of the business dates in production (the server's date, hoje, and the
// day before while the station has open or held rows of it) whose sale has no row on
// the station in another situation. aposMudarPagina: the stricter test after a page
// change (no open, cancelled or held row of the sale). Columns as statement P's; an
// order's rows come together, orders newest first (date, start, sale, pre-sale), so
// the first orders of enough rows are the page's (quadro::PaginaDasLinhas).
QString linhasBaixadas(std::int32_t loja, std::int32_t trp, int linhas, bool aposMudarPagina,
                       const QDate& hoje = QDate());

// Statement C: the number of orders of the open or the hold view, in the column PEDIDOS.
QString contarPedidos(std::int32_t loja, std::int32_t trp, Visao visao);

// The counts of one tick: ESTACAO_M (the station's row has type 'M'), COM_ABERTO
// (orders with an 'A' row), ABERTOS (open view), ESPERA (hold view), MARCA (a text that
// changes with the station's open and held rows), the server's date and time
// (DATASERV, HORASERV) and, with comBaixados, SO_ESPERA, SO_CANCELADOS and BAIXADOS
// (orders whose sale has no row of the station in another situation on its date; the
// held, cancelled and produced ones over the dates in production). hoje: the server's
// date when the caller knows it; otherwise the server's own.
// With orders to read again (the per-entry areas), the same statement brings their rows
// as well (a pre-sale's by its control alone, which stays when the till turns it into a
// sale), in area order, each with its sale's state (VEN_SITUACAO) for the header
// pictures: the counts repeat on every row, and a single row with null row columns
// carries them when no row matched.
QString contagensDoQuadro(std::int32_t loja, std::int32_t trp, const QDate& hoje,
                          const std::vector<ChavePedido>& recarregar = {}, bool comBaixados = true);

// Statement I: every row (of any situation) of the given orders, with the till's
// caption, the sale's active pager (PGE_CODIGO), its state (VEN_SITUACAO) and, on a
// counter pre-sale's rows, the pre-sale's random number (PRV_CTRLALEAT), in area order.
QString itensDosPedidos(std::int32_t loja, std::int32_t trp, const std::vector<ChavePedido>& pedidos);

// ---- Completion statistics ----
// M: the produced rows of a business date, one per sale, hour of finish and production
// seconds (VEN_CONTROLE, HORA_PEDIDO, TEMPO_PRODUCAO), ascending by the three.
QString tempoMedio(std::int32_t loja, std::int32_t trp, const QDate& data);

}  // namespace trp::sql_quadro
