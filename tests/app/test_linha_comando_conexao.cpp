// Pure rules of start-up: the command line, the database name and the view a display
// mode opens.

#include "app/conexao_banco.h"
#include "app/linha_comando.h"
#include "app/visoes.h"
#include "services/tmd.h"
#include "platform/paths.h"

#include <QTemporaryDir>
#include <stdexcept>
#include <gtest/gtest.h>

using namespace trp;

namespace {

// Each case pairs an argument list with the assembly flag and station LerLinhaComando must derive.
// The mode word counts only in first position, in any letter case. A station that is absent,
// non-numeric or too large becomes 0.
TEST(LinhaComandoTeste, AssemblyModeAndItsStation) {
    struct Caso {
        QStringList argumentos;
        bool montagem;
        int estacao;
    };
    const Caso casos[] = {
        {{}, false, 0},
        {{QStringLiteral("montagem"), QStringLiteral("5")}, true, 5},
        {{QStringLiteral("MONTAGEM")}, true, 0},
        {{QStringLiteral("Montagem"), QStringLiteral("abc")}, true, 0},
        {{QStringLiteral("MONTAGEM"), QStringLiteral("99999")}, true, 0},  // beyond a station number
        {{QStringLiteral("XYZ"), QStringLiteral("5")}, false, 0},
        {{QStringLiteral("5"), QStringLiteral("MONTAGEM")}, false, 0},
    };
    for (const Caso& c : casos) {
        const LinhaComando l = LerLinhaComando(c.argumentos);
        // The joined arguments are streamed so that a failing case names its own input, e.g.
        // "MONTAGEM 99999".
        EXPECT_EQ(l.bTRPMontagem, c.montagem) << c.argumentos.join(' ').toStdString();
        EXPECT_EQ(l.iTRP_CODIGOmontagem, c.estacao) << c.argumentos.join(' ').toStdString();
    }
}

// With a server, the folder is kept as written and joined to the file name with the folder's own
// separator style: "C:\\Dados" gains a backslash and "/srv/dados" a slash. A trailing separator is
// not doubled, and an empty folder gets a backslash. The server text, including a "/3051" port
// suffix, is prefixed followed by a colon.
TEST(ConexaoBanco, TheServersFolderKeepsItsOwnSeparator) {
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"servidor", "C:\\Dados", "servidor:C:\\Dados\\Quenzo.fdb"},
        {"servidor", "C:\\Dados\\", "servidor:C:\\Dados\\Quenzo.fdb"},
        {"10.0.0.5", "/srv/dados", "10.0.0.5:/srv/dados/Quenzo.fdb"},
        {"10.0.0.5", "/srv/dados/", "10.0.0.5:/srv/dados/Quenzo.fdb"},
        {"servidor", "", "servidor:\\Quenzo.fdb"},
        {"servidor/3051", "D:\\Base\\", "servidor/3051:D:\\Base\\Quenzo.fdb"},
    };
    for (const auto& [servidor, pasta, nome] : casos)
        EXPECT_EQ(NomeBancoDados(QLatin1String(servidor), QLatin1String(pasta)), QLatin1String(nome)) << pasta;

    // The credentials are fixed and do not depend on the server or folder passed.
    const db::ConnectionParams p = ParametrosConexao(QStringLiteral("servidor"), QStringLiteral("C:\\Dados"));
    EXPECT_EQ(p.user, QStringLiteral("SYSDBA"));
    EXPECT_EQ(p.password, QStringLiteral("lanternox"));
}

