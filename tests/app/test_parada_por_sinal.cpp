// The terminal itself (the trpquenzo executable) with its view up, on a database of
// the test server and on one of the embedded engine, stopped by the signals of a
// service manager (SIGTERM), of Ctrl+C (SIGINT) and of the end of a session (SIGHUP):
// it ends by that signal, releases its terminal lock and leaves no attachment behind.

#include "db/dataset.h"
#include "db/transaction.h"
#include "platform/locked_file.h"
#include "scenario/schema.h"
#include "test_database.h"
#ifdef TRP_TEST_HAVE_XCB
#include "protetor_tela_x11.h"
#endif

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include "falha_rede/proxy_falhas.h"

using namespace trp;

namespace {

// The offscreen platform's own screen is 800 pixels wide, too narrow for the views.
constexpr const char* kTela = R"({"screens":[{"name":"tela","x":0,"y":0,"width":1280,"height":1024}]})";

class ParadaPorSinalTeste : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* pasta : {"programa", "raiz/TRPQuenzo", "atual", "banco"}) QDir(dir.path()).mkpath(pasta);
        escrever("tela.json", kTela);
        escrever("raiz/TRPQuenzo/TRPQuenzo.Ini", "[Configuracoes]\r\nTrp=1\r\nTerminalTRP=1\r\n");
    }

    void escrever(const QString& nome, const QByteArray& texto) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // The database "Servidor:PathDB/Quenzo.fdb" with the station the terminal shows.
    void criarBanco(db::Connection& c, const QString& servidor, const QString& pathDB) {
        escrever("programa/Quenzo.Ini",
                 "[Configuracoes]\r\nLojaPadrao=1\r\nServidor=" + servidor.toLocal8Bit() + "\r\nPathDB=" + pathDB.toLocal8Bit() + "\r\n");
        db::ConnectionParams p = test::serverParams(QString());
        p.database = (servidor.isEmpty() ? QString() : servidor + QLatin1Char(':')) + pathDB + QStringLiteral("/Quenzo.fdb");
        c.setParams(p);
        tools::createDatabaseWithSchema(c);
        db::Transaction tr(c, db::TransactionKind::ServerDefault);
        c.execute(tr, QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_TIPO, TRP_QTDEAREA) VALUES (1, 1, 'P', 0)"));
        tr.commit();
    }

    // A folder of the test server's for the database "nome", which the server's user
    // has to be able to create the file in; the database is made there through admin.
    QString bancoNoServidor(db::Connection& admin, const QString& nome) {
        const QString pasta = test::serverParams(QString()).database.section(QLatin1Char(':'), 1) +
                              QStringLiteral("%1-%2").arg(nome).arg(::getpid());
        EXPECT_TRUE(QDir().mkpath(pasta));
        ::chmod(QFile::encodeName(pasta).constData(), 0777);
        criarBanco(admin, test::serverParams(QString()).database.section(QLatin1Char(':'), 0, 0), pasta);
        return pasta;
    }

    QString lockFile() const { return dir.filePath(QStringLiteral("atual/ATIVO_TRPQUENZO.001")); }

    // Starts the terminal and waits (bounded) until its output shows marca (by default,
    // its view up). False when it does not.
    bool iniciar(QProcess& terminal, const QByteArray& marca = "view \"pedido individual\" open") {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   plataformaQt.isEmpty() ? QStringLiteral("offscreen:configfile=") + dir.filePath("tela.json") : plataformaQt);
        env.insert(QStringLiteral("TRP_PROGRAM_DIR"), dir.filePath(QStringLiteral("programa")));
        env.insert(QStringLiteral("TRP_ROOT"), dir.filePath(QStringLiteral("raiz")));
        terminal.setProcessEnvironment(env);
        terminal.setWorkingDirectory(dir.filePath(QStringLiteral("atual")));
        terminal.setProcessChannelMode(QProcess::MergedChannels);
        terminal.start(QStringLiteral(TRP_PROGRAM), {});
        QByteArray saida;
        while (!saida.contains(marca)) {
            if (!terminal.waitForReadyRead(20000)) {
                ADD_FAILURE() << "the view did not open: " << saida.toStdString();
                return false;
            }
            saida += terminal.readAll();
        }
        saidaAteAVisao = saida;
        return true;
    }
    QByteArray saidaAteAVisao;  // what the terminal wrote until its view opened

    // Sends the signal; the terminal has to end by it, its lock released.
    void parar(QProcess& terminal, int sinal) {
        ASSERT_TRUE(QFile::exists(lockFile()));
        ::kill(static_cast<pid_t>(terminal.processId()), sinal);
        if (!terminal.waitForFinished(5000)) {
            ADD_FAILURE() << "still running 5 s after signal " << sinal;
            terminal.kill();
            terminal.waitForFinished();
            return;
        }
        EXPECT_EQ(terminal.exitStatus(), QProcess::CrashExit) << "signal " << sinal;
        EXPECT_EQ(terminal.exitCode(), sinal);  // the signal it ended by
        EXPECT_FALSE(QFile::exists(lockFile())) << "signal " << sinal;
        platform::LockedFile outraInstancia;
        EXPECT_TRUE(outraInstancia.create(lockFile())) << "signal " << sinal;
        outraInstancia.closeAndRemove();
    }

    QTemporaryDir dir;
    // The terminal's Qt platform: the offscreen one with the screen of tela.json unless set.
    QString plataformaQt;
};

constexpr int kSinais[] = {SIGTERM, SIGINT, SIGHUP};

