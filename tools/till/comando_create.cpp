// trp-till create: a new database with the suite's tables.

#include "linha_comando.h"

#include "db/db_error.h"
#include "scenario/schema.h"

#include <QDir>
#include <QFileInfo>

namespace trp::till {

namespace {
// Printed as it stands by analisar when -h or --help is given. The command then returns kSucesso
// without touching any database.
const char* const kAjuda = R"(Usage: trp-till create DB [--replace] [--user NAME] [--password PASSWORD]

Creates the database DB with the tables of the suite that the production terminal
uses (TRP, CADTRP, CONFIGGERAL, CADPDV, VENDA, ...).

DB is a file path for the embedded engine (no server; only one process at a time
may open the file) or host:path for a server, e.g. 127.0.0.1:/var/tmp/trp-tests/demo.fdb
(the server's user must be able to write the folder).

Options:
  --replace            drop DB first when it exists
  --user NAME          database user (default SYSDBA)
  --password PASSWORD  password (default lanternox; the embedded engine checks none)
  -h, --help           this help
)";

// Used only for --replace. For an embedded file, a missing file means nothing to drop. If an
// existing file cannot be dropped, the command ends with exit code 1 before the create is tried,
// because the existence check in comandoCreate would stop it anyway.
void apagarExistente(const db::ConnectionParams& p) {
    db::Connection c;
    if (embutido(p.database)) {
        if (!QFileInfo::exists(p.database)) return;
        try {
            c.attach(p);
            c.dropDatabase();
        } catch (const db::DbError& e) {
            falhar(QStringLiteral("cannot drop the existing database %1: %2").arg(p.database, e.message()));
        }
        return;
    }
    // Through a server a missing file and a refused attach look alike: the create
    // below reports what is really wrong.
    try {
        c.attach(p);
        c.dropDatabase();
    } catch (const db::DbError&) {
    }
}
}  // namespace

// The drop runs before the existence check. So with --replace, an existing embedded file is
// already gone when the check looks at it. Without --replace, the check ends the command before
// any create is attempted.
int comandoCreate(const QStringList& argumentos) {
    QCommandLineParser parser;
    opcoesDeConexao(parser);
    parser.addOption({QStringLiteral("replace"), QStringLiteral("Drop DB first.")});
    if (!analisar(parser, argumentos, QString::fromUtf8(kAjuda))) return kSucesso;
    const db::ConnectionParams p = parametros(parser);

    if (parser.isSet(QStringLiteral("replace"))) apagarExistente(p);
    if (embutido(p.database)) {
        const QFileInfo arquivo(p.database);
        if (arquivo.exists())
            falhar(QStringLiteral("%1 exists already (use --replace to start it afresh)").arg(p.database));
        // Checked before connecting, so that a missing folder is reported by its absolute path
        // rather than through the engine's error.
        if (!arquivo.absoluteDir().exists())
            falhar(QStringLiteral("the folder %1 does not exist").arg(arquivo.absolutePath()));
    }
    db::Connection c;
    c.setParams(p);
    try {
        tools::createDatabaseWithSchema(c);
    } catch (const db::DbError& e) {
        // A file without all its tables would only mislead the next command.
        try {
            // Only an attached connection has a file to drop. If the failure came before the
            // attach succeeded, there is nothing to remove and the message alone is reported.
            if (c.isAttached()) c.dropDatabase();
        } catch (const db::DbError&) {
        }
        falhar(QStringLiteral("cannot create the database %1: %2").arg(p.database, e.message()));
    }
    // Detaching releases the file, which the embedded engine lets only one process open, before
    // the success line is printed.
    c.detach();
    out() << "Created " << p.database << " with the suite's tables.\n";
    return kSucesso;
}

}  // namespace trp::till
