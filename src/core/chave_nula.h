#pragma once
// The order key as a till may leave it: TRP_HRPRODUCAOINI, VEN_CONTROLE and
// TRP_CTRLVENDA can be NULL. A NULL key column is its zero value (00:00:00, 0) wherever
// it is used as a key: it is read so, and a statement that selects rows by the zero
// value takes the column's NULLs with it, so such an order can be shown and completed.

#include "db/value.h"

#include <QString>
#include <QTime>
#include <cstdint>

namespace trp::chave {

// The start time read as a key: NULL (or no time) is 00:00:00, never an empty literal.
QTime Hora(const db::Value& valor);
QTime Hora(const QTime& hora);

// "coluna = valor" for a key column; the zero value also selects the column's NULLs.
QString Igual(const QString& coluna, std::int64_t valor);
QString IgualHora(const QString& coluna, const QTime& hora);

}  // namespace trp::chave
