#pragma once
// A store's database as "Quenzo.Ini" names it, on the test server: a folder of its own
// under TRP_TEST_DBDIR holding "Quenzo.fdb" with the suite's tables, for tests that
// start the terminal (or its start-up) through its local files.

#include "db/connection.h"

#include <QByteArray>
#include <QString>

namespace trp::test {

class BancoQuenzo {
public:
    // Creates "<TRP_TEST_DBDIR>/<nome>-<pid>/Quenzo.fdb".
    explicit BancoQuenzo(const QString& nome);
    ~BancoQuenzo();  // drops the database and its folder
    BancoQuenzo(const BancoQuenzo&) = delete;
    BancoQuenzo& operator=(const BancoQuenzo&) = delete;

    QString servidor() const { return servidor_; }
    QString pasta() const { return pasta_; }
    // A connection of the test's own to it.
    db::Connection& admin() { return admin_; }
    // The lines of "Quenzo.Ini" that point at it ([Configuracoes] included), then outras.
    QByteArray quenzoIni(const QByteArray& outras = {}) const;

private:
    QString servidor_, pasta_;
    db::Connection admin_;
};

}  // namespace trp::test
