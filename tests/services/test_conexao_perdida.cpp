// A lost attachment (server restarted, network down, attachment killed) is reported
// once; a new attachment is made in the background and the terminal goes on without
// a restart. What a network that stops answering does is in tests/app/test_sem_congelar.cpp.

#include "services/error_guard.h"
#include "services/tmd.h"
#include "recording_dialogs.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

    matarConexao(banco, md.ibdConexao().attachmentId());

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

    // Until the new attachment answers, operations fail at once, without waiting.
    EXPECT_EQ(md.Consultar(QStringLiteral("SELECT 2 AS X FROM RDB$DATABASE"), q, transacao::Principal),
              resultado::ErroBanco);
    QElapsedTimer espera;
    espera.start();
    while (!md.Conectado() && espera.elapsed() < 8000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(md.Conectado());
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT 2 AS X FROM RDB$DATABASE"), q, transacao::Principal),
              resultado::Sucesso);
    EXPECT_EQ(q->fieldByName(QStringLiteral("X")).asInteger(), 2);
    EXPECT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 1)"), modo_transacao::IniciarEConfirmar,
                             transacao::Principal),
              resultado::Sucesso);
    EXPECT_EQ(dialogos.caixas.size(), 1);

    // A later loss is reported again.
    matarConexao(banco, md.ibdConexao().attachmentId());
    md.Consultar(QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"), q, transacao::Auxiliar);
    EXPECT_EQ(dialogos.caixas.size(), 2);
}

}  // namespace
