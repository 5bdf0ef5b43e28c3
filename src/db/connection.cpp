/*
 * Manages one Firebird attachment through the OO API: it builds the DPB, attaches or creates the
 * database, chooses the connection character set, and runs SQL on a Transaction's handle. After a
 * lost connection, attach rethrows the stored error until reattachInterval_ has passed. In AUTO
 * mode, the first attachment asks the database for its default character set and reattaches once
 * if that differs. detach and dropDatabase first roll back every registered transaction and
 * release the cached statements. An attachment that fails to detach is released locally instead.
 */
#include "db/connection.h"

#include "db/dataset.h"
#include "db/fb_api.h"
#include "db/transaction.h"

#include <algorithm>

using namespace Firebird;

namespace trp::db {

// Destruction detaches, so registered transactions are rolled back before the attachment goes.
Connection::~Connection() { detach(); }

namespace {
std::vector<unsigned char> buildDpb(const ConnectionParams& p, const QString& lcCtype, bool create, int pageSize,
                                    const QString& defaultCharset) {
    return fb::call([&](ThrowStatusWrapper* st) {
        IXpbBuilder* dpb = fb::util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
        // Disposes the builder on every exit, including when an insert throws.
        struct Dispose {
            IXpbBuilder* b;
            ~Dispose() { b->dispose(); }
        } d{dpb};
        dpb->insertString(st, isc_dpb_user_name, p.user.toUtf8().constData());
        dpb->insertString(st, isc_dpb_password, p.password.toUtf8().constData());
        dpb->insertString(st, isc_dpb_lc_ctype, lcCtype.toUtf8().constData());
        // A zero or negative timeout is left out, keeping the client's default.
        if (p.connectTimeoutSeconds > 0) dpb->insertInt(st, isc_dpb_connect_timeout, p.connectTimeoutSeconds);
        if (create) {
            dpb->insertInt(st, isc_dpb_page_size, pageSize);
            dpb->insertString(st, isc_dpb_set_db_charset, defaultCharset.toUtf8().constData());
            // Dialect 3 is set only when creating; an attach keeps the dialect the database
            // already has.
            dpb->insertInt(st, isc_dpb_sql_dialect, 3);
        }
        const unsigned char* buf = dpb->getBuffer(st);
        // The bytes are copied out while the builder still exists, because the buffer belongs to
        // it.
        return std::vector<unsigned char>(buf, buf + dpb->getBufferLength(st));
    });
}
}  // namespace

IAttachment* Connection::openAttachment(const QString& lcCtype, bool create, int pageSize,
                                       const QString& defaultCharset) {
    const auto dpb = buildDpb(params_, lcCtype, create, pageSize, defaultCharset);
    return fb::call([&](ThrowStatusWrapper* st) {
        IProvider* prov = fb::master()->getDispatcher();
        // Releases the dispatcher reference whether the attach or create succeeds or throws.
        struct Release {
            IProvider* p;
            ~Release() { p->release(); }
        } r{prov};
        const QByteArray name = params_.database.toUtf8();
        const auto length = static_cast<unsigned>(dpb.size());
        return create ? prov->createDatabase(st, name.constData(), length, dpb.data())
                      : prov->attachDatabase(st, name.constData(), length, dpb.data());
    });
}

bool Connection::autoCharset() const {
    // The comparison ignores case and surrounding blanks.
    return params_.charset.trimmed().compare(QLatin1String(charset::Auto), Qt::CaseInsensitive) == 0;
}

void Connection::use(IAttachment* attachment, const QString& lcCtype) {
    attachment_ = attachment;
    charsetInUse_ = lcCtype;
    encoding_ = encodingOfCharset(lcCtype);
}

void Connection::attach() {
    if (attachment_) return;
    // Inside the back-off window, the previous failure is thrown again without contacting the
    // server.
    if (lastAttachError_ && clock_() < retryAfter_) throw *lastAttachError_;
    try {
        // Before detection, an AUTO attach uses UTF8; once detection has run, later attaches go
        // straight to the detected set.
        const QString lcCtype = autoCharset() ? detectedCharset_.value_or(QLatin1String(charset::Utf8)) : params_.charset;
        use(openAttachment(lcCtype, false, 0, {}), lcCtype);
        lastAttachError_.reset();
        // Only the first AUTO attachment runs the query; detectedCharset_ keeps the answer for the
        // rest of the object's life.
        if (autoCharset() && !detectedCharset_) followDatabaseCharset();
    } catch (const DbError& e) {
        // Only lost-connection errors arm the back-off.
        if (e.connectionLost()) {
            lastAttachError_ = e;
            retryAfter_ = clock_() + reattachInterval_;
        }
        throw;
    }
}

void Connection::followDatabaseCharset() {
    QString padrao;
    try {
        Transaction tr(*this, TransactionKind::ReadCommittedNoWait);
        Dataset d(&tr, QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE"));
        d.open();
        // The system column is blank-padded, hence the trim; an empty result set counts as no
        // default.
        padrao = d.isEmpty() ? QString() : d.value(0, 0).asString().trimmed().toUpper();
        tr.commit();
    } catch (const DbError&) {
        detach();  // the next attach asks again
        throw;
    }
    // NONE (or no default at all): the suite's programs wrote Windows-1252 bytes.
    const bool semCharset = padrao.isEmpty() || padrao == QLatin1String("NONE");
    detectedCharset_ = QLatin1String(semCharset ? charset::Win1252 : charset::Utf8);
    // Example: a NONE database first attached as UTF8 gets WIN1252 here and is reopened with it. A
    // UTF8 database keeps its first attachment.
    if (*detectedCharset_ == charsetInUse_) return;
    detach();
    use(openAttachment(*detectedCharset_, false, 0, {}), *detectedCharset_);
}

void Connection::createDatabase(int pageSize, const QString& defaultCharset) {
    // Any current attachment is closed first, with its transactions rolled back.
    if (attachment_) detach();
    // The database is new: AUTO has nothing to ask yet, UTF8 talks to any default.
    const QString lcCtype = autoCharset() ? QLatin1String(charset::Utf8) : params_.charset;
    use(openAttachment(lcCtype, true, pageSize, defaultCharset), lcCtype);
}

void Connection::rollbackAll() {
    // A failed rollback makes that transaction forget its handle, and the loop goes on to the
    // others.
    for (Transaction* t : transactions_) {
        try {
            t->rollback();
        } catch (const DbError&) {
            t->forget();
        }
    }
}

void Connection::dropDatabase() {
    if (!attachment_) return;
    rollbackAll();
    // This is the same clearing as in detach, done before the drop. If the drop throws,
    // attachment_ is kept.
    statements_.releaseAll();
    fb::call([&](ThrowStatusWrapper* st) { attachment_->dropDatabase(st); });
    attachment_ = nullptr;  // a successful drop releases the interface
}

void Connection::detach() {
    if (!attachment_) return;
    rollbackAll();
    statements_.releaseAll();
    try {
        // The pointer is cleared only after a successful detach; a failure falls back to local
        // release.
        fb::call([&](ThrowStatusWrapper* st) { attachment_->detach(st); });
        attachment_ = nullptr;
    } catch (const DbError&) {
        dropLostAttachment();
    }
}

void Connection::dropLostAttachment() {
    // Only local references go here: statements are abandoned, every transaction forgets its
    // handle, and the interface is released.
    statements_.abandon();
    for (Transaction* t : transactions_) t->forget();
    if (attachment_) attachment_->release();
    attachment_ = nullptr;
}

std::uint64_t Connection::execute(Transaction& tr, const QString& sql) {
    // Starts the transaction on demand, so the first statement run through a Transaction begins
    // it.
    ITransaction* t = tr.ensureStarted();
    const QByteArray text = encode(sql);
    // Prepared rather than executed at once, so the server tells the rows it changed.
    return fb::call([&](ThrowStatusWrapper* st) {
        IStatement* stmt = attachment_->prepare(st, t, static_cast<unsigned>(text.size()), text.constData(),
                                                SQL_DIALECT_V6, 0);
        // The statement is released on every exit, including when execute throws.
        struct StmtGuard {
            IStatement* s;
            ~StmtGuard() { s->release(); }
        } sg{stmt};
        stmt->execute(st, t, nullptr, nullptr, nullptr, nullptr);
        // Example: an UPDATE that changes 3 rows returns 3.
        return static_cast<std::uint64_t>(stmt->getAffectedRecords(st));
    });
}

void Connection::executeImmediate(Transaction& tr, const QString& sql) {
    ITransaction* t = tr.ensureStarted();
    // No statement object is prepared here, so no row count is available.
    const QByteArray text = encode(sql);
    fb::call([&](ThrowStatusWrapper* st) {
        attachment_->execute(st, t, static_cast<unsigned>(text.size()), text.constData(), SQL_DIALECT_V6, nullptr,
                             nullptr, nullptr, nullptr);
    });
}

long long Connection::attachmentId() {
    // With no attachment the id is 0.
    if (!attachment_) return 0;
    return fb::call([&](ThrowStatusWrapper* st) {
        const unsigned char items[] = {isc_info_attachment_id, isc_info_end};
        unsigned char buf[64] = {};
        attachment_->getInfo(st, sizeof items, items, sizeof buf, buf);
        // The reply is the item byte, a 2-byte little-endian length, then the value. Any other
        // first byte gives 0.
        if (buf[0] != isc_info_attachment_id) return 0LL;
        const int len = static_cast<int>(isc_portable_integer(buf + 1, 2));
        return static_cast<long long>(isc_portable_integer(buf + 3, static_cast<short>(len)));
    });
}

void Connection::registerTransaction(Transaction* t) { transactions_.push_back(t); }

void Connection::unregisterTransaction(Transaction* t) {
    // Erase-remove takes out every occurrence of t; a pointer that was never registered changes
    // nothing.
    transactions_.erase(std::remove(transactions_.begin(), transactions_.end(), t), transactions_.end());
}

}  // namespace trp::db
