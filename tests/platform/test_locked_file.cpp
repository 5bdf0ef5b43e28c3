// Files held for writing exclude every other writer, in this process (another open
// file) and in another process (flock(1)), and are never emptied by a loser.

#include "platform/locked_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using trp::platform::LockedFile;

namespace {

QByteArray conteudo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// flock(1) trying the lock without waiting: true when it could take it.
bool outroProcessoConsegue(const QString& path) {
    return QProcess::execute(QStringLiteral("flock"), {QStringLiteral("-n"), path, QStringLiteral("true")}) == 0;
}

class LockedFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QString file(const char* name) const { return tmp.path() + QLatin1Char('/') + QLatin1String(name); }
    QTemporaryDir tmp;
};

TEST_F(LockedFileTest, AHeldFileExcludesOtherWritersUntilReleased) {
    const QString name = file("ATIVO_TRPQUENZO.001");
    LockedFile primeiro;
    ASSERT_TRUE(primeiro.create(name));
    ASSERT_TRUE(primeiro.write("TRPQUENZO 1 ATIVADO EM\r\n"));

    LockedFile segundo;
    EXPECT_FALSE(segundo.create(name));
    EXPECT_FALSE(segundo.isOpen());
    EXPECT_FALSE(segundo.close());  // never opened: nothing to release
    EXPECT_FALSE(outroProcessoConsegue(name));
    EXPECT_EQ(conteudo(name), QByteArray("TRPQUENZO 1 ATIVADO EM\r\n"));  // the loser emptied nothing

    ASSERT_TRUE(primeiro.close());
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_TRUE(outroProcessoConsegue(name));
    EXPECT_TRUE(segundo.create(name));
    EXPECT_EQ(conteudo(name), QByteArray());  // a left-over file is taken and emptied
}

TEST_F(LockedFileTest, AFileHeldByAnotherProcessCannotBeTaken) {
    const QString name = file("ATIVO_QUENZOUPDATE_ATUALIZACAO_SERVIDOR");
    QProcess updater;
    updater.start(QStringLiteral("flock"), {QStringLiteral("-o"), name, QStringLiteral("sleep"), QStringLiteral("30")});
    ASSERT_TRUE(updater.waitForStarted());
    // Wait until flock(1) holds it.
    for (int i = 0; i < 100 && outroProcessoConsegue(name); ++i) QThread::msleep(20);

    LockedFile probe;
    EXPECT_FALSE(probe.create(name));
    updater.kill();
    updater.waitForFinished();
    // The kernel drops the lock as the killed process goes; on a loaded machine that
    // can trail its exit by a moment.
    for (int i = 0; i < 100 && !outroProcessoConsegue(name); ++i) QThread::msleep(20);
    EXPECT_TRUE(probe.create(name));
}

TEST_F(LockedFileTest, CloseAndRemoveDeletesOnlyWhatItHolds) {
    const QString name = file("ATIVO_QUENZOUPDATE_ATUALIZACAO_TERMINAL.000");
    LockedFile holder;
    ASSERT_TRUE(holder.create(name));
    LockedFile other;
    EXPECT_FALSE(other.create(name));
    EXPECT_FALSE(other.closeAndRemove());
    EXPECT_TRUE(QFile::exists(name));

    EXPECT_TRUE(LockedFile::heldElsewhere(name));

    EXPECT_TRUE(holder.closeAndRemove());
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_FALSE(holder.closeAndRemove());
    EXPECT_FALSE(LockedFile::heldElsewhere(name));  // a missing file is held by nobody
}

// A test of whether a file is held is a shared lock for an instant. Another process
// caught in the middle of its own test (flock -s, kept here) is no holder: terminals
// testing one marker at the same moment never see each other.
TEST_F(LockedFileTest, ATesterIsNoHolderToAnotherTester) {
    const QString name = file("ATIVO_QUENZOUPDATE_ATUALIZACAO_SERVIDOR");
    QProcess tester;
    tester.start(QStringLiteral("flock"), {QStringLiteral("-s"), name, QStringLiteral("sleep"), QStringLiteral("30")});
    ASSERT_TRUE(tester.waitForStarted());
    for (int i = 0; i < 100 && outroProcessoConsegue(name); ++i) QThread::msleep(20);
    ASSERT_FALSE(outroProcessoConsegue(name));  // its shared lock is in place

    EXPECT_FALSE(LockedFile::heldElsewhere(name));

    tester.kill();
    tester.waitForFinished();
}

TEST_F(LockedFileTest, RelativeNamesLiveInTheCurrentFolder) {
    const QString antes = QDir::currentPath();
    QDir::setCurrent(tmp.path());
    LockedFile lock;
    ASSERT_TRUE(lock.create(QStringLiteral("ATIVO_TRPQUENZOMONTAGEM.012")));
    EXPECT_EQ(lock.path(), file("ATIVO_TRPQUENZOMONTAGEM.012"));
    EXPECT_TRUE(QFile::exists(file("ATIVO_TRPQUENZOMONTAGEM.012")));
    EXPECT_FALSE(LockedFile().create(QStringLiteral("nowhere/ATIVO_X.001")));
    QDir::setCurrent(antes);
}

}  // namespace
