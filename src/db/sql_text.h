#pragma once
// Literals of the statements' text: every statement is assembled as text, so every
// value that goes into one passes through these.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>

namespace trp::db::sql {

// A decimal integer, unquoted.
QString integer(std::int64_t v);
// A quoted text, embedded single quotes doubled: O'Brien -> 'O''Brien'.
QString text(const QString& v);
// A quoted date 'yyyy/mm/dd'.
QString date(const QDate& d);
// A quoted time of day 'hh:nn:ss' on the 24-hour clock.
QString time(const QTime& t);
// A quoted time of day 'hh:nn' (the screens that compare minutes).
QString hourMinute(const QTime& t);
// A quoted flag: 'S' or 'N'.
QString flag(bool v);

// One select that answers as the first of the selects that returns a row: each is
// numbered by its place in PREFERENCIA, the first column of the row returned. Each
// select must return the same columns.
QString firstThatAnswers(const QStringList& selects);

// The bare forms, for texts that the statements quote themselves.
QString dateText(const QDate& d);   // yyyy/mm/dd
QString timeText(const QTime& t);   // hh:nn:ss

}  // namespace trp::db::sql
