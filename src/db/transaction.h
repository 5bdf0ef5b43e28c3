#pragma once
// A transaction of a connection, started implicitly by the first statement in it.

#include <QString>
#include <cstdint>

namespace Firebird {
class ITransaction;
}

namespace trp::db {

class Connection;

enum class TransactionKind {
    // read_committed, rec_version, nowait: sees what others commit at each statement
    // and fails at once on a row held by another transaction.
    ReadCommittedNoWait,
    // No parameters: the server's defaults (snapshot, wait).
    ServerDefault,
    // read, read_committed, rec_version: sees what others commit at each statement and,
    // being read-only, holds back no garbage collection however long it runs.
    ReadOnlyReadCommitted,
};

class Transaction {
public:
    Transaction(Connection& connection, TransactionKind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Connection& connection() const { return connection_; }
    TransactionKind kind() const { return kind_; }
    bool isActive() const { return handle_ != nullptr; }

    // Starts it (throws DbError when already active or on a server error).
    void start();
    // Commit and rollback when active; nothing otherwise. Throw DbError.
    void commit();
    void rollback();

    // The running transaction, started when it is not active.
    Firebird::ITransaction* ensureStarted();

    // Grows each time the transaction ends: queries opened in an earlier run of it
    // are closed.
    std::uint64_t generation() const { return generation_; }

private:
    friend class Connection;
    void forget();  // the attachment is gone: release without talking to the server

    Connection& connection_;
    TransactionKind kind_;
    Firebird::ITransaction* handle_ = nullptr;
    std::uint64_t generation_ = 0;
};

}  // namespace trp::db
