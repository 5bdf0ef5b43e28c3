// The till window file: its last line is the class of the till program's window.

#include "platform/paths.h"
#include "platform/till_window_file.h"

#include "arquivos_teste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trp::platform;

namespace {

// Each case has its own root with the file at root/<folder>/LOG_TRPMontagem.DAT. A missing file,
// an empty file or a blank last line gives an empty class. A trailing empty line counts as the
// last line and is not skipped.
TEST(TillWindowFile, LastLineNamesTheTillWindow) {
    struct Case {
        const char* name;
        const char* folder;  // under the root; nullptr: no file
        QByteArray text;
        QString expected;
    };
    // The byte-order mark is dropped, and the folder is found whatever its case on disk. Non-UTF-8
    // byte 0xE7 reads as "ç".
    const Case cases[] = {
        {"missing file", nullptr, {}, {}},
        {"empty file", "PDVQuenzo", {}, {}},
        {"one line without a break", "PDVQuenzo", "TfrmPDV", QStringLiteral("TfrmPDV")},
        {"one line", "PDVQuenzo", "TfrmPDV\n", QStringLiteral("TfrmPDV")},
        {"the last of several", "PDVQuenzo", "Antiga\nOutra\nTfrmPDV\n", QStringLiteral("TfrmPDV")},
        {"trailing empty line", "PDVQuenzo", "TfrmPDV\n\n", {}},
        {"a blank last line", "PDVQuenzo", "TfrmPDV\n  \r\n", {}},
        {"CRLF", "PDVQuenzo", "Antiga\r\nTfrmPDV\r\n", QStringLiteral("TfrmPDV")},
        {"CRLF, last line without a break", "PDVQuenzo", "Antiga\r\nTfrmPDV", QStringLiteral("TfrmPDV")},
        {"a lone break", "PDVQuenzo", "\r\n", {}},
        {"byte-order mark", "PDVQuenzo", "\xEF\xBB\xBFTfrmPDV\r\n", QStringLiteral("TfrmPDV")},
        {"upper-case folder on disk", "PDVQUENZO", "TfrmPDV\r\n", QStringLiteral("TfrmPDV")},
        {"lower-case folder on disk", "pdvquenzo", "TfrmPDV\n", QStringLiteral("TfrmPDV")},
        {"Windows code page", "PDVQuenzo", "Ca\xE7" "a\n", QStringLiteral("Ca\u00E7a")},
    };
    // A fresh temporary folder per case, so no file left by an earlier case is found.
    for (const Case& c : cases) {
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        setRootFolder(tmp.path());
        if (c.folder)
            trp::test::escreverArquivo(tmp.path() + QLatin1Char('/') + QLatin1String(c.folder) +
                                           QStringLiteral("/LOG_TRPMontagem.DAT"),
                                       c.text);
        EXPECT_EQ(LerClasseJanelaPDV(), c.expected) << c.name;
    }
    // Resets the root so later tests use the default.
    setRootFolder(QString());
}

// A till that appends a line per start lets the file grow: the last line is found
// however far its start lies from the end, also across the blocks read.
TEST(TillWindowFile, LongFileAndLongLastLine) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    setRootFolder(tmp.path());
    QByteArray text;
    // 20000 lines of about 17 to 21 bytes each, some 380 KB before the last line.
    for (int i = 0; i < 20000; ++i) text += "JanelaAntiga" + QByteArray::number(i) + "\r\n";
    const QByteArray longa(10000, 'L');
    trp::test::escreverArquivo(tmp.path() + QStringLiteral("/PDVQuenzo/LOG_TRPMontagem.DAT"),
                               text + "TfrmPDV\r\n");
    EXPECT_EQ(LerClasseJanelaPDV(), QStringLiteral("TfrmPDV"));
    trp::test::escreverArquivo(tmp.path() + QStringLiteral("/PDVQuenzo/LOG_TRPMontagem.DAT"),
                               text + longa + "\r\n");
    EXPECT_EQ(LerClasseJanelaPDV(), QString::fromLatin1(longa));
    // A file that is one 10000-byte line with no break: the whole file is its last line.
    trp::test::escreverArquivo(tmp.path() + QStringLiteral("/PDVQuenzo/LOG_TRPMontagem.DAT"), longa);
    EXPECT_EQ(LerClasseJanelaPDV(), QString::fromLatin1(longa));
    setRootFolder(QString());
}

}  // namespace
