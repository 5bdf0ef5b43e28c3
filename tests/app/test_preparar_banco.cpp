// A store's database as the suite's installer makes it (none of the terminal's
// indexes): the start warns and works, "--prepare-database" adds the indexes through
// the same "Quenzo.Ini", and the next start says nothing.

#include "app/inicializacao.h"
#include "app/preparar_banco.h"
#include "platform/paths.h"
#include "services/indices_terminal.h"
#include "arquivos_teste.h"
#include "recording_dialogs.h"
#include "saida_preparar_banco.h"
#include "scenario/schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace trp;

namespace {

// Each test gets a database built with the schema but none of its indexes. Its current folder,
// root folder and TRP_PROGRAM_DIR point at temporary folders, with Trp=1 in the station file.
// TearDown restores these process-wide settings, which would otherwise carry into later tests.
class PrepararBancoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        db::Connection c;
        db::ConnectionParams p;
        p.database = dados.path() + QStringLiteral("/Quenzo.fdb");
        c.setParams(p);
        tools::createDatabaseWithSchema(c, {.indexes = false});
        c.detach();
        // The terminal lock is a file of the current folder: one of the test's own.
        anterior = QDir::currentPath();
        QDir::setCurrent(atual.path());
        platform::setRootFolder(raiz.path());
        qputenv("TRP_PROGRAM_DIR", programa.path().toLocal8Bit());
        escrever(raiz.path() + QStringLiteral("/TRPQuenzo/TRPQuenzo.Ini"), "[Configuracoes]\r\nTrp=1\r\nTerminalTRP=1\r\n");
        quenzoIni("");
    }
    void TearDown() override {
        QDir::setCurrent(anterior);
        platform::setRootFolder(QString());
        qunsetenv("TRP_PROGRAM_DIR");
    }

    static void escrever(const QString& caminho, const QByteArray& texto) { test::escreverArquivo(caminho, texto); }
    // Servidor stays empty and PathDB names the data folder; outrasChaves adds further keys under
    // [Configuracoes], such as CharsetBanco.
    void quenzoIni(const QByteArray& outrasChaves) {
        escrever(programa.path() + QStringLiteral("/Quenzo.Ini"),
                 "[Configuracoes]\r\nServidor=\r\nPathDB=" + dados.path().toLocal8Bit() + "\r\n" + outrasChaves);
    }
    static Inicializacao::Servicos servicos() {
        return {[](TMD&, const QString&, std::int16_t&, std::int16_t&) { return false; },
                [](const QString&, const QString&, bool, bool, int) { return true; },
                nullptr};
    }
    // The command's exit status and its output.
    static std::pair<int, QString> prepararBanco() { return test::ExecutarPrepararBanco(); }

    QTemporaryDir dados, raiz, programa, atual;
    QString anterior;
    // Collects the messages the start shows, as caixas and textos, for the assertions to read.
    test::RecordingDialogs dialogos;
};

// Without the indexes the first start shows exactly one box naming IX_TRP_ESTACAO_SEQ and the
// command. The command then prints one "Criado: " per index, and the next start is silent. A
// second run creates nothing and reports each index as "Já existe: ".
TEST_F(PrepararBancoTeste, TheStartWarnsOnceTheCommandAddsTheIndexesOnce) {
    {
        Inicializacao dm(servicos());
        ASSERT_TRUE(dm.DataModuleCreate({}));
        ASSERT_EQ(dialogos.caixas.size(), 1) << dialogos.textos.join('|').toStdString();
        EXPECT_TRUE(dialogos.caixas[0].contains(QStringLiteral("IX_TRP_ESTACAO_SEQ em TRP")));
        EXPECT_TRUE(dialogos.caixas[0].contains(QStringLiteral("\"trpquenzo --prepare-database\"")));
    }

    auto [status, saida] = prepararBanco();
    EXPECT_EQ(status, 0) << saida.toStdString();
    // The expected count follows IndicesDoTerminal, so the test tracks that list instead of a
    // fixed number.
    const auto indices = static_cast<qsizetype>(IndicesDoTerminal().size());
    EXPECT_EQ(saida.count(QStringLiteral("Criado: ")), indices) << saida.toStdString();

    // Cleared so the second start is judged alone.
    dialogos.limpar();
    {
        Inicializacao dm(servicos());
        ASSERT_TRUE(dm.DataModuleCreate({}));
        EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join('|').toStdString();
    }
    std::tie(status, saida) = prepararBanco();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(saida.count(QStringLiteral("Criado: ")), 0) << saida.toStdString();
    EXPECT_EQ(saida.count(QStringLiteral("Já existe: ")), indices) << saida.toStdString();
}

// win1252 is accepted whatever its case and reported as WIN1252 by the connection. latin1 makes
// the start return false with exactly one message, and the command ends with status 1 naming the
// key.
TEST_F(PrepararBancoTeste, TheCharsetKeyOfQuenzoIni) {
    quenzoIni("CharsetBanco=win1252\r\n");
    {
        Inicializacao dm(servicos());
        ASSERT_TRUE(dm.DataModuleCreate({})) << dialogos.textos.join('|').toStdString();
        EXPECT_EQ(dm.md.ibdConexao().charsetInUse(), QStringLiteral("WIN1252"));
    }
    // A value it does not know ends the start and the command with a message naming it.
    quenzoIni("CharsetBanco=latin1\r\n");
    dialogos.limpar();
    Inicializacao dm(servicos());
    EXPECT_FALSE(dm.DataModuleCreate({}));
    ASSERT_EQ(dialogos.textos.size(), 1);
    EXPECT_TRUE(dialogos.textos[0].contains(QStringLiteral("CharsetBanco inválido em Quenzo.Ini: \"latin1\"")))
        << dialogos.textos[0].toStdString();
    const auto [status, saida] = prepararBanco();
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(saida.contains(QStringLiteral("CharsetBanco inválido"))) << saida.toStdString();
}

}  // namespace
