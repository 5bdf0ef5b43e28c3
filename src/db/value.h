#pragma once
// One typed, NULL-aware value of a query result.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace trp::db {

// Raised when a value cannot be read as the type asked for (a text that is not a
// number read as an integer). Not a database error: it reaches the general handler.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An exact number: units * 10^scale, scale <= 0 (DECIMAL(18,3) has scale -3).
struct Decimal {
    std::int64_t units = 0;
    int scale = 0;

    double toDouble() const;
    // Shortest exact text with '.' as separator: 3.5, 2, -0.125.
    QString toString() const;
    // The value at another scale, rounded half away from zero when scale grows.
    std::int64_t unitsAtScale(int otherScale) const;
    bool operator==(const Decimal& other) const;
};

class Value {
public:
    enum class Type { Null, Integer, Decimal, Double, Text, Date, Time, Timestamp };

    Value() = default;
    static Value integer(std::int64_t v);
    static Value decimal(std::int64_t units, int scale);
    static Value real(double v);
    static Value text(const QString& v);
    static Value date(const QDate& v);
    static Value time(const QTime& v);
    static Value timestamp(const QDateTime& v);
    static Value timestamp(const QDate& date, const QTime& time);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // NULL reads as 0, an empty text, an invalid date or time.
    std::int64_t asInteger() const;
    // The integer, or nothing for NULL (where NULL and 0 mean different things).
    std::optional<std::int64_t> asOptionalInteger() const {
        if (isNull()) return std::nullopt;
        return asInteger();
    }
    double asDouble() const;
    Decimal asDecimal() const;
    QString asString() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;

    bool operator==(const Value& other) const;

private:
    Type type_ = Type::Null;
    std::int64_t int_ = 0;  // Integer, or Decimal units
    int scale_ = 0;         // Decimal
    double real_ = 0;
    QString text_;
    // Date, Time and Timestamp keep their parts apart: a local QDateTime asks the time
    // zone on every construction, and a result of thousands of rows pays it per value.
    QDate date_;
    QTime time_;
};

}  // namespace trp::db
