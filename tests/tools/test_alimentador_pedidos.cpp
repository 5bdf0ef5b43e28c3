// The in-process order feeder against the real server: an order per tick, nothing
// after stop(), and failures reported without ever leaving the timer slot.

#include "db/connection.h"
#include "scenario/alimentador_pedidos.h"
#include "scenario/loja_simulada.h"
#include "test_database.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace trp;
using namespace trp::tools;
using namespace std::chrono_literals;

namespace {

// Runs the event loop until the condition holds or a generous time has passed.
bool esperar(const std::function<bool()>& condicao, std::chrono::milliseconds limite = 30s) {
    // Checks the condition before each slice and only then the clock, so a condition already true
    // returns at once. After the limit it gives up on the next failed check, at most about one 20
    // ms slice late.
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > limite.count()) return false;
        // A nested event loop that quits after 20 ms lets queued signals and the feeder's timer
        // ticks run in this thread while the test waits.
        QEventLoop loop;
        QTimer::singleShot(20ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// One database per suite, shared by every test through the static pointer. SetUpTestSuite builds
// it once with the simulated store, and TearDownTestSuite deletes it.
class AlimentadorPedidosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco = new test::TestDatabase(QStringLiteral("alimentador"));
        Cenario cenario(banco->admin());
        montarLojaSimulada(cenario, {});
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    // Counts distinct (TRP_CODIGO, CAI_DATA, TRP_SEQ) triples among main rows (TRP_SEQAUX = 1).
    // Component rows are left out, so an item with parts counts once.
    static int pedidosNoBanco() {
        return banco->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT TRP_CODIGO, CAI_DATA, TRP_SEQ FROM "
                                            "TRP WHERE TRP_SEQAUX = 1)"))
            .toInt();
    }
    static test::TestDatabase* banco;
};
test::TestDatabase* AlimentadorPedidosTest::banco = nullptr;

TEST_F(AlimentadorPedidosTest, WritesAnOrderPerTickUntilStopped) {
    // Writes to stations 1 and 5, with seed 3 and one tick every 50 ms.
    AlimentadorPedidos alimentador(banco->params(), {.estacoes = {1, 5}, .semente = 3}, 50ms);
    std::vector<PedidoSimulado> recebidos;
    // The lambda appends to the local vector by reference. The feeder lives in this thread, so the
    // signal runs in the slot directly while esperar turns the event loop.
    QObject::connect(&alimentador, &AlimentadorPedidos::pedidoGravado,
                     [&](const PedidoSimulado& p) { recebidos.push_back(p); });
    const int antes = pedidosNoBanco();

    alimentador.start();
    EXPECT_TRUE(alimentador.isRunning());
    // ASSERT ends the test if three orders never arrive. That way the checks below never run on a
    // feeder that did not start.
    ASSERT_TRUE(esperar([&] { return alimentador.pedidosGravados() >= 3; }));
    alimentador.stop();
    EXPECT_FALSE(alimentador.isRunning());

    EXPECT_EQ(alimentador.falhas(), 0);
    ASSERT_EQ(static_cast<int>(recebidos.size()), alimentador.pedidosGravados());
    EXPECT_GT(pedidosNoBanco(), antes);
    // For each station's written order, the rows the server holds under its code and first
    // sequence must equal the reported rows carrying that same sequence.
    for (const PedidoSimulado& p : recebidos)
        for (const PedidoGravado& g : p.gravados)
            EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_CODIGO = %1 AND TRP_SEQ = %2")
                                        .arg(QString::number(g.trp), QString::number(g.primeiroSeq()))),
                      QString::number(std::count_if(g.linhas.begin(), g.linhas.end(), [&](const LinhaTRP& l) {
                          return l.seq == g.primeiroSeq();
                      })));

    // Stopped: further ticks of the event loop write nothing.
    const int gravados = alimentador.pedidosGravados();
    const int noBanco = pedidosNoBanco();
    // The condition is never true, so this always waits the full 300 ms. Any tick still pending
    // would fire in that time and show up in the counts below.
    esperar([] { return false; }, 300ms);
    EXPECT_EQ(alimentador.pedidosGravados(), gravados);
    EXPECT_EQ(pedidosNoBanco(), noBanco);
}

TEST_F(AlimentadorPedidosTest, ADatabaseThatCannotBeOpenedIsReportedAndRetried) {
    db::ConnectionParams p = banco->params();
    // A file name with this process's pid, in the test server's folder, that the suite never
    // creates, so opening it fails on every tick.
    p.database = test::serverParams(QStringLiteral("nao-existe-%1.fdb").arg(::getpid())).database;
    AlimentadorPedidos alimentador(p, {}, 20ms);
    QStringList mensagens;
    QObject::connect(&alimentador, &AlimentadorPedidos::falhou, [&](const QString& m) { mensagens << m; });

    alimentador.start();
    // Each failure leaves the slot normally and the next tick tries again.
    ASSERT_TRUE(esperar([&] { return alimentador.falhas() >= 2; }));
    EXPECT_TRUE(alimentador.isRunning());
    alimentador.stop();
    EXPECT_EQ(alimentador.pedidosGravados(), 0);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_FALSE(mensagens.front().isEmpty());
}

TEST_F(AlimentadorPedidosTest, GoesOnAfterItsAttachmentIsKilled) {
    AlimentadorPedidos alimentador(banco->params(), {.semente = 8}, 50ms);
    alimentador.start();
    ASSERT_TRUE(esperar([&] { return alimentador.pedidosGravados() >= 1; }));

    // As when the server restarts: every attachment but the test's own is gone.
    banco->exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                               "MON$SYSTEM_FLAG = 0"));
    const int depoisDoCorte = alimentador.pedidosGravados();
    // EXPECT rather than ASSERT, so stop() still runs when reattaching fails. Two more orders
    // after the cut show that the feeder wrote through a new attachment.
    EXPECT_TRUE(esperar([&] { return alimentador.pedidosGravados() >= depoisDoCorte + 2; }));
    alimentador.stop();
}

}  // namespace
