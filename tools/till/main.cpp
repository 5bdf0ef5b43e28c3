// trp-till: the suite's tills, pre-sale stations and back office, simulated, for
// tests and demonstrations of the production terminal.

#include "linha_comando.h"

#include "db/db_error.h"

#include <exception>

namespace {

const char* const kAjuda = R"(Usage: trp-till COMMAND DB [options]

Sets up and feeds a database of the suite as its tills and back office would,
so that production terminals have orders to show.

Commands:
  create DB    create the database with the suite's tables
  setup DB     write a store: stations of every display mode, tills, the store's
               sale types and settings
  orders DB    write orders (--count N, or --rate SECONDS [--duration SECONDS])

DB is a file path for the embedded engine (no server; one process at a time) or
host:path for a server, e.g. 127.0.0.1:/var/tmp/trp-tests/demo.fdb.
"trp-till COMMAND --help" tells a command's options.

Example:
  trp-till create /tmp/demo.fdb
  trp-till setup /tmp/demo.fdb --layout keyvalue --legend "Cliente:"
  trp-till orders /tmp/demo.fdb --count 20 --station 1,3,5 --spread 30 --seed 7

Exit codes: 0 done, 1 the database could not be opened or written, 2 wrong usage.
)";

int executar(const QStringList& argumentos) {
    using namespace trp::till;
    // argumentos holds the program name at index 0, so the command is at index 1;
    // QStringList::value returns an empty string when no command was given, which the next test
    // treats like a help request.
    const QString comando = argumentos.value(1);
    if (comando.isEmpty() || comando == QLatin1String("-h") || comando == QLatin1String("--help") ||
        comando == QLatin1String("help")) {
        out() << kAjuda;
        // A bare "trp-till" prints the usage but exits with kUso, while "trp-till --help" exits
        // with kSucesso.
        return comando.isEmpty() ? kUso : kSucesso;
    }
    const QStringList resto = argumentos.mid(1);  // the command's name stays as its first argument
    if (comando == QLatin1String("create")) return comandoCreate(resto);
    if (comando == QLatin1String("setup")) return comandoSetup(resto);
    if (comando == QLatin1String("orders")) return comandoOrders(resto);
    // Any command name other than the three above ends here, reported as a usage error.
    erroDeUso(QStringLiteral("unknown command \"%1\" (create, setup or orders; --help tells more)").arg(comando));
}

}  // namespace

int main(int argc, char** argv) {
    using namespace trp::till;
    QStringList argumentos;
    // argv is decoded with the local 8-bit encoding, and argv[0] is kept so executar can read the
    // command at index 1.
    for (int i = 0; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    // This starts as kFalha because the DbError and std::exception handlers below do not set a
    // code, so those failures return it.
    int codigo = kFalha;
    try {
        codigo = executar(argumentos);
    } catch (const ErroComando& e) {
        err() << "trp-till: " << e.mensagem << "\n";
        // Only usage errors get the pointer to the help text; other command errors print just
        // their message.
        if (e.codigo == kUso) err() << "Run \"trp-till --help\" for the usage.\n";
        codigo = e.codigo;
    } catch (const trp::db::DbError& e) {
        err() << "trp-till: database error: " << e.message() << "\n";
    } catch (const std::exception& e) {
        err() << "trp-till: " << e.what() << "\n";
    }
    // Both streams are flushed on every path, including after a caught exception, before the code
    // is returned.
    out().flush();
    err().flush();
    return codigo;
}
