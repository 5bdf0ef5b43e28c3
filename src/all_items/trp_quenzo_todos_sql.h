#pragma once
// The statements of the all-items view: the station's open items (statement L) and the
// order search; and the limit of its automatic completion. Every value goes in
// through the SQL literal helpers.

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>

namespace trp::sql_todos {

// Every open or cancelled row of the station, in no particular order: the view sorts
// them. Each situation is read on its own, by equality on the situation index: with
// the index statistics taken on a history of produced rows only, the server would
// walk the station's whole history for an ORDER BY or for "'A' OR 'C'" (0.6 to 0.85 s
// at a million rows, where the two reads take a few milliseconds).
// Cancelled rows are listed from canceladosDesde on (CanceladosDesde). Every row
// carries the server's clock (DATASERV, HORASERV): a tick sends no statement of its own
// for it.
QString itensEstacao(std::int32_t loja, std::int32_t trp, const QDate& canceladosDesde);

// The first business date whose cancelled rows are still shown: yesterday's, a business
// day that may run past midnight. A till's cancellation of an older day has nothing
// left to produce.
QDate CanceladosDesde(const QDate& hoje);

// Where the limit of the automatic completion lies: a time of day, on the previous day
// when the server's time of day is earlier than the limit's length.
struct LimiteOcultar {
    QDate hoje;         // the server's date
    QTime agora;        // the server's time of day
    QTime limite;       // the time of day the rows must have been ordered at or before
    bool virada = false;  // the limit lies on the previous day
};
LimiteOcultar CalcularLimiteOcultar(const QDateTime& servidor, std::int64_t segundos);

// Whether an open row of that business date and time of day is past the limit: ordered
// at or before the limit time of day; after a wrap at midnight, only rows of an earlier
// business date ordered between now and the limit (the previous evening). A row
// without a time is never past it.
bool Vencida(const LimiteOcultar& l, const QDate& data, const QTime& hora);

// The search: the open rows of a sale type and order number (Papa-Fila: counter orders
// without a sale), today's sale first.
QString consultarPedido(std::int32_t loja, std::int32_t trp, int tipoVenda, bool papaFila, std::int64_t numero);

}  // namespace trp::sql_todos
