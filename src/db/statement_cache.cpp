/*
 * Keeps prepared statements in a list ordered by last use, plus a hash from text to list position,
 * so a hit is found and moved to the front at once and the tail is the one to evict. prepare fills
 * it, release and releaseAll free statements through the client, and abandon only drops the
 * pointers.
 */
#include "db/statement_cache.h"

#include "db/fb_api.h"

using namespace Firebird;

namespace trp::db {

IStatement* StatementCache::prepare(ThrowStatusWrapper* st, IAttachment* attachment, ITransaction* tr,
                                    const QByteArray& text) {
    if (const auto it = byText_.find(text); it != byText_.end()) {
        // splice moves the node without invalidating the iterator stored in byText_.
        order_.splice(order_.begin(), order_, it.value());
        return order_.front().statement;
    }
    IStatement* statement = attachment->prepare(st, tr, static_cast<unsigned>(text.size()), text.constData(),
                                                SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    order_.push_front({text, statement});
    byText_.insert(text, order_.begin());
    // With capacity 32, preparing a 33rd distinct text releases the one used longest ago.
    while (order_.size() > capacity_) {
        Entry& oldest = order_.back();
        byText_.remove(oldest.text);
        oldest.statement->release();
        order_.pop_back();
    }
    return statement;
}

void StatementCache::release(const QByteArray& text) {
    const auto it = byText_.find(text);
    if (it == byText_.end()) return;
    it.value()->statement->release();
    order_.erase(it.value());
    byText_.erase(it);
}

void StatementCache::releaseAll() {
    for (Entry& e : order_) e.statement->release();
    order_.clear();
    byText_.clear();
}

void StatementCache::abandon() {
    order_.clear();
    byText_.clear();
}

}  // namespace trp::db
