// The title bar's mark of a lost connection: it appears without a modal box, the
// screen keeps refreshing behind it, and it goes away when the server answers again;
// a cook's action during the outage is told as not recorded.

#include "core/barra_titulo.h"
#include "core/logica_tela.h"
#include "core/marca_conexao.h"
#include "recording_dialogs.h"
#include "services/tmd.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <chrono>
#include <gtest/gtest.h>

using namespace trp;

namespace {

TEST(MarcaConexaoTexto, WhatTheMarkSays) {
    const QDateTime desde(QDate(2026, 12, 12), QTime(14, 32, 5));
    const QDateTime volta = desde.addSecs(120);
    const struct {
        EstadoConexao estado;
        QDateTime agora;
        const char* texto;
    } casos[] = {
        {{}, desde, ""},
        {{desde, 0, {}, false}, desde.addSecs(90), "Sem conexão desde 14:32:05"},
        {{desde, 1, {}, false}, desde.addSecs(90), "Sem conexão desde 14:32:05 - 1 ação não registrada"},
        {{desde, 3, {}, false}, desde.addSecs(90), "Sem conexão desde 14:32:05 - 3 ações não registradas"},
        // After the return the refused actions are told for 15 s counted from the return,
        // however long ago the cook made them.
        {{{}, 2, volta, false}, volta.addSecs(14), "2 ações não registradas durante a falta de conexão"},
        {{{}, 2, volta, false}, volta.addSecs(15), ""},
        {{{}, 0, volta, false}, volta.addSecs(1), ""},
        {{{}, 0, volta, true}, volta.addSecs(1), "gravação sem resposta: a tela mostra o que o banco registrou"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoMarcaConexao(c.estado, c.agora), QString::fromUtf8(c.texto)) << c.texto;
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
                        .arg(md.ibdConexao().attachmentId()));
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

// Runs the event loop until cond holds or the time runs out.
bool esperarAte(const std::function<bool()>& cond, int ms = 8000) {
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
}

TEST_F(MarcaConexaoTeste, AKilledAttachmentShowsTheMarkAndTheReturnRefreshesAtOnce) {
    md.intervaloReconexao = std::chrono::milliseconds(300);
    LogicaDeTeste logica(md);
    EXPECT_FALSE(marcaVisivel());
    matarConexao();
    EXPECT_FALSE(logica.ler());  // a refresh meets the lost connection
    ASSERT_TRUE(marcaVisivel());
    EXPECT_TRUE(marca->text().startsWith(QStringLiteral("Sem conexão desde ")));
    EXPECT_EQ(marca->palette().color(QPalette::Window), QColor(0xD0, 0x00, 0x00));
    EXPECT_TRUE(dialogos.caixas.isEmpty());  // no modal box stops the refresh
    // Until a new attachment answers, a cook's action is refused at once, never queued.
    EXPECT_FALSE(logica.Executar([&] { Query q; md.Consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), q, transacao::Principal); q->recordCount(); }));
    EXPECT_EQ(md.AcoesNaoRegistradas(), 1);
    ASSERT_TRUE(esperarAte([&] { return md.Conectado(); }));  // attached again in the background
    EXPECT_TRUE(logica.ler());
    EXPECT_TRUE(marcaVisivel());  // the refused action is told for a while after the return
    EXPECT_EQ(marca->text(), QStringLiteral("1 ação não registrada durante a falta de conexão"));
}

}  // namespace
