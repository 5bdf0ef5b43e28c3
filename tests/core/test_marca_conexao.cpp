// The title bar's mark of a lost connection: it appears without a modal box, the
// screen keeps refreshing behind it, and it goes away when the server answers again;
// a cook's action during the outage is told as not recorded.

#include "core/barra_titulo.h"
#include "core/logica_tela.h"
#include "core/marca_conexao.h"
#include "recording_dialogs.h"
#include "services/tmd.h"
#include "test_database.h"

#include <QDialog>
#include <chrono>
#include <gtest/gtest.h>

using namespace trp;

namespace {

TEST(MarcaConexaoTexto, WhatTheMarkSays) {
    const QDateTime desde(QDate(2026, 12, 12), QTime(14, 32, 5));
    const struct {
        std::optional<QDateTime> desde, acao;
        QDateTime agora;
        const char* texto;
    } casos[] = {
        {std::nullopt, std::nullopt, desde, ""},
        {desde, std::nullopt, desde.addSecs(90), "Sem conexão desde 14:32:05"},
        {desde, desde.addSecs(20), desde.addSecs(90), "Sem conexão desde 14:32:05 - ação não registrada"},
        {desde, desde.addSecs(-300), desde.addSecs(90), "Sem conexão desde 14:32:05"},  // an earlier outage's
        {std::nullopt, desde, desde.addSecs(10), "Ação não registrada: sem conexão às 14:32:05"},
        {std::nullopt, desde, desde.addSecs(15), ""},  // long enough after the server came back
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoMarcaConexao(c.desde, c.acao, c.agora), QString::fromUtf8(c.texto)) << c.texto;
}

// A screen's logic that reads the database on a cook's action.
class LogicaDeTeste : public LogicaTela {
public:
    explicit LogicaDeTeste(TMD& md) : LogicaTela(md), md_(md) {}
    bool ler() {
        Query q;
        return md_.Consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), q, transacao::Principal) ==
               resultado::Sucesso;
    }
    TMD& md_;
};

class MarcaConexaoTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("marca_conexao")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        md.Conectar(banco->params());
        md.sTRP_TIPO = QStringLiteral("C");
        form.setObjectName(QStringLiteral("frmTRPQuenzo"));
        form.resize(1024, 300);
        painel = new QWidget(&form);
        painel->setGeometry(0, 0, 1024, 31);
        MontarBarraTitulo(md, painel, true, false, QStringLiteral("TRPQuenzo - Teste "));
        marca = painel->findChild<MarcaConexao*>(QStringLiteral("lblSemConexao"));
        ASSERT_TRUE(marca);
        form.show();
    }
    void matarConexao() {
        banco->exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1")
                        .arg(md.ibdConexao.attachmentId()));
    }
    bool marcaVisivel() {
        marca->Atualizar();
        return marca->isVisible();
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
    QDialog form;
    QWidget* painel = nullptr;
    MarcaConexao* marca = nullptr;
};
test::TestDatabase* MarcaConexaoTeste::banco = nullptr;

TEST_F(MarcaConexaoTeste, AKilledAttachmentShowsTheMarkUntilTheNextGoodRead) {
    LogicaDeTeste logica(md);
    EXPECT_FALSE(marcaVisivel());
    matarConexao();
    EXPECT_FALSE(logica.ler());  // a refresh meets the lost connection
    ASSERT_TRUE(marcaVisivel());
    EXPECT_TRUE(marca->text().startsWith(QStringLiteral("Sem conexão desde ")));
    EXPECT_EQ(marca->palette().color(QPalette::Window), QColor(0xD0, 0x00, 0x00));
    EXPECT_TRUE(dialogos.caixas.isEmpty());  // no modal box stops the refresh
    EXPECT_TRUE(logica.ler());               // the next refresh attaches again
    EXPECT_FALSE(marcaVisivel());
}

TEST_F(MarcaConexaoTeste, AnUnreachableServerKeepsTheMarkAndACooksActionIsToldNotRecorded) {
    LogicaDeTeste logica(md);
    auto agora = std::chrono::steady_clock::time_point{};
    md.ibdConexao.setClock([&agora] { return agora; });
    db::ConnectionParams longe = banco->params();
    longe.database = QStringLiteral("127.0.0.1/3999:/var/tmp/nada.fdb");  // nothing listens there
    longe.connectTimeoutSeconds = 2;
    matarConexao();
    md.ibdConexao.setParams(longe);

    for (int tique = 0; tique < 3; ++tique) EXPECT_FALSE(logica.ler());
    ASSERT_TRUE(marcaVisivel());
    EXPECT_FALSE(marca->text().contains(QStringLiteral("não registrada")));
    logica.Executar([&] { logica.ler(); });  // the cook touches a line meanwhile
    EXPECT_TRUE(marcaVisivel());
    EXPECT_TRUE(marca->text().endsWith(QStringLiteral(" - ação não registrada"))) << marca->text().toStdString();
    EXPECT_TRUE(dialogos.caixas.isEmpty());

    // The server is back: the first refresh after the retry interval reads again.
    md.ibdConexao.setParams(banco->params());
    agora += std::chrono::seconds(11);
    EXPECT_TRUE(logica.ler());
    EXPECT_TRUE(marcaVisivel());  // the lost action is still told for a while
    EXPECT_TRUE(marca->text().startsWith(QStringLiteral("Ação não registrada: sem conexão às ")));
}

}  // namespace
