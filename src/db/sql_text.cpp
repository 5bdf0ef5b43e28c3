/*
 * Builds the literal text of values for statements assembled as strings, and joins alternative
 * selects into one that returns the row of the first select that has one.
 */
#include "db/sql_text.h"

namespace trp::db::sql {

QString integer(std::int64_t v) { return QString::number(v); }

QString text(const QString& v) {
    QString out = v;
    // Doubling each quote keeps it inside the literal: It's becomes 'It''s'.
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
QString timeText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

QString date(const QDate& d) { return QLatin1Char('\'') + dateText(d) + QLatin1Char('\''); }
QString time(const QTime& t) { return QLatin1Char('\'') + timeText(t) + QLatin1Char('\''); }
QString hourMinute(const QTime& t) {
    return QLatin1Char('\'') + t.toString(QStringLiteral("HH:mm")) + QLatin1Char('\'');
}
QString flag(bool v) { return v ? QStringLiteral("'S'") : QStringLiteral("'N'"); }

QString firstThatAnswers(const QStringList& selects) {
    // A single select is returned unchanged, so it gets no PREFERENCIA column.
    if (selects.size() == 1) return selects.front();
    QStringList parts;
    for (int i = 0; i < selects.size(); ++i) {
        const QString n = QString::number(i + 1);
        // For selects a and b this gives SELECT 1 AS PREFERENCIA, X1.* FROM (a) X1 and the same
        // with 2 and X2, joined by UNION ALL.
        parts << QStringLiteral("SELECT ") + n + QStringLiteral(" AS PREFERENCIA, X") + n + QStringLiteral(".* FROM (") +
                     selects[i] + QStringLiteral(") X") + n;
    }
    return QStringLiteral("SELECT FIRST 1 U.* FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") U ORDER BY U.PREFERENCIA");
}

}  // namespace trp::db::sql