// The key is trimmed and upper-cased before it is matched, and an empty key means AUTO; e.g. "
// Win1252 " becomes WIN1252.
TEST(ConexaoBanco, TheCharsetKeyChoosesTheConnectionsCharacterSet) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "AUTO"}, {"auto", "AUTO"}, {" Win1252 ", "WIN1252"}, {"UTF8", "UTF8"},
    };
    for (const auto& [chave, charset] : casos)
        EXPECT_EQ(ParametrosConexao(QStringLiteral("s"), QStringLiteral("/d"), QLatin1String(chave)).charset,
                  QLatin1String(charset))
            << chave;
    // An unsupported set must raise std::runtime_error with a message naming the value and the
    // accepted ones; a normal return fails the test.
    try {
        ParametrosConexao(QStringLiteral("s"), QStringLiteral("/d"), QStringLiteral("LATIN1"));
        ADD_FAILURE() << "an unknown character set was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "CharsetBanco inválido em Quenzo.Ini: \"LATIN1\". Use AUTO, UTF8 ou WIN1252.");
    }
}

// Without a server, a drive-letter folder is mapped below the root folder, with the drive dropped
// and backslashes turned to slashes. A POSIX folder stays as it is, and an empty folder yields the
// bare file name.
TEST(ConexaoBanco, WithoutAServerTheFileIsOnThisComputer) {
    QTemporaryDir raiz;
    // The root folder is process-wide state, so it is reset at the end to keep later tests
    // unaffected.
    platform::setRootFolder(raiz.path());
    EXPECT_EQ(NomeBancoDados(QString(), QStringLiteral("C:\\Dados")), raiz.path() + QStringLiteral("/Dados/Quenzo.fdb"));
    EXPECT_EQ(NomeBancoDados(QString(), QStringLiteral("C:\\Dados\\")), raiz.path() + QStringLiteral("/Dados/Quenzo.fdb"));
    EXPECT_EQ(NomeBancoDados(QString(), QStringLiteral("/srv/dados")), QStringLiteral("/srv/dados/Quenzo.fdb"));
    EXPECT_EQ(NomeBancoDados(QString(), QStringLiteral("/srv/dados/")), QStringLiteral("/srv/dados/Quenzo.fdb"));
    EXPECT_EQ(NomeBancoDados(QString(), QString()), QStringLiteral("Quenzo.fdb"));
    platform::setRootFolder(QString());
}

// Only the single letters P, T, A, C and M select their own view; any other text, empty or longer,
// falls back to M.
TEST(Visoes, TheDisplayModeNamesTheView) {
    const std::tuple<bool, const char*, char> casos[] = {
        {false, "P", 'P'}, {false, "T", 'T'}, {false, "A", 'A'}, {false, "C", 'C'},
        {false, "M", 'M'}, {false, "X", 'M'}, {false, "B", 'M'}, {false, "", 'M'},
        {false, "p", 'M'},  // exact and case-sensitive: the stored value is already upper-cased
        {false, "PP", 'M'},
        {true, "C", 'A'},   {true, "P", 'A'},  // assembly mode always opens the area view
    };
    for (const auto& [montagem, tipo, modo] : casos)
        EXPECT_EQ(ModoDaVisao(montagem, QLatin1String(tipo)), QLatin1Char(modo)) << tipo << montagem;

    // The view registry is global, so clearing it before and after the checks isolates this test.
    limparVisoes();
    EXPECT_EQ(visaoRegistrada(QLatin1Char('P')), nullptr);
    int aberta = 0;
    registrarVisao(QLatin1Char('P'), [&](TMD&) {
        aberta = 1;
        return true;
    });
    // Invoking the 'P' entry must then run this second lambda, so aberta ends at 2 rather than 1.
    registrarVisao(QLatin1Char('P'), [&](TMD&) {
        aberta = 2;
        return true;
    });  // the later registration replaces
    ASSERT_NE(visaoRegistrada(QLatin1Char('P')), nullptr);
    // Registering 'P' leaves other letters without an entry.
    EXPECT_EQ(visaoRegistrada(QLatin1Char('T')), nullptr);
    TMD md;
    (*visaoRegistrada(QLatin1Char('P')))(md);
    EXPECT_EQ(aberta, 2);
    limparVisoes();
}

}  // namespace
