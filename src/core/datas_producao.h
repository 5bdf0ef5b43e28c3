#pragma once
// The business dates still in production on a station: the server's date, and the day
// before while the station has open or held rows of it (a business day that runs past
// midnight). The recall lists the completed orders of these dates; the board's
// completed view shows them.

#include <QDate>
#include <QString>
#include <cstdint>

namespace trp {

// The day as a statement compares it: the given date, or the server's CURRENT_DATE
// when it is not valid.
QString SQLDia(const QDate& hoje);

// A statement of one column, CAI_DATA: one row per business date in production.
// Index look-ups by situation. A stray row left open or held weeks ago (or dated ahead
// by a till's wrong clock) does not bring its whole day in. Cancelled rows do not keep
// a date in production: a history may hold many left cancelled.
QString SQLDatasEmProducao(std::int32_t loja, std::int32_t trp, const QDate& hoje);

}  // namespace trp
