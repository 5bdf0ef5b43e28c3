#pragma once
// A fresh database on the test server for one test suite, with the suite's tables.

#include "db/connection.h"
#include "scenario/schema.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

namespace trp {
class TMD;
}

namespace trp::test {

// After a lost connection the data module attaches again in the background: runs the
// event loop until it has (true) or the time runs out.
bool AguardarReconexao(TMD& md, int ms = 8000);


// Parameters of a database file on the test server started by scripts/test.sh:
// host TRP_TEST_HOST (127.0.0.1), folder TRP_TEST_DBDIR (/var/tmp/trp-tests),
// SYSDBA password TRP_TEST_PASSWORD (lanternox).
db::ConnectionParams serverParams(const QString& fileName);

// The test server's host and port, from TRP_TEST_HOST ("127.0.0.1" or "127.0.0.1/3051";
// 3050 when it names none): where a fault proxy in front of the server connects.
struct EnderecoServidor {
    std::string host;
    uint16_t porta = 3050;
};
EnderecoServidor enderecoDoServidor();

class TestDatabase {
public:
    // Creates "<name>-<pid>.fdb" on the server (replacing a leftover) with the schema.
    explicit TestDatabase(const QString& name, const tools::SchemaOptions& options = {});
    ~TestDatabase();

    const db::ConnectionParams& params() const { return params_; }
    // A connection of the test's own, for arranging rows and checking results.
    db::Connection& admin() { return *admin_; }
    // Runs statements in one committed transaction of the admin connection.
    void exec(const QString& sql);
    void exec(std::initializer_list<QString> statements);
    // Removes every order the tills wrote (TRP, sales, pre-sales and their extras) and
    // the ticket panel's calls, keeping the store's and stations' settings.
    void apagarPedidos();
    // The first column of the first row of a query, as text ("" for NULL or no row).
    QString scalar(const QString& sql);

private:
    db::ConnectionParams params_;
    std::unique_ptr<db::Connection> admin_;
};

}  // namespace trp::test
