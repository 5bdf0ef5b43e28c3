#pragma once
// The area view's statements. Conditions that depend on the layout (the till of a
// panel when several are shown, the station's display mode outside assembly mode) are
// added in code, never cut out of a stored text. Every value goes in through the SQL
// literal helpers.

#include "core/baixa_sql.h"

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
};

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

// Item change: the rows of the selection take the situation sit.
QString sqlT5(const baixa::Contexto& c, const QString& sit, std::int64_t ven, const QString& seqs,
              std::optional<int> pdv, const QDate& data);
// The sale items of the selection, found through their rows' TRP_SEQ. venSubconsulta is
// the sale number the rows carry: the sale's own, or a pre-sale's when its sale is stamped.
QString sqlV5(const baixa::Contexto& c, const QDate& data, std::int64_t ven, std::int64_t venSubconsulta,
              const QString& seqs);
QString sqlP5(const baixa::Contexto& c, std::int64_t ctrl, const QString& seqs);
QString sqlQ5(std::int32_t loja, std::int64_t ctrl, int numLancto);

// Order completion: the order's open and cancelled rows produced and marked completed.
QString sqlT6(const baixa::Contexto& c, std::int64_t ven, std::int64_t ctrl, const QDate& data, const QTime& ini);

// Automatic completion of an overdue order: every open row of the sale of that sale
// type on the station (and the panel's till).
QString sqlTVencido(const baixa::Contexto& c, const QDate& data, std::int64_t ven, int tipoVenda,
                    std::optional<int> pdv);

}  // namespace trp::sql_area
