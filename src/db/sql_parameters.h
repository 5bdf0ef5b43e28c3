#pragma once
// The screens build their selects with values as literals (db/sql_text.h). A select that
// differs from the last one only in those values should not be prepared again: each
// prepare is a round trip, and on a store's network the reads after a cook's action
// carry the next order's values. So a literal compared with a column becomes a
// parameter, and the statement is kept prepared by its shape.
//
// Only the plainest places are taken, where the column gives the parameter its type:
// `name op literal` with op one of = <> != < > <= >=, the literal a whole number
// (with its sign) or a quoted text, followed by the end, a closing parenthesis or a word that
// ends a condition (AND, OR, ORDER, ...), in a WHERE, ON or HAVING clause (a
// subquery's too) and not inside a function's arguments. Everything else stays as
// written: select lists and GROUP BY (whose expressions must match each other),
// arithmetic, IN lists, FIRST, literals beside an expression.

#include <QString>
#include <QStringList>

namespace trp::db {

struct ParameterizedSql {
    QString text;        // the statement with a ? for each literal taken
    QStringList values;  // those literals' values as text (quotes and doubled quotes undone)
};

ParameterizedSql parameterize(const QString& sql);

}  // namespace trp::db
