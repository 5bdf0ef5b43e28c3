// A lost attachment (server restarted, network down, attachment killed) is reported
// once, and the next operation attaches again without restarting the terminal.

#include "services/error_guard.h"
#include "services/tmd.h"
#include "recording_dialogs.h"
#include "test_database.h"

#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

using namespace trp;

namespace {

void matarConexao(test::TestDatabase& banco, long long id) {
    banco.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(id));
}

TEST(ConexaoPerdida, ReportedOnceAndReattachedOnNextOperation) {
    test::TestDatabase banco(QStringLiteral("conexao_perdida"));
    test::RecordingDialogs dialogos;
    TMD md;
    md.Conectar(banco.params());
    Query q;
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"), q, transacao::Principal),
              resultado::Sucesso);

    matarConexao(banco, md.ibdConexao.attachmentId());

    // The refresh tick that meets the loss: one message, and reading its query
    // abandons the tick quietly under the general handler.
    QTimer refresh;
    refresh.start(2000);
    const bool ok = executarProtegido(
        [&] {
            refresh.stop();
            md.Consultar(QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"), q, transacao::Principal);
            q->fieldByName(QStringLiteral("X")).asInteger();
        },
        {&refresh});
    EXPECT_FALSE(ok);
    EXPECT_TRUE(refresh.isActive());
    ASSERT_EQ(dialogos.caixas.size(), 1);
    EXPECT_TRUE(dialogos.caixas[0].startsWith(QStringLiteral("A conexão com o banco de dados foi perdida.")));

    // The next operation attaches again and the caller simply goes on.
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT 2 AS X FROM RDB$DATABASE"), q, transacao::Principal),
              resultado::Sucesso);
    EXPECT_EQ(q->fieldByName(QStringLiteral("X")).asInteger(), 2);
    EXPECT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 1)"), modo_transacao::IniciarEConfirmar,
                             transacao::Principal),
              resultado::Sucesso);
    EXPECT_EQ(dialogos.caixas.size(), 1);

    // A later loss is reported again.
    matarConexao(banco, md.ibdConexao.attachmentId());
    md.Consultar(QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"), q, transacao::Auxiliar);
    EXPECT_EQ(dialogos.caixas.size(), 2);
}

TEST(ConexaoPerdida, ServerUnreachableIsReportedOnceAcrossTicks) {
    test::RecordingDialogs dialogos;
    TMD md;
    db::ConnectionParams p = test::serverParams(QStringLiteral("nada.fdb"));
    p.database = QStringLiteral("127.0.0.1/3999:/var/tmp/nada.fdb");  // nothing listens there
    p.connectTimeoutSeconds = 2;
    md.ibdConexao.setParams(p);
    Query q;
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(md.Consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), q, transacao::Principal),
                  resultado::ErroBanco);
    EXPECT_EQ(dialogos.caixas.size(), 1);
    EXPECT_THROW(q->recordCount(), db::ConnectionLostError);
}

// While the server is away, a refresh every second or two must not wait for the
// connect timeout on every tick: a failed attach is tried again only after an interval.
TEST(ConexaoPerdida, AFailedAttachIsRetriedOnlyAfterAnInterval) {
    test::TestDatabase banco(QStringLiteral("conexao_intervalo"));
    test::RecordingDialogs dialogos;
    TMD md;
    // The interval is the production one, measured on a clock the test moves.
    auto agora = std::chrono::steady_clock::time_point{};
    md.ibdConexao.setClock([&agora] { return agora; });
    db::ConnectionParams longe = banco.params();
    longe.database = QStringLiteral("127.0.0.1/3999:/var/tmp/nada.fdb");
    md.ibdConexao.setParams(longe);
    Query q;
    EXPECT_EQ(md.Consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), q, transacao::Principal), resultado::ErroBanco);

    // The server is back, but the interval has not passed: no attach is tried yet.
    md.ibdConexao.setParams(banco.params());
    EXPECT_EQ(md.Consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), q, transacao::Principal), resultado::ErroBanco);
    EXPECT_FALSE(md.ibdConexao.isAttached());

    agora += std::chrono::seconds(9);
    EXPECT_EQ(md.Consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), q, transacao::Principal), resultado::ErroBanco);
    EXPECT_FALSE(md.ibdConexao.isAttached());
    agora += std::chrono::seconds(1);
    EXPECT_EQ(md.Consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), q, transacao::Principal), resultado::Sucesso);
    EXPECT_EQ(dialogos.caixas.size(), 1);
}

}  // namespace
