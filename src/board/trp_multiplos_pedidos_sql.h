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

// The key of an order on the board.
struct ChavePedido {
    QDate CAI_DATA;
    QTime TRP_HRPRODUCAOINI;
    std::int64_t VEN_CONTROLE = 0;
    bool operator==(const ChavePedido&) const = default;
};

// The key by which one area's rows are re-read: the sale, or the pre-sale's control
// when the order has no sale.
struct ChaveRecarga {
    ChavePedido pedido;
    std::int64_t TRP_CTRLVENDA = 0;
};

// Statement P: one page of orders (CAI_DATA, TRP_HRPRODUCAOINI, VEN_CONTROLE), in the
// order of the grouping columns. aposMudarPagina: the completed view's stricter test
// after a page change (no open, cancelled or held row of the sale).
QString paginaPedidos(std::int32_t loja, std::int32_t trp, Visao visao, int n, int deslocamento,
                      bool aposMudarPagina = false);

// Statement C: the number of orders of the view, in the column PEDIDOS.
QString contarPedidos(std::int32_t loja, std::int32_t trp, Visao visao);

// Statement I: every row (of any situation) of the given orders, with the till's
// caption, the sale's active pager (PGE_CODIGO) and, on a counter pre-sale's rows,
// the pre-sale's random number (PRV_CTRLALEAT), in area order.
QString itensDosPedidos(std::int32_t loja, std::int32_t trp, const std::vector<ChavePedido>& pedidos);

// Statement R for several areas at once: the rows of each order, to compare with what
// its area shows.
QString recarregarPedidos(std::int32_t loja, std::int32_t trp, const std::vector<ChaveRecarga>& pedidos);

// The situation of several sales at once (CAI_DATA, VEN_CONTROLE, VEN_SITUACAO).
QString situacaoVendas(std::int32_t loja, const std::vector<ChavePedido>& vendas);

}  // namespace trp::sql_quadro
