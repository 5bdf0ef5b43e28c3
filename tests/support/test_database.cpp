/*
 * Tests are pointed at a server named by environment variables, with defaults. serverParams builds
 * a "host:folder/file" path, and TestDatabase creates a per-process database with the schema and
 * drops it on destruction. Its exec and scalar attach on demand and each run in a transaction of
 * their own that they commit.
 */
#include "test_database.h"

#include "services/tmd.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "db/dataset.h"
#include "db/transaction.h"
#include "scenario/schema.h"

#include <QCoreApplication>
#include <unistd.h>

namespace trp::test {

// Events are processed in slices of at most 20 ms, so timers can run meanwhile; the result is
// false if ms runs out first.
bool AguardarReconexao(TMD& md, int ms) {
    QElapsedTimer t;
    t.start();
    while (!md.Conectado() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return md.Conectado();
}


namespace {
QString env(const char* name, const char* fallback) {
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString::fromLatin1(fallback) : QString::fromLocal8Bit(v);
}
}  // namespace

db::ConnectionParams serverParams(const QString& fileName) {
    db::ConnectionParams p;
    p.database = env("TRP_TEST_HOST", "127.0.0.1") + QLatin1Char(':') + env("TRP_TEST_DBDIR", "/var/tmp/trp-tests") +
                 QLatin1Char('/') + fileName;
    p.password = env("TRP_TEST_PASSWORD", "lanternox");
    return p;
}

EnderecoServidor enderecoDoServidor() {
    const QString servidor = env("TRP_TEST_HOST", "127.0.0.1");
    EnderecoServidor e;
    // TRP_TEST_HOST may be "host/port": the host comes before the slash, and a non-empty part
    // after it sets the port; otherwise e.porta keeps its default.
    e.host = servidor.section(QLatin1Char('/'), 0, 0).toStdString();
    const QString porta = servidor.section(QLatin1Char('/'), 1, 1);
    if (!porta.isEmpty()) e.porta = static_cast<uint16_t>(porta.toUInt());
    return e;
}

// The process id keeps parallel runs apart: name "pedidos" in pid 42 gives "pedidos-42.fdb".
TestDatabase::TestDatabase(const QString& name, const tools::SchemaOptions& options)
    : params_(serverParams(QStringLiteral("%1-%2.fdb").arg(name).arg(::getpid()))),
      admin_(std::make_unique<db::Connection>()) {
    admin_->setParams(params_);
    // When no earlier file exists, attach throws; that error is ignored so creation goes ahead.
    try {
        admin_->attach();
        admin_->dropDatabase();  // a leftover of a crashed run
    } catch (const db::DbError&) {
    }
    tools::createDatabaseWithSchema(*admin_, options);
}

TestDatabase::~TestDatabase() {
    try {
        if (!admin_->isAttached()) admin_->attach();
        admin_->dropDatabase();
    } catch (const db::DbError&) {
        // Another attachment still open: the file is left for the next run to replace.
    }
}

void TestDatabase::exec(const QString& sql) { exec({sql}); }

// All statements share one transaction, and it is committed only after the last one has run.
void TestDatabase::exec(std::initializer_list<QString> statements) {
    if (!admin_->isAttached()) admin_->attach();
    db::Transaction tr(*admin_, db::TransactionKind::ServerDefault);
    for (const QString& s : statements) admin_->execute(tr, s);
    tr.commit();
}

void TestDatabase::apagarPedidos() {
    exec({QStringLiteral("DELETE FROM TRP"), QStringLiteral("DELETE FROM VENDAITEM"),
          QStringLiteral("DELETE FROM VENDADELIVERY"), QStringLiteral("DELETE FROM VENDAMANUAL"),
          QStringLiteral("DELETE FROM VENDAPAGER"), QStringLiteral("DELETE FROM VENDA"),
          QStringLiteral("DELETE FROM PREVENDAITEM"), QStringLiteral("DELETE FROM PREVENDA"),
          QStringLiteral("DELETE FROM SENHA")});
}

QString TestDatabase::scalar(const QString& sql) {
    if (!admin_->isAttached()) admin_->attach();
    db::Transaction tr(*admin_, db::TransactionKind::ReadCommittedNoWait);
    db::Dataset d(&tr, sql);
    d.open();
    // When there is no row the result is an empty string; otherwise it is the first column of the
    // first row.
    const QString v = d.isEmpty() ? QString() : d.value(0, 0).asString();
    tr.commit();
    return v;
}

}  // namespace trp::test
