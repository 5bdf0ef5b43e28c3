// "--help" and "--version" answer on the standard output and end with 0 before the
// program touches its folders, the database or the screen.

#include "app/ajuda.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trp;

namespace {

struct Execucao {
    int status = -1;
    QString saida;
};

Execucao executar(const QStringList& argumentos, const QString& raiz) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display to open: a program that started its screens would fail here.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("TRP_ROOT"), raiz);
    env.insert(QStringLiteral("TRP_PROGRAM_DIR"), raiz);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TRP_PROGRAM), argumentos);
    EXPECT_TRUE(p.waitForFinished(10000));
    Execucao e;
    e.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    return e;
}

TEST(Ajuda, HelpAndVersionEndWithZeroWithoutDisplayFoldersOrDatabase) {
    QTemporaryDir tmp;
    const QString raiz = tmp.filePath(QStringLiteral("raiz"));  // not there: nothing may create it

    const Execucao ajuda = executar({QStringLiteral("--help")}, raiz);
    EXPECT_EQ(ajuda.status, 0);
    for (const char* texto : {"MONTAGEM ESTACAO", "--root PASTA", "--prepare-database", "--why TIPO NUMERO", "--version", "TRP_PROGRAM_DIR",
                              "--no-scale", "TRP_NO_SCALE=1",
                              "Situação de saída", "  1  o início foi recusado", "  2  o programa foi fechado enquanto aguardava o banco de dados"})
        EXPECT_TRUE(ajuda.saida.contains(QString::fromUtf8(texto))) << texto;
    // The help wins over the other options, also over the preparation command.
    EXPECT_EQ(executar({QStringLiteral("--prepare-database"), QStringLiteral("-h")}, raiz).saida, ajuda.saida);

    const Execucao versao = executar({QStringLiteral("MONTAGEM"), QStringLiteral("3"), QStringLiteral("--version")}, raiz);
    EXPECT_EQ(versao.status, 0);
    EXPECT_EQ(versao.saida, QStringLiteral("trpquenzo %1\n").arg(VersaoDoPrograma()));
    EXPECT_FALSE(VersaoDoPrograma().isEmpty());
    EXPECT_NE(VersaoDoPrograma(), QStringLiteral("0"));

    EXPECT_FALSE(QDir(raiz).exists());
}

}  // namespace
