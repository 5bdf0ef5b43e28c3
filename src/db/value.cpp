/*
 * Holds a database value tagged by type and converts it on demand, with Decimal as fixed point:
 * units times ten to the scale. Factories set the tag and that type's fields; Date and Time fill
 * the other half with midnight or 1899-12-30, so asDateTime and equality treat all three alike.
 * Null reads as zero, empty or a null date; conversions that make no sense throw ConversionError.
 */
#include "db/value.h"

#include <cmath>

namespace trp::db {

namespace {
std::int64_t pow10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}
}  // namespace

double Decimal::toDouble() const {
    return static_cast<double>(units) / static_cast<double>(pow10(-scale));
}

QString Decimal::toString() const {
    // A non-negative scale has no fraction: units 12 at scale 2 print as 1200.
    if (scale >= 0) return QString::number(units * pow10(scale));
    const std::int64_t div = pow10(-scale);
    const bool negative = units < 0;
    // Computing -(units + 1) + 1 in unsigned takes the magnitude without negating INT64_MIN, which
    // has no positive int64.
    const std::uint64_t absUnits = negative ? static_cast<std::uint64_t>(-(units + 1)) + 1
                                            : static_cast<std::uint64_t>(units);
    QString whole = QString::number(absUnits / static_cast<std::uint64_t>(div));
    QString frac = QString::number(absUnits % static_cast<std::uint64_t>(div))
                       .rightJustified(-scale, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    QString out = negative ? QStringLiteral("-") + whole : whole;
    if (!frac.isEmpty()) out += QLatin1Char('.') + frac;
    return out;
}

std::int64_t Decimal::unitsAtScale(int otherScale) const {
    if (otherScale == scale) return units;
    // A coarser target is exact multiplication: units 15 at scale -1 become 150 at -2.
    if (otherScale < scale) return units * pow10(scale - otherScale);
    const std::int64_t div = pow10(otherScale - scale);
    const std::int64_t q = units / div;
    const std::int64_t r = units % div;
    // Rounds half away from zero: 125 at -2 to scale -1 has q 12 and r 5, and 2*5 >= 10 gives 13;
    // -125 gives -13.
    if (2 * (r < 0 ? -r : r) >= div) return units < 0 ? q - 1 : q + 1;
    return q;
}

bool Decimal::operator==(const Decimal& other) const {
    // Compares at the finer scale so neither side rounds: 150 at -2 equals 15 at -1.
    const int common = std::min(scale, other.scale);
    return unitsAtScale(common) == other.unitsAtScale(common);
}

Value Value::integer(std::int64_t v) {
    Value x;
    x.type_ = Type::Integer;
    x.int_ = v;
    return x;
}
Value Value::decimal(std::int64_t units, int scale) {
    Value x;
    x.type_ = Type::Decimal;
    x.int_ = units;
    x.scale_ = scale;
    return x;
}
Value Value::real(double v) {
    Value x;
    x.type_ = Type::Double;
    x.real_ = v;
    return x;
}
Value Value::text(const QString& v) {
    Value x;
    x.type_ = Type::Text;
    x.text_ = v;
    return x;
}
Value Value::date(const QDate& v) {
    Value x;
    x.type_ = Type::Date;
    x.date_ = v;
    x.time_ = QTime(0, 0);
    return x;
}
Value Value::time(const QTime& v) {
    Value x;
    x.type_ = Type::Time;
    // The same base date asDate returns for a Time value.
    x.date_ = QDate(1899, 12, 30);
    x.time_ = v;
    return x;
}
Value Value::timestamp(const QDate& date, const QTime& time) {
    Value x;
    x.type_ = Type::Timestamp;
    x.date_ = date;
    x.time_ = time;
    return x;
}
Value Value::timestamp(const QDateTime& v) {
    Value x;
    x.type_ = Type::Timestamp;
    x.date_ = v.date();
    x.time_ = v.time();
    return x;
}

std::int64_t Value::asInteger() const {
    switch (type_) {
    case Type::Null: return 0;
    case Type::Integer: return int_;
    // Rounded half away from zero to whole units: 2.5 reads as 3.
    case Type::Decimal: return Decimal{int_, scale_}.unitsAtScale(0);
    case Type::Double: return std::llround(real_);
    case Type::Text: {
        bool ok = false;
        // Surrounding spaces are allowed, so " 42 " reads 42; a fraction such as 4.2 throws.
        const qlonglong v = text_.trimmed().toLongLong(&ok);
        if (!ok) throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(text_).toStdString());
        return v;
    }
    default: break;
    }
    throw ConversionError("Data e hora não podem ser lidas como inteiro.");
}

