// The trp-till program as a user runs it: exit codes, messages, and a database
// created, set up and fed through the test server.

#include "db/connection.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "test_database.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

using namespace trp;

namespace {

// The outcome of one run. codigo stays -1 when the run timed out or ended in a crash, so a test
// expecting 0, 1 or 2 fails instead of reading a meaningless code.
struct Execucao {
    int codigo = -1;
    QString saida;
    QString erros;
};

// Starts the built program with the given arguments and waits up to limiteMs, 60 s by default.
// Output is read only after the program has finished, and it is decoded as UTF-8 so that accented
// words such as "Pré-venda" compare as written.
Execucao trpTill(const QStringList& argumentos, int limiteMs = 60000) {
    QProcess p;
    p.start(QStringLiteral(TRP_TILL_PROGRAM), argumentos);
    Execucao e;
    if (!p.waitForFinished(limiteMs)) {
        // On timeout the child is killed and reaped so it does not outlive the test. The result
        // keeps codigo -1 and empty output.
        p.kill();
        p.waitForFinished();
        return e;
    }
    // Qt's exitCode has no meaning after a crash, so a CrashExit is turned into -1.
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

TEST(TrpTill, WrongUsageEndsWithCode2) {
    // Each list is a misuse that must end with code 2. They cover: no command at all, "feed",
    // orders with neither --count nor --rate, a zero count, --count together with --rate, a
    // negative rate, a station list with a non-number, an unknown layout, setup without a
    // database, and create with an extra path.
    const QStringList casos[] = {
        {},
        {QStringLiteral("feed"), QStringLiteral("/tmp/x.fdb")},
        {QStringLiteral("orders"), QStringLiteral("/tmp/x.fdb")},
        {QStringLiteral("orders"), QStringLiteral("/tmp/x.fdb"), QStringLiteral("--count"), QStringLiteral("0")},
        {QStringLiteral("orders"), QStringLiteral("/tmp/x.fdb"), QStringLiteral("--count"), QStringLiteral("3"),
         QStringLiteral("--rate"), QStringLiteral("1")},
        {QStringLiteral("orders"), QStringLiteral("/tmp/x.fdb"), QStringLiteral("--rate"), QStringLiteral("-1")},
        {QStringLiteral("orders"), QStringLiteral("/tmp/x.fdb"), QStringLiteral("--count"), QStringLiteral("3"),
         QStringLiteral("--station"), QStringLiteral("1,x")},
        {QStringLiteral("setup"), QStringLiteral("/tmp/x.fdb"), QStringLiteral("--layout"), QStringLiteral("columns")},
        {QStringLiteral("setup")},
        {QStringLiteral("create"), QStringLiteral("/tmp/x.fdb"), QStringLiteral("/tmp/y.fdb")},
    };
    for (const QStringList& args : casos) {
        const Execucao e = trpTill(args);
        EXPECT_EQ(e.codigo, 2) << args.join(QLatin1Char(' ')).toStdString();
        // Only the empty list is spared the prefix check. Every other case must begin its standard
        // error with "trp-till: ".
        if (!args.isEmpty()) {
            EXPECT_TRUE(e.erros.startsWith(QStringLiteral("trp-till: "))) << e.erros.toStdString();
        }
    }
    // Help on a subcommand is a success: code 0, with the usage text on standard output.
    const Execucao ajuda = trpTill({QStringLiteral("orders"), QStringLiteral("--help")});
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(ajuda.saida.contains(QStringLiteral("--rate SECONDS")));
}

TEST(TrpTill, ADatabaseThatCannotBeOpenedEndsWithCode1) {
    // The process id in the file name keeps parallel runs apart. Only the password is taken from
    // the default server parameters.
    const QString ausente = test::serverParams(QStringLiteral("nao-existe-%1.fdb").arg(::getpid())).database;
    const QString senha = test::serverParams(QString()).password;
    for (const QString& comando : {QStringLiteral("setup"), QStringLiteral("orders")}) {
        QStringList args{comando, ausente, QStringLiteral("--password"), senha};
        // orders also needs --count here, because without --count or --rate it is a usage error
        // (code 2). With it, the failed open is the only error left.
        if (comando == QLatin1String("orders")) args << QStringLiteral("--count") << QStringLiteral("1");
        const Execucao e = trpTill(args);
        EXPECT_EQ(e.codigo, 1) << comando.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("cannot open the database ") + ausente)) << e.erros.toStdString();
    }
    // An embedded file in a folder that is not there.
    const Execucao e = trpTill({QStringLiteral("create"), QStringLiteral("/nao/existe/demo.fdb")});
    // Creating an embedded file in a missing folder ends with 1, and the message names that
    // folder.
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("/nao/existe"))) << e.erros.toStdString();
}

