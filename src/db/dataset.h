#pragma once
// A query whose whole result is fetched into memory: exact row count, a cursor,
// typed NULL-aware fields.

#include "db/value.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace Firebird {
class IStatement;
class ITransaction;
class ThrowStatusWrapper;
}  // namespace Firebird

namespace trp::db {

class Connection;
class Transaction;

class Dataset {
public:
    Dataset(Transaction* transaction, const QString& sql);

    const QString& sql() const { return sql_; }
    void setSql(const QString& sql) { sql_ = sql; }
    Transaction* transaction() const { return transaction_; }
    // Runs the next open in another transaction.
    void setTransaction(Transaction* transaction) { transaction_ = transaction; }
    // The result stays readable after its transaction ends (a read in a transaction of
    // its own); it cannot be opened again.
    void keepAfterTransaction() { transaction_ = nullptr; }

    // Runs the statement in its transaction (started if needed) and fetches every
    // row; the cursor is on the first row. Throws DbError.
    void open();
    void close();
    // Open, and its transaction has not ended since it was opened.
    bool isOpen() const;
    // The last open failed because the connection was lost.
    bool connectionLost() const { return lost_; }
    void markConnectionLost() { lost_ = true; }

    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    bool eof() const;
    bool bof() const;
    void first();
    void last();
    void next();
    void prior();
    // 0-based position of the cursor; moving there clamps to the rows.
    int recNo() const;
    void setRecNo(int row);

    const QStringList& fieldNames() const { return names_; }
    int fieldIndex(const QString& name) const;  // -1 when absent
    // The current row's value; an empty open result reads as NULL.
    const Value& fieldByName(const QString& name) const;
    const Value& value(int row, int column) const;

    // Asks the next open for a hash of each row as it arrives, the named columns left
    // out (a clock read with the rows): a screen that compares a tick's rows with the
    // last tick's compares these, with no pass of its own over the values.
    void setRowHashes(const QStringList& exceptColumns) {
        hashRows_ = true;
        hashExcept_ = exceptColumns;
    }
    bool hasRowHashes() const { return hashRows_ && rowHashes_.size() == rows_.size(); }
    std::size_t rowHash(int row) const { return rowHashes_[static_cast<std::size_t>(row)]; }

    // A dataset made of given rows (tests and in-memory lists).
    static Dataset fromRows(const QStringList& names, std::vector<std::vector<Value>> rows);

private:
    void requireOpen() const;
    void read(Connection& connection, Firebird::ITransaction* tr, const QByteArray& text, const QStringList& params);
    // Runs a prepared statement with its parameters (texts) and takes its rows; whether
    // it is a select (worth keeping).
    bool fetch(Firebird::ThrowStatusWrapper* st, Connection& connection, Firebird::IStatement* stmt,
               Firebird::ITransaction* tr, const QStringList& params);

    Transaction* transaction_;
    QString sql_;
    QStringList names_;
    QHash<QString, int> index_;
    std::vector<std::vector<Value>> rows_;
    bool hashRows_ = false;
    QStringList hashExcept_;
    std::vector<std::size_t> rowHashes_;
    int cursor_ = 0;
    bool open_ = false;
    bool bof_ = true;
    bool eof_ = true;
    bool lost_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace trp::db
