/*
 * Wraps one client transaction handle of a Connection. It registers with the connection when
 * built, starts on demand with parameters chosen by its kind, and each commit, rollback or forget
 * clears the handle and bumps the generation. Destruction rolls back an active transaction,
 * falling back to a release without the server when that throws.
 */
#include "db/transaction.h"

#include "db/connection.h"
#include "db/fb_api.h"

using namespace Firebird;

namespace trp::db {

Transaction::Transaction(Connection& connection, TransactionKind kind)
    : connection_(connection), kind_(kind) {
    connection_.registerTransaction(this);
}

Transaction::~Transaction() {
    if (handle_) {
        try {
            rollback();
        } catch (const DbError&) {
            forget();
        }
    }
    connection_.unregisterTransaction(this);
}

void Transaction::start() {
    if (handle_) throw DbError({}, QStringLiteral("A transação já está ativa."));
    // Starting attaches the connection first when needed, so no separate attach is required.
    if (!connection_.isAttached()) connection_.attach();
    static const unsigned char readCommitted[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                                  isc_tpb_rec_version, isc_tpb_nowait};
    static const unsigned char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                             isc_tpb_rec_version, isc_tpb_nowait};
    // ServerDefault keeps a null block of length 0, which leaves the server's defaults.
    const unsigned char* tpb = nullptr;
    unsigned length = 0;
    if (kind_ == TransactionKind::ReadCommittedNoWait) {
        tpb = readCommitted;
        length = sizeof readCommitted;
    } else if (kind_ == TransactionKind::ReadOnlyReadCommitted) {
        tpb = readOnly;
        length = sizeof readOnly;
    }
    handle_ = fb::call([&](ThrowStatusWrapper* st) { return connection_.attachment()->startTransaction(st, length, tpb); });
}

ITransaction* Transaction::ensureStarted() {
    if (!handle_) start();
    return handle_;
}

void Transaction::commit() {
    if (!handle_) return;
    fb::call([&](ThrowStatusWrapper* st) { handle_->commit(st); });
    // When commit throws, the handle and generation stay as they were, so the transaction still
    // reads as active.
    handle_ = nullptr;  // a successful commit releases the interface
    ++generation_;
}

void Transaction::rollback() {
    if (!handle_) return;
    fb::call([&](ThrowStatusWrapper* st) { handle_->rollback(st); });
    handle_ = nullptr;
    ++generation_;
}

void Transaction::forget() {
    if (handle_) handle_->release();
    handle_ = nullptr;
    ++generation_;
}

}  // namespace trp::db
