#include "banco_quenzo.h"

#include "scenario/schema.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace trp::test {

BancoQuenzo::BancoQuenzo(const QString& nome) {
    const db::ConnectionParams base = serverParams(QString());
    servidor_ = base.database.section(QLatin1Char(':'), 0, 0);
    pasta_ = base.database.section(QLatin1Char(':'), 1) + QStringLiteral("%1-%2").arg(nome).arg(::getpid());
    QDir().mkpath(pasta_);
    // The server's own user creates the file in it.
    ::chmod(QFile::encodeName(pasta_).constData(), 0777);
    db::ConnectionParams p = base;
    p.database = servidor_ + QLatin1Char(':') + pasta_ + QStringLiteral("/Quenzo.fdb");
    admin_.setParams(p);
    tools::createDatabaseWithSchema(admin_);
}

BancoQuenzo::~BancoQuenzo() {
    try {
        admin_.dropDatabase();
    } catch (...) {
        // A test that failed half-way may leave it attached elsewhere: the folder goes anyway.
    }
    QDir(pasta_).removeRecursively();
}

QByteArray BancoQuenzo::quenzoIni(const QByteArray& outras) const {
    return "[Configuracoes]\r\nLojaPadrao=1\r\nServidor=" + servidor_.toLocal8Bit() + "\r\nPathDB=" +
           pasta_.toLocal8Bit() + "\r\n" + outras;
}

}  // namespace trp::test
