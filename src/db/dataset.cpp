/*
 * Runs a query through the connection's statement cache and copies its whole result into memory as
 * Values, so that the cursor moves afterwards touch only that copy. open clears the previous
 * result, turns the SQL into a parameterized shape and encodes it in the connection's character
 * set. read then prepares it through the cache, and fetch binds the parameters as varying texts,
 * maps the output metadata to Column records, and either executes once or walks a cursor, decoding
 * each row and, on request, hashing its raw bytes. The generation taken at open ties the result to
 * its transaction, so every reader goes through requireOpen.
 */
#include "db/dataset.h"

#include "db/connection.h"
#include "db/fb_api.h"
#include "db/sql_parameters.h"
#include "db/transaction.h"

#include <QHashFunctions>
#include <algorithm>
#include <cstring>

using namespace Firebird;

namespace trp::db {

namespace {

// Where one output column sits in the fetched message buffer: its type with the nullable bit
// cleared, its scale, the offsets of its value and of its null flag, and its declared length in
// bytes.
struct Column {
    unsigned type = 0;
    int scale = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
};

// Reading through memcpy accepts any offset the metadata gives, aligned for T or not, and stays
// within the language's aliasing rules.
template <typename T>
T readAt(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

QDate decodeDate(ISC_DATE d) {
    unsigned y = 0, m = 0, day = 0;
    fb::util()->decodeDate(d, &y, &m, &day);
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day));
}

QTime decodeTime(ISC_TIME t) {
    unsigned h = 0, mi = 0, s = 0, frac = 0;
    fb::util()->decodeTime(t, &h, &mi, &s, &frac);
    // The fraction comes in ten-thousandths of a second and QTime takes milliseconds, so 12345
    // becomes 1234 ms and the last digit is dropped.
    return QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), static_cast<int>(frac / 10));
}

// A row's bytes as they came, column by column: its null flags and the meaningful
// bytes of each value (a varying text's length and characters, not the rest of its
// buffer, which keeps an earlier row's bytes).
std::size_t hashRow(const std::vector<Column>& cols, const std::vector<bool>& hashed, const unsigned char* row) {
    std::size_t h = 0;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (!hashed[i]) continue;
        const Column& c = cols[i];
        const bool nulo = readAt<short>(row + c.nullOffset) != 0;
        h = qHashMulti(h, nulo);
        if (nulo) continue;
        const unsigned char* p = row + c.offset;
        // For VARCHAR(10) holding "abc", n is 2 + 3 = 5: the length prefix and three bytes, while
        // the seven stale bytes after them are left out. The cap at 2 + length keeps a larger
        // prefix inside the column.
        const std::size_t n = c.type == SQL_VARYING
                                  ? std::min<std::size_t>(2u + readAt<std::uint16_t>(p), 2u + c.length)
                                  : c.length;
        h = qHashBits(p, n, h);
    }
    return h;
}

