// Literals compared with a column become parameters; every other literal stays.

#include "db/sql_parameters.h"

#include <gtest/gtest.h>

using trp::db::parameterize;

namespace {

// Each case gives the input statement, the text expected with ? in place of each parameterized
// literal, and the values in the order they appear. String values come back unquoted, with doubled
// quotes undone, so 'it''s' gives it's.
TEST(SqlParameters, ComparedLiteralsBecomeParametersAndTheRestStays) {
    struct Caso {
        const char* sql;
        const char* texto;
        QStringList valores;
    };
    // Literals compared with a column in WHERE, JOIN ON and subqueries become parameters,
    // including a negative number and W<=7 with no spaces. Literals stay in these places: select
    // lists and their matching GROUP BY, after FIRST, in arithmetic, function calls and IN lists,
    // before COLLATE, in constant-against-constant tests, in exponent or decimal form, and
    // anywhere in a non-select statement.
    const Caso casos[] = {
        {"SELECT * FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 12", "SELECT * FROM TRP WHERE LOJ_CODIGO = ? AND TRP_CODIGO = ?",
         {"1", "12"}},
        {"SELECT A FROM T WHERE T.CAI_DATA >= '2026/12/13' AND X <> 'it''s' ORDER BY 1",
         "SELECT A FROM T WHERE T.CAI_DATA >= ? AND X <> ? ORDER BY 1", {"2026/12/13", "it's"}},
        {"SELECT A FROM T WHERE (V = -5) OR (W<=7)", "SELECT A FROM T WHERE (V = ?) OR (W<=?)", {"-5", "7"}},
        {"SELECT A FROM T WHERE X IN (SELECT B FROM U WHERE C = 3) AND IIF(D < 1, 1, 0) = 1",
         "SELECT A FROM T WHERE X IN (SELECT B FROM U WHERE C = ?) AND IIF(D < 1, 1, 0) = 1", {"3"}},
        {"SELECT A FROM T JOIN U ON U.K = T.K AND U.S = 'A' WHERE T.N > 2",
         "SELECT A FROM T JOIN U ON U.K = T.K AND U.S = ? WHERE T.N > ?", {"A", "2"}},
        // A select list and its GROUP BY repeat the same expressions: their literals stay.
        {"SELECT CASE WHEN S = 'F' THEN 1 ELSE 0 END, IIF(V < 1, C, 0) FROM T WHERE L = 1 GROUP BY IIF(V < 1, C, 0)",
         "SELECT CASE WHEN S = 'F' THEN 1 ELSE 0 END, IIF(V < 1, C, 0) FROM T WHERE L = ? GROUP BY IIF(V < 1, C, 0)",
         {"1"}},
        // Left as written: select lists, FIRST, arithmetic, expressions, IN lists, constants.
        {"SELECT FIRST 1 1 AS P, 'x' AS Q FROM T WHERE 1 = 0", "SELECT FIRST 1 1 AS P, 'x' AS Q FROM T WHERE 1 = 0", {}},
        {"SELECT A FROM T WHERE N = 5 + M AND COALESCE(H, '00:00:00') = '10:00:00' AND K IN (1, 2)",
         "SELECT A FROM T WHERE N = 5 + M AND COALESCE(H, '00:00:00') = '10:00:00' AND K IN (1, 2)", {}},
        {"SELECT A FROM T WHERE D >= CURRENT_DATE - 1 AND E = 'a' COLLATE X",
         "SELECT A FROM T WHERE D >= CURRENT_DATE - 1 AND E = 'a' COLLATE X", {}},
        {"SELECT A FROM T WHERE B = 1e5 OR C = 1.5", "SELECT A FROM T WHERE B = 1e5 OR C = 1.5", {}},
        // Statements other than selects are sent as written.
        {"UPDATE T SET A = 1 WHERE B = 2", "UPDATE T SET A = 1 WHERE B = 2", {}},
    };
    for (const Caso& c : casos) {
        // parameterize returns the rewritten text and the values as strings. Each expectation
        // streams the input statement, so a failing case names itself.
        const auto r = parameterize(QString::fromUtf8(c.sql));
        EXPECT_EQ(r.text.toStdString(), c.texto) << c.sql;
        // The values compare as a QStringList, so their order and count must match exactly. An
        // empty list means nothing was taken out.
        EXPECT_EQ(r.values, c.valores) << c.sql;
    }
}

}  // namespace
