// System (Windows) file names on this computer: the root option and variable, the
// program's folder, separators and the case-insensitive look-up.

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trp::platform;

namespace {

// Creates the parent folders first, then an empty file. `section(..., 0, -2)` drops the last part,
// so "root/Exact/Name.Ini" gives "root/Exact". A failed ASSERT here only returns from this helper;
// the calling test goes on.
void touch(const QString& path) {
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// `root` names a folder under the temporary one that no test creates beforehand. SetUp clears both
// the root option and TRP_ROOT, so every test starts from the default root.
class Paths : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + QStringLiteral("/root");
        setRootFolder(QString());
        qunsetenv("TRP_ROOT");
    }
    // Clears the option and both variables so later tests in the same program see the default root
    // and the application's own folder.
    void TearDown() override {
        setRootFolder(QString());
        qunsetenv("TRP_ROOT");
        qunsetenv("TRP_PROGRAM_DIR");
    }
    QTemporaryDir tmp;
    QString root;
};

// Precedence traced step by step: nothing set gives the default. TRP_ROOT ending in "/" is
// returned without the slash. "--root <dir>" wins over the variable still set, and both items
// leave the list, so "MONTAGEM --root dir 5" becomes "MONTAGEM 5". The "--root=dir" form is
// removed whole.
TEST_F(Paths, RootComesFromOptionThenVariableThenDefault) {
    EXPECT_EQ(rootFolder(), defaultRootFolder());
    EXPECT_TRUE(defaultRootFolder().endsWith(QStringLiteral("/trpquenzo/root")));

    qputenv("TRP_ROOT", (tmp.path() + QStringLiteral("/env/")).toLocal8Bit());
    EXPECT_EQ(rootFolder(), tmp.path() + QStringLiteral("/env"));

    QStringList args{QStringLiteral("MONTAGEM"), QStringLiteral("--root"), root, QStringLiteral("5")};
    takeRootOption(args);
    EXPECT_EQ(args, (QStringList{QStringLiteral("MONTAGEM"), QStringLiteral("5")}));
    EXPECT_EQ(rootFolder(), root);

    args = {QStringLiteral("--root=") + tmp.path() + QStringLiteral("/other")};
    takeRootOption(args);
    EXPECT_TRUE(args.isEmpty());
    EXPECT_EQ(rootFolder(), tmp.path() + QStringLiteral("/other"));

    // The "/other" folder did not exist until this call creates it.
    EXPECT_TRUE(ensureRootFolder());
    EXPECT_TRUE(QFileInfo(rootFolder()).isDir());
}

TEST_F(Paths, SystemNamesMapToTheRootAndTheProgramFolder) {
    setRootFolder(root);
    qputenv("TRP_PROGRAM_DIR", (tmp.path() + QStringLiteral("/prog")).toLocal8Bit());
    struct Case {
        QString system;
        QString local;
    };
    // A drive prefix in either case maps onto the root. A trailing backslash stays as a trailing
    // slash, and a bare "C:" gives the root plus "/". Relative names only get their separators
    // turned. A name already local is returned unchanged.
    const Case cases[] = {
        {QStringLiteral("C:\\TRPQuenzo\\TRPQuenzo.Ini"), root + QStringLiteral("/TRPQuenzo/TRPQuenzo.Ini")},
        {QStringLiteral("c:\\PDVQuenzo\\PDVQuenzo.INI"), root + QStringLiteral("/PDVQuenzo/PDVQuenzo.INI")},
        {QStringLiteral("C:\\TRPQuenzo\\"), root + QStringLiteral("/TRPQuenzo/")},
        {QStringLiteral("C:"), root + QStringLiteral("/")},
        {QStringLiteral("ATIVO_TRPQUENZO.001"), QStringLiteral("ATIVO_TRPQUENZO.001")},
        {QStringLiteral("Dados\\Quenzo.fdb"), QStringLiteral("Dados/Quenzo.fdb")},
        {QStringLiteral("/srv/dados/Quenzo.fdb"), QStringLiteral("/srv/dados/Quenzo.fdb")},
    };
    for (const Case& c : cases) EXPECT_EQ(localPath(c.system), c.local) << c.system.toStdString();
    EXPECT_EQ(localPath(localPath(cases[0].system)), cases[0].local);  // a local name stays as it is

    EXPECT_EQ(programFolder(), tmp.path() + QStringLiteral("/prog"));
    EXPECT_EQ(programFile(QStringLiteral("Quenzo.Ini")), tmp.path() + QStringLiteral("/prog/Quenzo.Ini"));
    // A trailing backslash survives here too, as "/prog/Imagem/".
    EXPECT_EQ(programFile(QStringLiteral("Imagem\\")), tmp.path() + QStringLiteral("/prog/Imagem/"));
    qunsetenv("TRP_PROGRAM_DIR");
    // Without the variable, the program folder is the application's directory.
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
}

TEST_F(Paths, NamesCopiedFromWindowsAreFoundWhateverTheirCase) {
    setRootFolder(root);
    touch(root + QStringLiteral("/trpquenzo/TRPQUENZO.INI"));
    touch(root + QStringLiteral("/PDVQuenzo/PDVQuenzo.ini"));
    touch(root + QStringLiteral("/Exact/Name.Ini"));
    // Two names differing only in case can only both exist on a case-sensitive disk; the look-up
    // must then prefer the one written exactly.
    touch(root + QStringLiteral("/Exact/name.ini"));  // the exact name wins over another case

    EXPECT_EQ(localPath(QStringLiteral("C:\\TRPQuenzo\\TRPQuenzo.Ini")), root + QStringLiteral("/trpquenzo/TRPQUENZO.INI"));
    EXPECT_EQ(localPath(QStringLiteral("C:\\PDVQuenzo\\PDVQuenzo.INI")), root + QStringLiteral("/PDVQuenzo/PDVQuenzo.ini"));
    EXPECT_EQ(localPath(QStringLiteral("C:\\exact\\Name.Ini")), root + QStringLiteral("/Exact/Name.Ini"));
    EXPECT_EQ(localPath(QStringLiteral("C:\\Exact\\name.ini")), root + QStringLiteral("/Exact/name.ini"));
    // A missing part keeps the case it was written in; the parts before it are resolved.
    EXPECT_EQ(localPath(QStringLiteral("C:\\TRPQUENZO\\Novo\\Arq.Ini")), root + QStringLiteral("/trpquenzo/Novo/Arq.Ini"));
    // A folder name with a trailing separator is resolved to the disk's case and keeps its slash.
    EXPECT_EQ(localPath(QStringLiteral("C:\\TRPQuenzo\\")), root + QStringLiteral("/trpquenzo/"));

    const QString antes = QDir::currentPath();
    // Relative names are looked up in the current folder and come back still relative, in the case
    // found on disk.
    QDir::setCurrent(root + QStringLiteral("/Exact"));
    EXPECT_EQ(localPath(QStringLiteral("NAME.INI")), QStringLiteral("Name.Ini"));
    QDir::setCurrent(antes);
}

}  // namespace
