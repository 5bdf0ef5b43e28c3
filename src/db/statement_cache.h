#pragma once
// The select statements an attachment ran lately, kept prepared. A screen's refresh
// sends the same few texts every second or two; preparing one costs the server a
// compile (for a refresh's counts, twice or three times its run) and the network a
// round trip. Used only on the thread that calls the client for the attachment.

#include <QByteArray>
#include <QHash>
#include <cstddef>
#include <list>

namespace Firebird {
class IAttachment;
class IStatement;
class ITransaction;
class ThrowStatusWrapper;
}  // namespace Firebird

namespace trp::db {

class StatementCache {
public:
    explicit StatementCache(std::size_t capacity = 32) : capacity_(capacity) {}
    ~StatementCache() { abandon(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement of a text, prepared on the attachment when it is not kept yet;
    // the cache owns it. The least recently used one is released when full.
    Firebird::IStatement* prepare(Firebird::ThrowStatusWrapper* st, Firebird::IAttachment* attachment,
                                  Firebird::ITransaction* tr, const QByteArray& text);
    // Takes a statement out and releases it: one that failed, or is not worth keeping.
    void release(const QByteArray& text);
    // Releases every statement, on a live attachment about to end.
    void releaseAll();
    // Forgets every statement without a word to the client: its attachment is lost,
    // and releasing a statement of an attachment the server killed can wait forever.
    void abandon();
    std::size_t size() const { return order_.size(); }

private:
    struct Entry {
        QByteArray text;
        Firebird::IStatement* statement;
    };
    std::size_t capacity_;
    std::list<Entry> order_;  // most recently used first
    QHash<QByteArray, std::list<Entry>::iterator> byText_;
};

}  // namespace trp::db
