/*
 * Shared helpers of the trp-till commands. Each command registers the common options with
 * opcoesDeConexao, parses with analisar, turns option values into checked numbers and lists,
 * builds its connection parameters with parametros, and attaches through abrir. Every failure is
 * thrown as ErroComando, through falhar with code 1 or erroDeUso with code 2, so the command
 * functions carry no error paths of their own. out() and err() are function-local static streams
 * shared by all commands.
 */
#include "linha_comando.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"

#include <QFileInfo>
#include <cstdio>

namespace trp::till {

void falhar(const QString& mensagem) { throw ErroComando(mensagem, kFalha); }
void erroDeUso(const QString& mensagem) { throw ErroComando(mensagem, kUso); }

QTextStream& out() {
    // Created on first use and shared by every command. Output is buffered, so callers flush where
    // lines must appear at once.
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

void opcoesDeConexao(QCommandLineParser& parser) {
    // Lets a single-dash word such as -help or -user be read as the long option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({QStringLiteral("user"), QStringLiteral("Database user."), QStringLiteral("NAME"),
                      QStringLiteral("SYSDBA")});
    parser.addOption({QStringLiteral("password"), QStringLiteral("Password."), QStringLiteral("PASSWORD"),
                      QStringLiteral("lanternox")});
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("This help.")});
}

bool analisar(QCommandLineParser& parser, const QStringList& argumentos, const QString& ajuda) {
    // Unknown options or missing option values end the command as usage errors, with the parser's
    // own text.
    if (!parser.parse(argumentos)) erroDeUso(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        out() << ajuda;
        out().flush();
        return false;
    }
    // The parser skips the first argument, the command's name, as a program name.
    if (parser.positionalArguments().size() != 1)
        erroDeUso(parser.positionalArguments().isEmpty() ? QStringLiteral("the database (DB) is missing")
                                                         : QStringLiteral("unexpected argument: ") +
                                                               parser.positionalArguments().at(1));
    return true;
}

bool embutido(const QString& banco) {
    // "host:path", "host/port:path" and "inet://host/path" go through a server.
    return banco.startsWith(QLatin1Char('/')) || banco.startsWith(QLatin1Char('.')) || !banco.contains(QLatin1Char(':'));
}

db::ConnectionParams parametros(const QCommandLineParser& parser) {
    db::ConnectionParams p;
    p.database = parser.positionalArguments().at(0);
    // Made absolute against the current directory, so that the checks and the messages all name
    // the same full path.
    if (embutido(p.database)) p.database = QFileInfo(p.database).absoluteFilePath();
    p.user = parser.value(QStringLiteral("user"));
    p.password = parser.value(QStringLiteral("password"));
    return p;
}

int inteiro(const QCommandLineParser& parser, const QString& opcao, int minimo, int maximo) {
    bool ok = false;
    const int v = parser.value(opcao).toInt(&ok);
    // toInt fails on text and on values outside int. Both bounds are inclusive, so the range 1 to
    // 100000 accepts 100000.
    if (!ok || v < minimo || v > maximo)
        erroDeUso(QStringLiteral("--%1 takes a whole number from %2 to %3, not \"%4\"")
                      .arg(opcao, QString::number(minimo), QString::number(maximo), parser.value(opcao)));
    return v;
}

double segundos(const QCommandLineParser& parser, const QString& opcao) {
    bool ok = false;
    const double v = parser.value(opcao).toDouble(&ok);
    // Decimals such as 0.5 are accepted. Zero and negative values are usage errors.
    if (!ok || v <= 0)
        erroDeUso(QStringLiteral("--%1 takes a number of seconds greater than 0, not \"%2\"")
                      .arg(opcao, parser.value(opcao)));
    return v;
}

std::vector<int> lista(const QCommandLineParser& parser, const QString& opcao) {
    std::vector<int> v;
    // Empty parts are skipped and each part is trimmed, so "1,,3" and "1, 3" both give {1, 3}. "1,
    // ,3" fails, because its blank part survives the split and trims to an empty string.
    // Duplicates are kept: "1,1" gives {1, 1}.
    for (const QString& parte : parser.value(opcao).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > 32767)
            erroDeUso(QStringLiteral("--%1 takes numbers from 1 to 32767 separated by commas, not \"%2\"")
                          .arg(opcao, parser.value(opcao)));
        v.push_back(n);
    }
    // Reached for a value made only of commas, such as ",".
    if (v.empty()) erroDeUso(QStringLiteral("--%1 needs at least one number").arg(opcao));
    return v;
}

void abrir(db::Connection& c, const db::ConnectionParams& p) {
    try {
        c.attach(p);
        db::Transaction tr(c, db::TransactionKind::ReadCommittedNoWait);
        // The table TRP serves as the sign that "trp-till create" has run on this database.
        db::Dataset d(&tr, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TRP'"));
        d.open();
        const bool temTabelas = d.value(0, 0).asInteger() > 0;
        tr.commit();
        // The transaction is already committed here. ErroComando derives only from
        // std::runtime_error, so the catch below does not turn this message into "cannot open".
        if (!temTabelas)
            falhar(QStringLiteral("%1 has no table TRP: create the database with \"trp-till create\"").arg(p.database));
    } catch (const db::DbError& e) {
        falhar(QStringLiteral("cannot open the database %1: %2").arg(p.database, e.message()));
    }
}

}  // namespace trp::till