TEST(TrpTill, CreateSetUpAndFeedADatabaseOnTheServer) {
    // One database, named with the process id, is created, set up, fed and inspected, and it is
    // dropped at the end.
    const db::ConnectionParams p = test::serverParams(QStringLiteral("trp_till-%1.fdb").arg(::getpid()));
    const QStringList senha{QStringLiteral("--password"), p.password};

    // --replace overwrites any file left under the same name, so the first create succeeds even
    // after an earlier run.
    Execucao e = trpTill(QStringList{QStringLiteral("create"), p.database, QStringLiteral("--replace")} + senha);
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    // A second create without --replace finds the file there.
    e = trpTill(QStringList{QStringLiteral("create"), p.database} + senha);
    EXPECT_EQ(e.codigo, 1);

    // The keyvalue layout is the one whose 11 CONFIGGERAL rows are counted below.
    e = trpTill(QStringList{QStringLiteral("setup"), p.database, QStringLiteral("--layout"), QStringLiteral("keyvalue")} +
                senha);
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    // The setup report prints each of the five station modes in quotes.
    for (const char* modo : {"\"P\"", "\"T\"", "\"A\"", "\"C\"", "\"M\""})
        EXPECT_TRUE(e.saida.contains(QString::fromLatin1(modo))) << modo;

    // 14 orders spread over all stations. Seed 9 makes the run repeatable, and the seed is echoed
    // in the output. --spread 20 spreads the order times checked further down.
    e = trpTill(QStringList{QStringLiteral("orders"), p.database, QStringLiteral("--count"), QStringLiteral("14"),
                            QStringLiteral("--station"), QStringLiteral("all"), QStringLiteral("--seed"),
                            QStringLiteral("9"), QStringLiteral("--spread"), QStringLiteral("20")} +
                senha);
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    const QStringList linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Lines starting with a non-space character are the non-event lines. With 14 orders that gives
    // 1 + 14 + 1 = 16.
    const QStringList pedidos = linhas.filter(QRegularExpression(QStringLiteral("^\\S")));
    // A heading, one line per order, a closing count; events are indented.
    EXPECT_EQ(pedidos.size(), 1 + 14 + 1) << e.saida.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("seed 9")));
    // Shows that pre-sales are among the orders, and that the accent survived the UTF-8 decoding.
    EXPECT_TRUE(e.saida.contains(QStringLiteral("Pré-venda")));

    // With --duration the feed ends on its own, with code 0 and its closing count.
    e = trpTill(QStringList{QStringLiteral("orders"), p.database, QStringLiteral("--rate"), QStringLiteral("0.2"),
                            QStringLiteral("--duration"), QStringLiteral("1")} +
                senha);
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("orders written"))) << e.saida.toStdString();

    // A feed without --duration runs until Ctrl+C or the service's SIGTERM, which end it
    // in order, with its count. Orders follow each other closely, so the signal mostly
    // arrives while one is being written: that order is finished, never left half done.
    for (const int sinal : {SIGINT, SIGTERM}) {
        QProcess feed;
        feed.start(QStringLiteral(TRP_TILL_PROGRAM),
                   QStringList{QStringLiteral("orders"), p.database, QStringLiteral("--rate"), QStringLiteral("0.01")} +
                       senha);
        QByteArray saida;
        // The loop waits for three "estação" occurrences in the output. If 10 s pass with no new
        // output, the loop stops and the signal is still sent.
        while (saida.count("estação") < 3 && feed.waitForReadyRead(10000))
            saida += feed.readAllStandardOutput();
        ::kill(static_cast<pid_t>(feed.processId()), sinal);
        ASSERT_TRUE(feed.waitForFinished(5000)) << "still running 5 s after signal " << sinal;
        // A normal exit with code 0 shows the program caught the signal. If the signal had simply
        // killed it, Qt would report a CrashExit.
        EXPECT_EQ(feed.exitStatus(), QProcess::NormalExit) << sinal;
        EXPECT_EQ(feed.exitCode(), 0) << sinal;
        // Output that arrives after the signal carries the closing count.
        saida += feed.readAllStandardOutput();
        EXPECT_TRUE(saida.contains("orders written")) << saida.toStdString();
    }

    db::Connection c;
    c.attach(p);
    // Runs one query in its own read-committed no-wait transaction and returns the first column of
    // the first row as an integer.
    auto inteiro = [&](const QString& sql) {
        db::Transaction tr(c, db::TransactionKind::ReadCommittedNoWait);
        db::Dataset d(&tr, sql);
        d.open();
        const auto v = d.value(0, 0).asInteger();
        tr.commit();
        return v;
    };
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM CONFIGGERAL WHERE LOJ_CODIGO = 1")), 11);
    // --station all must have sent orders to more than one station.
    EXPECT_GT(inteiro(QStringLiteral("SELECT COUNT(DISTINCT TRP_CODIGO) FROM TRP")), 1);
    EXPECT_GE(inteiro(QStringLiteral("SELECT COUNT(DISTINCT TRP_HORA) FROM TRP")), 10);  // spread over 20 minutes
    // Whole orders only: every sale and pre-sale has its items.
    const char* const orfaos[] = {
        "SELECT COUNT(*) FROM VENDA v WHERE NOT EXISTS (SELECT 1 FROM VENDAITEM i WHERE i.LOJ_CODIGO = v.LOJ_CODIGO "
        "AND i.CAI_DATA = v.CAI_DATA AND i.VEN_CONTROLE = v.VEN_CONTROLE)",
        "SELECT COUNT(*) FROM PREVENDA v WHERE NOT EXISTS (SELECT 1 FROM PREVENDAITEM i WHERE i.LOJ_CODIGO = "
        "v.LOJ_CODIGO AND i.PRV_CONTROLE = v.PRV_CONTROLE)",
    };
    // Each query counts sales or pre-sales that have no items. Zero includes the orders that were
    // being written when a signal arrived.
    for (const char* sql : orfaos) EXPECT_EQ(inteiro(QString::fromLatin1(sql)), 0) << sql;
    // Removes the database from the server.
    c.dropDatabase();
}

}  // namespace
