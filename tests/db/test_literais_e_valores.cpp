// SQL literals and value conversions: the two places where a wrong character
// corrupts a statement or a quantity.

#include "db/sql_text.h"
#include "db/value.h"

#include <gtest/gtest.h>

using namespace trp::db;

TEST(SqlLiterals, QuotingAndFormats) {
    // Each pair is an input and its expected literal. Inner quotes are doubled and the whole is
    // wrapped in single quotes, so two quotes become six. A null QString yields the empty literal
    // ''.
    const std::pair<QString, QString> textos[] = {
        {QStringLiteral("O'Brien"), QStringLiteral("'O''Brien'")},
        {QStringLiteral("''"), QStringLiteral("''''''")},
        {QString(), QStringLiteral("''")},
        {QStringLiteral("Balcão"), QStringLiteral("'Balcão'")},
    };
    for (const auto& [in, out] : textos) EXPECT_EQ(sql::text(in), out);
    EXPECT_EQ(sql::integer(-42), QStringLiteral("-42"));
    // Dates are written as zero-padded year/month/day with slashes.
    EXPECT_EQ(sql::date(QDate(2015, 9, 9)), QStringLiteral("'2015/09/09'"));
    // Milliseconds are dropped, not rounded: 14:05:09.999 still reads 09 seconds.
    EXPECT_EQ(sql::time(QTime(14, 5, 9, 999)), QStringLiteral("'14:05:09'"));
    EXPECT_EQ(sql::time(QTime(0, 0, 0)), QStringLiteral("'00:00:00'"));
    // Seconds are dropped the same way: 09:07:59 gives 09:07, not 09:08.
    EXPECT_EQ(sql::hourMinute(QTime(9, 7, 59)), QStringLiteral("'09:07'"));
    EXPECT_EQ(sql::flag(true), QStringLiteral("'S'"));
    EXPECT_EQ(sql::flag(false), QStringLiteral("'N'"));
}

TEST(Decimals, ExactTextAndRounding) {
    // Each tuple holds units, a decimal exponent and the expected text. 3500 at -3 is 3.500,
    // printed as 3.5 with trailing zeros trimmed. 2000 at -3 loses the point entirely. 5 at -3
    // keeps its leading zeros as 0.005.
    const std::tuple<std::int64_t, int, const char*> casos[] = {
        {3500, -3, "3.5"}, {2000, -3, "2"}, {-125, -3, "-0.125"}, {5, -3, "0.005"}, {0, -3, "0"}, {7, 0, "7"},
    };
    for (const auto& [units, scale, text] : casos)
        EXPECT_EQ((Decimal{units, scale}.toString()), QString::fromLatin1(text)) << text;
    // Rescaling to exponent 0 rounds ties away from zero, so 2.500 becomes 3, -2.500 becomes -3,
    // and 2.499 becomes 2.
    EXPECT_EQ((Decimal{2500, -3}.unitsAtScale(0)), 3);   // half away from zero
    EXPECT_EQ((Decimal{-2500, -3}.unitsAtScale(0)), -3);
    EXPECT_EQ((Decimal{2499, -3}.unitsAtScale(0)), 2);
    // Equality compares values, not pairs: 3500e-3 and 35e-1 are both 3.5.
    EXPECT_TRUE((Decimal{3500, -3} == Decimal{35, -1}));
}

TEST(Values, NullReadsAsEmptyAndTextsConvertOrFail) {
    // A default Value is null and reads as zero, an empty string and an invalid date, rather than
    // throwing.
    const Value nulo;
    EXPECT_EQ(nulo.asInteger(), 0);
    EXPECT_EQ(nulo.asString(), QString());
    EXPECT_FALSE(nulo.asDate().isValid());

    // Text is trimmed before it is parsed, but a non-numeric text throws ConversionError instead
    // of reading as zero.
    EXPECT_EQ(Value::text(QStringLiteral(" 12 ")).asInteger(), 12);
    EXPECT_THROW(Value::text(QStringLiteral("S")).asInteger(), ConversionError);
    EXPECT_EQ(Value::decimal(2500, -3).asString(), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(Value::decimal(2500, -3).asDouble(), 2.5);
    EXPECT_EQ(Value::time(QTime(23, 59, 59)).asTime(), QTime(23, 59, 59));
}
