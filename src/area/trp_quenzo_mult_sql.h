#pragma once
// The area view's statements. Conditions that depend on the layout (the till of a
// panel when several are shown, the station's display mode outside assembly mode) are
// added in code, never cut out of a stored text. Every value goes in through the SQL
// literal helpers.


#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>
#include <vector>

namespace trp::sql_area {

// Which of a panel's rows a statement reads.
struct Filtro {
    std::int32_t loja = 0;
    std::int32_t trp = 0;
    std::optional<int> pdv;      // the panel's till when several panels are shown; none: every till
    std::vector<int> outrosPdvs; // the other panels' tills read by the same statement
    bool exigirTipoArea = true;  // only while the station's display mode is "A" (off in assembly mode)
    // Assembly mode's limit: only the sales of the newest open orders, by sale number.
    std::optional<int> maisNovos;
    // An order with only cancelled rows older than this date is not read: it has nothing
    // to produce, and a store's history may hold thousands. Invalid: every cancelled row
    // is read.
    QDate canceladosDesde;
};

// The first date of the cancelled rows a panel reads (Filtro::canceladosDesde): a
// cancelled-only order has nothing to produce. Its rows are read while its business day
// may still run (today and yesterday), or, while orders past their time are hidden,
// until two days beyond the limit.
QDate CanceladosDesde(const QDate& hoje, bool ocultarVencidos, std::int64_t segundosOcultar);

// The grouped open orders of a panel, one row per order and situation, in the order
// of the grouping columns (the view's named query ibqTRPAgrupado).
QString ibqTRPAgrupado(const Filtro& f);

// Every row of the sales that have an open or cancelled row on the panel: the rows of
// a whole business date and sale number, whatever their situation, with the active
// pager of the sale and, on a counter pre-sale's rows, the pre-sale's random number
// (NULL: no pre-sale; empty text: a pre-sale without one), and the server's date and
// time (DATASERV, HORASERV), which spares the refresh a statement of its own. One
// statement for the whole panel; the open rows are found through the situation index and the sales' rows
// through the sale index, so the station's history is never read.
QString linhasDoPainel(const Filtro& f);

// The till of a panel.
QString pdvDoPainel(std::int32_t loja, int pdv);

}  // namespace trp::sql_area