// A nonzero null flag gives a default Value (NULL) whatever the column's bytes hold. Integer types
// with a negative scale (NUMERIC/DECIMAL) keep their raw integer and scale together in
// Value::decimal.
Value decode(const Column& c, const unsigned char* row, const Connection& connection) {
    if (readAt<short>(row + c.nullOffset)) return {};
    const unsigned char* p = row + c.offset;
    auto exact = [&](std::int64_t v) { return c.scale < 0 ? Value::decimal(v, c.scale) : Value::integer(v); };
    switch (c.type) {
    case SQL_SHORT: return exact(readAt<std::int16_t>(p));
    case SQL_LONG: return exact(readAt<std::int32_t>(p));
    case SQL_INT64: return exact(readAt<std::int64_t>(p));
    case SQL_FLOAT: return Value::real(readAt<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Value::real(readAt<double>(p));
    case SQL_VARYING: {
        // The two-byte prefix counts bytes, not characters; the connection's encoding turns those
        // bytes into text.
        const auto len = readAt<std::uint16_t>(p);
        return Value::text(connection.decode(reinterpret_cast<const char*>(p + 2), len));
    }
    case SQL_TEXT: {
        // CHAR(n) arrives padded with blanks: the padding is not part of the value.
        int len = static_cast<int>(c.length);
        while (len > 0 && p[len - 1] == ' ') --len;
        return Value::text(connection.decode(reinterpret_cast<const char*>(p), len));
    }
    case SQL_TYPE_DATE: return Value::date(decodeDate(readAt<ISC_DATE>(p)));
    case SQL_TYPE_TIME: return Value::time(decodeTime(readAt<ISC_TIME>(p)));
    case SQL_TIMESTAMP: {
        const auto ts = readAt<ISC_TIMESTAMP>(p);
        return Value::timestamp(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    // Booleans become the same one-letter "S"/"N" flags the suite's tables use for yes and no.
    case SQL_BOOLEAN: return Value::text(p[0] ? QStringLiteral("S") : QStringLiteral("N"));
    default: break;
    }
    // Any type not handled above (a blob, for one) makes the whole open fail.
    throw DbError({}, QStringLiteral("Tipo de coluna não suportado: %1").arg(c.type));
}

}  // namespace

// transaction may be null (fromRows, keepAfterTransaction): such a result never expires, but open
// throws DatasetError.
Dataset::Dataset(Transaction* transaction, const QString& sql) : transaction_(transaction), sql_(sql) {}

// close comes first and open_ is set only after read returns, so a throwing read leaves the
// dataset closed with no rows, and readers then throw DatasetError, or ConnectionLostError once
// the caller has marked the loss.
void Dataset::open() {
    close();
    lost_ = false;
    names_.clear();
    index_.clear();
    rows_.clear();
    rowHashes_.clear();
    if (!transaction_) throw DatasetError("A consulta não tem transação.");
    ITransaction* tr = transaction_->ensureStarted();
    Connection& connection = transaction_->connection();
    // Kept prepared by its shape: the values compared with columns go as parameters.
    const ParameterizedSql ps = parameterize(sql_);

    read(connection, tr, connection.encode(ps.text), ps.values);
    open_ = true;
    // isOpen compares against this: once the transaction moves to another generation, the rows can
    // no longer be read.
    generation_ = transaction_->generation();
    first();
}

void Dataset::read(Connection& connection, ITransaction* tr, const QByteArray& text, const QStringList& params) {
    // A select is kept prepared for the next time; any other statement is released
    // once run, and one that failed too, unless the attachment is lost: then nothing
    // of it is released.
    StatementCache& cache = connection.statements();
    bool keep = false;
    try {
        fb::call([&](ThrowStatusWrapper* st) {
            // keep is set only when fetch returns normally; a select that throws midway is
            // released in the handler like any other statement.
            keep = fetch(st, connection, cache.prepare(st, connection.attachment(), tr, text), tr, params);
        });
    } catch (const DbError& e) {
        if (e.connectionLost()) cache.abandon();
        else cache.release(text);
        throw;
    }
    // A statement without a cursor ran once and is not kept in the cache.
    if (!keep) cache.release(text);
}

namespace {

// The parameters as texts in the connection's character set: the server converts each
// to the type of the column it is compared with, as it did the literal.
struct Entrada {
    // meta stays null when there are no parameters, and fetch then passes a null input message;
    // the destructor releases the metadata built for them.
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buffer;
    ~Entrada() {
        if (meta) meta->release();
    }
};

// Turns the connection's character set name into the numeric id the metadata builder takes; a name
// other than these two gives 0.
unsigned idConjunto(const QString& charset) {
    if (charset == QLatin1String(charset::Utf8)) return 4;
    if (charset == QLatin1String(charset::Win1252)) return 53;
    return 0;
}

// Each parameter is declared as a nullable varying text of exactly its byte length, at least 1: an
// empty text still gets a declared length of 1 and a prefix of 0. The buffer is zeroed, then each
// field gets its length prefix, its bytes and a null flag of 0.
void montarEntrada(ThrowStatusWrapper* st, Connection& connection, const QStringList& params, Entrada& e) {
    if (params.isEmpty()) return;
    std::vector<QByteArray> bytes;
    for (const QString& p : params) bytes.push_back(connection.encode(p));
    IMetadataBuilder* b = fb::master()->getMetadataBuilder(st, static_cast<unsigned>(params.size()));
    struct Guard {
        IMetadataBuilder* b;
        ~Guard() { b->release(); }
    } g{b};
    const unsigned cs = idConjunto(connection.charsetInUse());
    for (unsigned i = 0; i < bytes.size(); ++i) {
        b->setType(st, i, SQL_VARYING + 1);
        b->setLength(st, i, static_cast<unsigned>(std::max<qsizetype>(1, bytes[i].size())));
        b->setCharSet(st, i, cs);
    }
    e.meta = b->getMetadata(st);
    e.buffer.assign(e.meta->getMessageLength(st), 0);
    for (unsigned i = 0; i < bytes.size(); ++i) {
        unsigned char* campo = e.buffer.data() + e.meta->getOffset(st, i);
        const auto tamanho = static_cast<std::uint16_t>(bytes[i].size());
        std::memcpy(campo, &tamanho, sizeof tamanho);
        std::memcpy(campo + sizeof tamanho, bytes[i].constData(), static_cast<std::size_t>(bytes[i].size()));
        const std::int16_t naoNulo = 0;
        std::memcpy(e.buffer.data() + e.meta->getNullOffset(st, i), &naoNulo, sizeof naoNulo);
    }
}

}  // namespace

bool Dataset::fetch(ThrowStatusWrapper* st, Connection& connection, IStatement* stmt, ITransaction* tr,
                    const QStringList& params) {
    Entrada entrada;
    montarEntrada(st, connection, params, entrada);
    IMessageMetadata* meta = stmt->getOutputMetadata(st);
    struct MetaGuard {
        IMessageMetadata* m;
        ~MetaGuard() { m->release(); }
    } mg{meta};

    // Column aliases are uppercased so lookups ignore case (fieldIndex uppercases too). When two
    // columns share an alias, names_ keeps both, but index_ maps the name to the first one.
    const unsigned count = meta->getCount(st);
    std::vector<Column> cols(count);
    for (unsigned i = 0; i < count; ++i) {
        const char* alias8 = meta->getAlias(st, i);
        const QString alias = connection.decode(alias8, static_cast<qsizetype>(std::strlen(alias8))).toUpper();
        names_ << alias;
        if (!index_.contains(alias)) index_.insert(alias, static_cast<int>(i));
        // The low bit of the type only marks the column nullable. Clearing it lets decode's switch
        // match the base type; NULL is read from the null flag instead.
        cols[i].type = meta->getType(st, i) & ~1u;
        cols[i].scale = meta->getScale(st, i);
        cols[i].offset = meta->getOffset(st, i);
        cols[i].nullOffset = meta->getNullOffset(st, i);
        cols[i].length = meta->getLength(st, i);
    }
    // Without a cursor the statement runs once; output is taken only when it declares columns.
    // Returning false makes read release it.
    if (stmt->getType(st) != isc_info_sql_stmt_select &&
        stmt->getType(st) != isc_info_sql_stmt_select_for_upd) {
        // A statement without a cursor (EXECUTE PROCEDURE, DML RETURNING) gives one row.
        std::vector<unsigned char> buf(meta->getMessageLength(st));
        stmt->execute(st, tr, entrada.meta, entrada.meta ? entrada.buffer.data() : nullptr, count ? meta : nullptr,
                      count ? buf.data() : nullptr);
        if (count) {
            std::vector<Value> row;
            for (const Column& c : cols) row.push_back(decode(c, buf.data(), connection));
            rows_.push_back(std::move(row));
        }
        return false;
    }
    IResultSet* rs = stmt->openCursor(st, tr, entrada.meta, entrada.meta ? entrada.buffer.data() : nullptr, meta, 0);
    struct RsGuard {
        IResultSet* r;
        ~RsGuard() {
            if (r) r->release();
        }
    } rg{rs};
    std::vector<unsigned char> buf(meta->getMessageLength(st));
    std::vector<bool> hashed(count);
    // hashExcept_ is matched against the uppercased aliases with a case-sensitive compare, so
    // excluded names must be given in upper case.
    for (unsigned i = 0; i < count; ++i) hashed[i] = !hashExcept_.contains(names_[static_cast<int>(i)]);
    // The loop ends on any result other than RESULT_OK, the end of the data included. rowHashes_
    // grows in step with rows_, so hasRowHashes holds after a hashed open.
    while (rs->fetchNext(st, buf.data()) == IStatus::RESULT_OK) {
        std::vector<Value> row;
        row.reserve(count);
        for (const Column& c : cols) row.push_back(decode(c, buf.data(), connection));
        rows_.push_back(std::move(row));
        if (hashRows_) rowHashes_.push_back(hashRow(cols, hashed, buf.data()));
    }
    rs->close(st);
    rg.r = nullptr;  // a successful close releases the result set
    return true;
}

// Rows and names stay in memory until the next open; only the flags change, so every reader fails
// through requireOpen.
void Dataset::close() {
    open_ = false;
    cursor_ = 0;
    bof_ = eof_ = true;
}

// A null transaction never expires; otherwise the result is readable only in the generation it was
// opened in.
bool Dataset::isOpen() const {
    return open_ && (!transaction_ || transaction_->generation() == generation_);
}

// lost_ picks the exception: a read after a lost connection throws ConnectionLostError, and any
// other closed read throws DatasetError.
void Dataset::requireOpen() const {
    if (isOpen()) return;
    if (lost_) throw ConnectionLostError("A conexão com o banco de dados foi perdida.");
    throw DatasetError("Operação não permitida: a consulta não está aberta.");
}

int Dataset::recordCount() const {
    requireOpen();
    return static_cast<int>(rows_.size());
}

bool Dataset::eof() const {
    requireOpen();
    return eof_;
}

bool Dataset::bof() const {
    requireOpen();
    return bof_;
}

// bof is true even with rows; eof is true only for an empty result.
void Dataset::first() {
    requireOpen();
    cursor_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

// eof is set on the last row too, so a loop of "while not eof, next" run after last ends at once.
// bof is true only when the result is empty.
void Dataset::last() {
    requireOpen();
    cursor_ = rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

// At the last row the cursor stays put and only eof turns true: with 3 rows and the cursor on 2,
// next leaves it on 2 with eof set.
void Dataset::next() {
    requireOpen();
    if (cursor_ + 1 < static_cast<int>(rows_.size())) {
        ++cursor_;
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void Dataset::prior() {
    requireOpen();
    if (cursor_ > 0) {
        --cursor_;
        bof_ = false;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

int Dataset::recNo() const {
    requireOpen();
    return cursor_;
}

// With 3 rows, setRecNo(7) lands on 2 and setRecNo(-1) on 0; both flags clear. On an empty result
// nothing changes.
void Dataset::setRecNo(int row) {
    requireOpen();
    if (rows_.empty()) return;
    cursor_ = std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
    bof_ = eof_ = false;
}

int Dataset::fieldIndex(const QString& name) const { return index_.value(name.toUpper(), -1); }

// An unknown name throws even when the result is empty. An empty result returns one shared static
// NULL; otherwise the cursor is always within the rows.
const Value& Dataset::fieldByName(const QString& name) const {
    requireOpen();
    const int i = fieldIndex(name);
    if (i < 0) throw DatasetError(QStringLiteral("Campo '%1' não encontrado.").arg(name).toStdString());
    static const Value null;
    if (rows_.empty()) return null;
    return rows_[static_cast<size_t>(cursor_)][static_cast<size_t>(i)];
}

// Reads by absolute position, ignoring the cursor; at() throws std::out_of_range for a row or
// column outside the result.
const Value& Dataset::value(int row, int column) const {
    requireOpen();
    return rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

// With no transaction the result never expires; open on it closes it and throws. Row widths are
// not checked against the names.
Dataset Dataset::fromRows(const QStringList& names, std::vector<std::vector<Value>> rows) {
    Dataset d(nullptr, QString());
    d.names_ = names;
    for (int i = 0; i < names.size(); ++i)
        if (!d.index_.contains(names[i].toUpper())) d.index_.insert(names[i].toUpper(), i);
    d.rows_ = std::move(rows);
    d.open_ = true;
    d.first();
    return d;
}

}  // namespace trp::db