double Value::asDouble() const {
    switch (type_) {
    case Type::Null: return 0;
    case Type::Integer: return static_cast<double>(int_);
    case Type::Decimal: return Decimal{int_, scale_}.toDouble();
    case Type::Double: return real_;
    case Type::Text: {
        bool ok = false;
        const double v = text_.trimmed().toDouble(&ok);
        if (!ok) throw ConversionError(QStringLiteral("'%1' não é um número válido.").arg(text_).toStdString());
        return v;
    }
    default: break;
    }
    throw ConversionError("Data e hora não podem ser lidas como número.");
}

Decimal Value::asDecimal() const {
    switch (type_) {
    case Type::Null: return {};
    case Type::Integer: return {int_, 0};
    case Type::Decimal: return {int_, scale_};
    // Kept to three decimals: 1.2345 gives llround(1234.5) = 1235, read as 1.235.
    case Type::Double: return {std::llround(real_ * 1000.0), -3};
    // Every other type falls through to asDouble, which throws ConversionError for unreadable text
    // and for types it has no case for.
    default: break;
    }
    // Texts go through their double reading at three decimals, enough for quantities.
    return {std::llround(asDouble() * 1000.0), -3};
}

QString Value::asString() const {
    switch (type_) {
    case Type::Null: return {};
    case Type::Integer: return QString::number(int_);
    case Type::Decimal: return Decimal{int_, scale_}.toString();
    // Up to 15 significant digits, in fixed or exponent form, whichever is shorter.
    case Type::Double: return QString::number(real_, 'g', 15);
    case Type::Text: return text_;
    // Day first for display, unlike the yyyy/MM/dd used in statement literals.
    case Type::Date: return date_.toString(QStringLiteral("dd/MM/yyyy"));
    case Type::Time: return time_.toString(QStringLiteral("HH:mm:ss"));
    case Type::Timestamp:
        return date_.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + time_.toString(QStringLiteral("HH:mm:ss"));
    }
    return {};
}

QDate Value::asDate() const {
    switch (type_) {
    case Type::Null: return {};
    case Type::Date:
    case Type::Timestamp: return date_;
    case Type::Time: return QDate(1899, 12, 30);
    default: break;
    }
    throw ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(asString()).toStdString());
}

QTime Value::asTime() const {
    switch (type_) {
    case Type::Null: return {};
    case Type::Time:
    case Type::Timestamp: return time_;
    case Type::Date: return QTime(0, 0);
    default: break;
    }
    throw ConversionError(QStringLiteral("'%1' não é uma hora válida.").arg(asString()).toStdString());
}

QDateTime Value::asDateTime() const {
    switch (type_) {
    case Type::Null: return {};
    case Type::Date:
    case Type::Time:
    // One expression serves all three because each factory fills both date_ and time_.
    case Type::Timestamp: return QDateTime(date_, time_);
    default: break;
    }
    throw ConversionError(QStringLiteral("'%1' não é uma data e hora válida.").arg(asString()).toStdString());
}

bool Value::operator==(const Value& o) const {
    // Different tags are unequal even for the same quantity: integer 1 differs from decimal 10 at
    // scale -1.
    if (type_ != o.type_) return false;
    switch (type_) {
    case Type::Null: return true;
    case Type::Integer: return int_ == o.int_;
    case Type::Decimal: return Decimal{int_, scale_} == Decimal{o.int_, o.scale_};
    case Type::Double: return real_ == o.real_;
    case Type::Text: return text_ == o.text_;
    default: return date_ == o.date_ && time_ == o.time_;
    }
}

}  // namespace trp::db
