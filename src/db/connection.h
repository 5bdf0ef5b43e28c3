#pragma once
// One attachment to a Firebird database, through the server ("host:path") or the
// embedded engine (a path without host).

#include "db/db_error.h"
#include "db/statement_cache.h"
#include "db/text_encoding.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace Firebird {
class IAttachment;
}  // namespace Firebird

namespace trp::db {

class Transaction;

struct ConnectionParams {
    QString database;  // "host:path" or a local path for the embedded engine
    QString user = QStringLiteral("SYSDBA");
    QString password;
    // The connection character set: UTF8, WIN1252, or AUTO (db/text_encoding.h).
    QString charset = QLatin1String(charset::Utf8);
    int connectTimeoutSeconds = 10;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const ConnectionParams& params() const { return params_; }
    void setParams(const ConnectionParams& p) {
        params_ = p;
        detectedCharset_.reset();
    }

    // Attaches with the current parameters. Throws DbError. With the charset AUTO the
    // first attach asks the database for its default character set and, when it is
    // NONE, attaches again in WIN1252; later attaches reuse the answer. After an attach that
    // failed for want of the server (network down, server stopped), the next tries
    // within the reattach interval fail at once with the same error: a screen that
    // reads every second or two would otherwise freeze for the connect timeout on
    // every tick while the server is away.
    void attach();
    void setReattachInterval(std::chrono::milliseconds interval) { reattachInterval_ = interval; }
    // The clock the reattach interval is measured with (tests set their own).
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Attaches to the given database now, whatever failed before.
    void attach(const ConnectionParams& p) {
        setParams(p);
        lastAttachError_.reset();
        attach();
    }
    // Rolls back every active transaction and detaches; never throws.
    void detach();
    bool isAttached() const { return attachment_ != nullptr; }

    // After a lost-connection error: releases the attachment and forgets the
    // transactions without talking to the server, so the next attach starts clean.
    void dropLostAttachment();

    // Creates a new database file with the current parameters and stays attached.
    // defaultCharset is the database's default character set (NONE as older
    // installations of the suite have it, UTF8 otherwise).
    void createDatabase(int pageSize = 8192, const QString& defaultCharset = QLatin1String(charset::Utf8));
    // Drops the attached database (tests and tools).
    void dropDatabase();

    // Runs a statement that returns no rows in the given transaction (started if
    // needed); the number of rows it inserted, updated or deleted. Throws DbError.
    std::uint64_t execute(Transaction& tr, const QString& sql);
    // The same in one round trip (prepared and run together, never kept), without the
    // count: for the statements of a write, a block among them.
    void executeImmediate(Transaction& tr, const QString& sql);
    // The attachment's server-side id (MON$ATTACHMENT_ID).
    long long attachmentId();

    Firebird::IAttachment* attachment() const { return attachment_; }
    // The select statements kept prepared on this attachment.
    StatementCache& statements() { return statements_; }

    // The character set of the attachment (UTF8 or WIN1252 after AUTO) and the bytes
    // of its texts: every SQL text sent and every text read goes through these two.
    const QString& charsetInUse() const { return charsetInUse_; }
    QByteArray encode(const QString& text) const { return encodeText(encoding_, text); }
    QString decode(const char* bytes, qsizetype length) const { return decodeText(encoding_, bytes, length); }


private:
    friend class Transaction;
    Firebird::IAttachment* openAttachment(const QString& lcCtype, bool create, int pageSize,
                                          const QString& defaultCharset);
    void use(Firebird::IAttachment* attachment, const QString& lcCtype);
    bool autoCharset() const;
    // AUTO: the database's default character set chooses the attachment's.
    void followDatabaseCharset();
    void rollbackAll();  // every active transaction; one that cannot is forgotten
    void registerTransaction(Transaction* t);
    void unregisterTransaction(Transaction* t);

    ConnectionParams params_;
    Firebird::IAttachment* attachment_ = nullptr;
    StatementCache statements_;
    std::vector<Transaction*> transactions_;
    std::chrono::milliseconds reattachInterval_{10000};
    std::optional<DbError> lastAttachError_;
    std::optional<QString> detectedCharset_;
    QString charsetInUse_ = QLatin1String(charset::Utf8);
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::chrono::steady_clock::time_point retryAfter_{};
    Clock clock_ = [] { return std::chrono::steady_clock::now(); };
};

}  // namespace trp::db
