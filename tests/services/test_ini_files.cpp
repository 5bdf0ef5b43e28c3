// Local INI files: Windows semantics for reading and writing, the missing-file
// warning, folders, and the integer conversions of the start-up keys.

#include "services/ini_files.h"
#include "platform/paths.h"
#include "recording_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trp;

namespace {

// Each test gets a fresh temporary folder as the platform root, so Windows names such as
// C:\TRPQuenzo\... land inside it. The helpers read and write raw bytes so that line ends and
// encodings can be compared exactly.
class IniFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        platform::setRootFolder(tmp.path());
    }
    // The root is cleared after each test so the path of this test's temporary folder, which is
    // removed with the fixture, does not stay in effect.
    void TearDown() override { platform::setRootFolder(QString()); }
    QString arquivo(const char* nome = "TRPQuenzo.Ini") const { return tmp.path() + QLatin1Char('/') + QLatin1String(nome); }
    void escrever(const QByteArray& bytes, const char* nome = "TRPQuenzo.Ini") {
        QFile f(arquivo(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that is missing or cannot be opened gives the marker "<missing>" rather than empty
    // bytes, so an empty file and no file compare differently.
    QByteArray ler(const char* nome = "TRPQuenzo.Ini") {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir tmp;
    test::RecordingDialogs dialogos;
};

TEST_F(IniFiles, ReadsTheWayWindowsDoes) {
    // The file has a second section differing only in case and a later "trp=4" in the same
    // section. The cases expect "3", so section and key names match in any case, blanks around
    // them are trimmed, and the first match wins.
    const QByteArray arquivoWindows =
        "; configuracao do terminal\r\n"
        "[Outra]\r\n"
        "Trp=9\r\n"
        "\r\n"
        "[ configuracoes ]\r\n"
        "  TRP = 3 \r\n"
        ";TerminalTRP=7\r\n"
        "FontTRP=\r\n"
        "Legenda=\"Balc\xe3o \"\r\n"  // Latin-1, quoted
        "trp=4\r\n"
        "[Configuracoes]\r\n"
        "OrdemConsolidado=2\r\n";
    escrever(arquivoWindows);
    struct Caso {
        const char* secao;
        const char* chave;
        QString esperado;
    };
    const Caso casos[] = {
        {"Configuracoes", "Trp", QStringLiteral("3")},           // names in any case, blanks trimmed, first key wins
        {"CONFIGURACOES", "trp", QStringLiteral("3")},
        {"Outra", "Trp", QStringLiteral("9")},
        {"Configuracoes", "TerminalTRP", QStringLiteral("<padrao>")},  // a comment is no key
        {"Configuracoes", "FontTRP", QString()},                   // present but empty: not the default
        {"Configuracoes", "Legenda", QStringLiteral("Balcão ")},   // quotes dropped, Latin-1 decoded
        {"Configuracoes", "Inexistente", QStringLiteral("<padrao>")},
        {"Inexistente", "Trp", QStringLiteral("<padrao>")},
    };
    // Every lookup passes "<padrao>" as its default, so a missing key can be told apart from a key
    // that is present and empty, as FontTRP shows.
    for (const Caso& c : casos)
        EXPECT_EQ(LerIni(arquivo(), QLatin1String(c.secao), QLatin1String(c.chave), QStringLiteral("<padrao>")), c.esperado)
            << c.secao << "/" << c.chave;
    EXPECT_TRUE(dialogos.textos.isEmpty());

    // The same text stored as UTF-8 bytes is also expected back as "Balcão", so the reader accepts
    // both encodings.
    escrever("[Configuracoes]\nLegenda=Balc\xc3\xa3o\n", "utf8.ini");
    EXPECT_EQ(LerIni(arquivo("utf8.ini"), QStringLiteral("Configuracoes"), QStringLiteral("Legenda"), QString()),
              QStringLiteral("Balcão"));
}

TEST_F(IniFiles, WritingOneKeyKeepsEveryOtherLine) {
    struct Caso {
        const char* nome;
        QByteArray antes;
        const char* secao;
        const char* chave;
        const char* valor;
        QByteArray depois;
    };
    // Each case starts from exact bytes and expects exact bytes back. The file's CRLF or LF line
    // ends are kept, a new key goes after the last key of its section and before a blank line, a
    // missing section is appended after adding a line end, and a new file gets CRLF.
    const Caso casos[] = {
        {"replaces the value, keeps comments, spelling and CRLF",
         "; terminal da cozinha\r\n[CONFIGURACOES]\r\nTRP=3\r\nFontTRP=14 \r\n\r\n[Outra]\r\nTrp=9\r\n",
         "Configuracoes", "Trp", "5",
         "; terminal da cozinha\r\n[CONFIGURACOES]\r\nTRP=5\r\nFontTRP=14 \r\n\r\n[Outra]\r\nTrp=9\r\n"},
        {"adds a key at the end of its section, before the blank line",
         "[Configuracoes]\nTrp=3\n\n[Outra]\nX=1\n", "configuracoes", "TerminalTRP", "2",
         "[Configuracoes]\nTrp=3\nTerminalTRP=2\n\n[Outra]\nX=1\n"},
        {"adds the section to a file without a final line end",
         "[Outra]\r\nX=1", "Configuracoes", "Trp", "1",
         "[Outra]\r\nX=1\r\n[Configuracoes]\r\nTrp=1\r\n"},
        {"a Latin-1 file stays Latin-1",
         "[Configuracoes]\r\nLegenda=Balc\xe3o\r\n", "Configuracoes", "Trp", "1",
         "[Configuracoes]\r\nLegenda=Balc\xe3o\r\nTrp=1\r\n"},
        {"a new file", QByteArray(), "Configuracoes", "Trp", "7", "[Configuracoes]\r\nTrp=7\r\n"},
    };
    for (const Caso& c : casos) {
        // The file is removed first because escrever is skipped for a null array, so the "a new
        // file" case starts with nothing rather than with an empty file.
        QFile::remove(arquivo());
        if (!c.antes.isNull()) escrever(c.antes);
        GravarIni(arquivo(), QLatin1String(c.secao), QLatin1String(c.chave), QLatin1String(c.valor));
        EXPECT_EQ(ler(), c.depois) << c.nome;
    }
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(IniFiles, SystemNamesReachTheFileWhateverItsCase) {
    // Folder and file exist only in case spellings unlike the name asked for. Reading and writing
    // must find them by a case-insensitive match, and the last check shows no second TRPQuenzo
    // folder was made.
    QDir().mkpath(tmp.path() + QStringLiteral("/trpquenzo"));
    escrever("[Configuracoes]\r\nTrp=3\r\n", "trpquenzo/TRPQUENZO.INI");
    const QString nome = QStringLiteral("C:\\TRPQuenzo\\TRPQuenzo.Ini");
    EXPECT_EQ(LerIni(nome, QStringLiteral("Configuracoes"), QStringLiteral("Trp"), QString()), QStringLiteral("3"));
    GravarIni(nome, QStringLiteral("Configuracoes"), QStringLiteral("TerminalTRP"), QStringLiteral("2"));
    EXPECT_EQ(ler("trpquenzo/TRPQUENZO.INI"), QByteArray("[Configuracoes]\r\nTrp=3\r\nTerminalTRP=2\r\n"));
    EXPECT_FALSE(QFile::exists(tmp.path() + QStringLiteral("/TRPQuenzo")));
}

TEST_F(IniFiles, AMissingFileWarnsOncePerReadAndGivesTheDefault) {
    EXPECT_EQ(LerIni(arquivo("Quenzo.Ini"), QStringLiteral("Configuracoes"), QStringLiteral("LojaPadrao"), QStringLiteral("1")),
              QStringLiteral("1"));
    EXPECT_EQ(LerIni(arquivo("Quenzo.Ini"), QStringLiteral("Configuracoes"), QStringLiteral("Servidor"), QString()), QString());
    // The warning comes on every read of the missing file, so two reads give two identical boxes.
    const QString aviso = QStringLiteral("Arquivo Inexistente: \n") + arquivo("Quenzo.Ini");
    EXPECT_EQ(dialogos.caixas, (QStringList{aviso, aviso}));

    // A folder of that name is no file: it counts as missing.
    QDir().mkpath(arquivo("Pasta.Ini"));
    dialogos.limpar();
    // LerIniInteiro behaves the same way: it returns the default 0 and raises one warning.
    EXPECT_EQ(LerIniInteiro(arquivo("Pasta.Ini"), QStringLiteral("Configuracoes"), QStringLiteral("Trp"), 0), 0);
    EXPECT_EQ(dialogos.caixas.size(), 1);
}

TEST_F(IniFiles, WritingWhereNoFileCanBeRaisesAnError) {
    // When the folder is missing, GravarIni is expected to throw std::runtime_error rather than
    // create the folder.
    try {
        GravarIni(tmp.path() + QStringLiteral("/semPasta/TRPQuenzo.Ini"), QStringLiteral("Configuracoes"),
                  QStringLiteral("Trp"), QStringLiteral("1"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo: ")));
    }
}

TEST_F(IniFiles, CriarDiretorioMakesOneLevel) {
    QDir().mkpath(tmp.path() + QStringLiteral("/TRPQuenzo"));
    // The modification time is taken first, so the check after it shows that an existing folder is
    // left untouched and the call still returns true; a trailing backslash is accepted.
    const QDateTime antes = QFileInfo(tmp.path() + QStringLiteral("/TRPQuenzo")).lastModified();
    EXPECT_TRUE(CriarDiretorio(QStringLiteral("C:\\TRPQuenzo\\")));
    EXPECT_EQ(QFileInfo(tmp.path() + QStringLiteral("/TRPQuenzo")).lastModified(), antes);

    EXPECT_TRUE(CriarDiretorio(QStringLiteral("C:\\PDVQuenzo")));
    EXPECT_TRUE(QFileInfo(tmp.path() + QStringLiteral("/PDVQuenzo")).isDir());

    // Only the last level is created: with Falta missing the call throws, and the message ends
    // with a carriage return followed by the mapped path in forward slashes.
    try {
        CriarDiretorio(QStringLiteral("C:\\Falta\\TRPQuenzo\\"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Não foi possível criar o seguinte diretório: \r") + tmp.path() + QStringLiteral("/Falta/TRPQuenzo"));
    }
}

TEST(IniConversoes, EmptyOrNonNumericGivesTheDefault) {
    // With 12 as the default, " 8 " shows that surrounding blanks are allowed, while "3x" gives
    // the default rather than its leading digit.
    const std::pair<const char*, int> casos[] = {{"", 12}, {"abc", 12}, {"3x", 12}, {"14", 14}, {" 8 ", 8}, {"-3", -3}, {"0", 0}};
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(InteiroOuPadrao(QLatin1String(texto), 12), esperado) << texto;
}

}  // namespace