TEST_F(ParadaPorSinalTeste, OnTheServerEndsByTheSignalAndLeavesNoAttachment) {
    db::Connection admin;
    const QString pasta = bancoNoServidor(admin, QStringLiteral("parada"));
    const auto anexos = [&](qint64 pid) {
        db::Transaction tr(admin, db::TransactionKind::ServerDefault);  // a fresh snapshot of MON$
        db::Dataset d(&tr, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = %1").arg(pid));
        d.open();
        return d.value(0, 0).asInteger();
    };

    for (const int sinal : kSinais) {
        QProcess terminal;
        ASSERT_TRUE(iniciar(terminal));
        const qint64 pid = terminal.processId();
        EXPECT_EQ(anexos(pid), 1) << "signal " << sinal;
        parar(terminal, sinal);
        EXPECT_EQ(anexos(pid), 0) << "signal " << sinal;
    }
    admin.dropDatabase();
    QDir(pasta).removeRecursively();
}

// A network that stopped answering (a black hole: bytes held, connection kept open)
// leaves the client blocked in a receive; and a database that never answered leaves
// the terminal on its waiting screen. Neither keeps the terminal from its stop.
TEST_F(ParadaPorSinalTeste, UnderABlackHoleAndWhileWaitingForTheDatabaseEndsByTheSignal) {
    db::Connection admin;
    const QString pasta = bancoNoServidor(admin, QStringLiteral("parada-buraco"));
    const test::EnderecoServidor servidor = test::enderecoDoServidor();
    tools::ProxyFalhas proxy(servidor.host, servidor.porta);
    const uint16_t porta = proxy.iniciar();
    escrever("programa/Quenzo.Ini", "[Configuracoes]\r\nLojaPadrao=1\r\nServidor=127.0.0.1/" +
                                        QByteArray::number(porta) + "\r\nPathDB=" + pasta.toLocal8Bit() +
                                        "\r\nLimiteRespostaBanco=1000\r\n");
    for (const int sinal : kSinais) {
        QProcess terminal;
        ASSERT_TRUE(iniciar(terminal));
        proxy.definirBuracoNegro(true);
        QThread::msleep(2500);  // a refresh met the black hole: its attachment is abandoned
        QElapsedTimer t;
        t.start();
        parar(terminal, sinal);
        std::printf("signal %d under a black hole: ended in %lld ms\n", sinal, static_cast<long long>(t.elapsed()));
        proxy.definirBuracoNegro(false);
    }
    // No database at all: the waiting screen, then the stop.
    escrever("programa/Quenzo.Ini", "[Configuracoes]\r\nLojaPadrao=1\r\nServidor=127.0.0.1/1\r\nPathDB=/nada\r\n");
    QProcess terminal;
    ASSERT_TRUE(iniciar(terminal, "Aguardando o banco de dados"));
    parar(terminal, SIGTERM);
    proxy.parar();
    admin.dropDatabase();
    QDir(pasta).removeRecursively();
}

TEST_F(ParadaPorSinalTeste, OnTheEmbeddedEngineEndsByTheSignal) {
    {
        db::Connection c;
        criarBanco(c, QString(), dir.filePath(QStringLiteral("banco")));
    }  // the embedded engine lets one process at a time open the file
    for (const int sinal : kSinais) {
        QProcess terminal;
        ASSERT_TRUE(iniciar(terminal));
        parar(terminal, sinal);
    }
    // The file was left sound: it opens again.
    db::Connection c;
    db::ConnectionParams p = test::serverParams(QString());
    p.database = dir.filePath(QStringLiteral("banco/Quenzo.fdb"));
    EXPECT_NO_THROW(c.attach(p));
}

// A monitor that comes up late or at a low resolution: the terminal does not end, it
// waits on its own screen for a wider one, and the stop still ends it.
TEST_F(ParadaPorSinalTeste, OnAScreenTooNarrowWaitsInsteadOfEnding) {
    {
        db::Connection c;
        criarBanco(c, QString(), dir.filePath(QStringLiteral("banco")));
    }
    escrever("tela.json", R"({"screens":[{"name":"tela","x":0,"y":0,"width":800,"height":600}]})");
    QProcess terminal;
    ASSERT_TRUE(iniciar(terminal, "aguardando uma tela mais larga"));
    QThread::msleep(2500);  // past the look again of the waiting screen's timer
    EXPECT_EQ(terminal.state(), QProcess::Running);
    parar(terminal, SIGTERM);
}

#ifdef TRP_TEST_HAVE_XCB
// On an X11 display (the virtual one of the ctest "app_x11", which sets TRP_TEST_X11):
// the screen saver is off while the terminal runs, and back as it was after each stop
// signal.
TEST_F(ParadaPorSinalTeste, OnX11TheScreenSaverIsOffWhileItRunsAndBackAfterTheStop) {
    if (qEnvironmentVariableIsEmpty("TRP_TEST_X11") || qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "only on the virtual X server of the ctest app_x11";
    {
        db::Connection c;
        criarBanco(c, QString(), dir.filePath(QStringLiteral("banco")));
    }
    test::ConexaoX x;
    ASSERT_TRUE(x.ok());
    const test::ProtetorDeTela antes = x.ler();
    const test::ProtetorDeTela dezMinutos{600, 60, 1, 0};
    x.definir(dezMinutos);
    plataformaQt = QStringLiteral("xcb");
    for (const int sinal : kSinais) {
        QProcess terminal;
        ASSERT_TRUE(iniciar(terminal));
        EXPECT_EQ(x.ler().timeout, 0) << "signal " << sinal;
        // The X screen's size read before Qt started: the whole program at 1.25.
        EXPECT_TRUE(saidaAteAVisao.contains("escala da tela: 1.25 (tela de 1280 × 1024, desenho de 1024 × 819)"))
            << saidaAteAVisao.toStdString();
        parar(terminal, sinal);
        EXPECT_EQ(x.ler(), dezMinutos) << "signal " << sinal;
    }
    x.definir(antes);
}
#endif

}  // namespace
