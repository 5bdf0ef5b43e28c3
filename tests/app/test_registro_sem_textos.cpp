// The terminal itself (the trpquenzo executable) on the test server completes a
// delivery order whose customer's name, address and note it carries to the ticket
// panel; its log, everything it wrote on the standard error, holds the order's key and
// the ticket's call but none of those texts, nor the database's password.

#include "db/dataset.h"
#include "db/transaction.h"
#include "scenario/cenario.h"
#include "arquivos_teste.h"
#include "banco_quenzo.h"
#include "test_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using namespace trp;

namespace {

// The offscreen platform's own screen is 800 pixels wide, too narrow for the views.
constexpr const char* kTela = R"({"screens":[{"name":"tela","x":0,"y":0,"width":1280,"height":1024}]})";

TEST(RegistroSemTextos, ADeliveryOrderCompletedByTheTerminalLeavesNoCustomerTextInItsLog) {
    test::BancoQuenzo banco(QStringLiteral("registro-sem-textos"));
    tools::Cenario cenario(banco.admin());
    // The single-order view completes an order open longer than a minute by itself and
    // sends its ticket, with the customer's texts, to the panel.
    tools::Estacao estacao;
    estacao.ocultarPedido = QStringLiteral("S");
    estacao.ocultarPedidoTempo = 60;
    estacao.enviarPedidoPainelSenha = QStringLiteral("S");
    cenario.estacao(estacao);
    const QStringList textos{QStringLiteral("MARIA APARECIDA"), QStringLiteral("RUA DAS FLORES"),
                             QStringLiteral("TOCAR CAMPAINHA"), QStringLiteral("ALERGICA A CAMARAO")};
    tools::NovoPedido pedido;
    pedido.data = QDate::currentDate().addDays(-1);
    pedido.hora = QTime(20, 0);
    pedido.tipoVenda = 2;  // delivery
    pedido.senha = 41;
    pedido.infAdicional = textos[0] + QStringLiteral(" - ") + textos[1] + QStringLiteral(", 12 - ") + textos[2];
    tools::ItemPedido item;
    item.descricao = QStringLiteral("Moqueca");
    item.composto = true;
    tools::ItemPedido observacao;  // a note the cashier typed for the kitchen
    observacao.codProduto = 0;
    observacao.descricao = textos[3];
    observacao.qtdeMilesimos = 0;
    observacao.obsDigitada = QStringLiteral("S");
    observacao.composto = true;
    item.componentes.push_back(observacao);
    pedido.itens.push_back(item);
    cenario.venda(pedido);

    QTemporaryDir dir;
    test::escreverArquivo(dir.filePath(QStringLiteral("tela.json")), kTela);
    test::escreverArquivo(dir.filePath(QStringLiteral("raiz/TRPQuenzo/TRPQuenzo.Ini")),
                          "[Configuracoes]\r\nTrp=1\r\nTerminalTRP=1\r\n");
    test::escreverArquivo(dir.filePath(QStringLiteral("programa/Quenzo.Ini")), banco.quenzoIni());
    const db::ConnectionParams servidor = test::serverParams(QString());
    test::escreverArquivo(dir.filePath(QStringLiteral("programa/Credenciais.Ini")),
                          "[Banco]\r\nUsuario=" + servidor.user.toUtf8() + "\r\nSenha=" + servidor.password.toUtf8() +
                              "\r\n");
    QDir(dir.path()).mkpath(QStringLiteral("atual"));

    QProcess terminal;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + dir.filePath("tela.json"));
    env.insert(QStringLiteral("TRP_PROGRAM_DIR"), dir.filePath(QStringLiteral("programa")));
    env.insert(QStringLiteral("TRP_ROOT"), dir.filePath(QStringLiteral("raiz")));
    env.remove(QStringLiteral("JOURNAL_STREAM"));
    terminal.setProcessEnvironment(env);
    terminal.setWorkingDirectory(dir.filePath(QStringLiteral("atual")));
    terminal.setProcessChannelMode(QProcess::MergedChannels);
    terminal.start(QStringLiteral(TRP_PROGRAM), {});
    ASSERT_TRUE(terminal.waitForStarted());

    // Until the ticket is on the panel (bounded).
    const auto senhas = [&] {
        db::Transaction tr(banco.admin(), db::TransactionKind::ServerDefault);
        db::Dataset d(&tr, QStringLiteral("SELECT SEN_INFADICIONAL FROM SENHA"));
        d.open();
        return d.isEmpty() ? QString() : d.value(0, 0).asString();
    };
    QElapsedTimer t;
    t.start();
    while (senhas().isEmpty() && t.elapsed() < 20000 && terminal.state() == QProcess::Running) QThread::msleep(100);
    ::kill(static_cast<pid_t>(terminal.processId()), SIGTERM);
    if (!terminal.waitForFinished(5000)) {
        terminal.kill();
        terminal.waitForFinished();
    }
    const QString saida = QString::fromUtf8(terminal.readAll());

    // The texts went where they belong: the panel got the customer's name and address.
    EXPECT_EQ(senhas(), pedido.infAdicional) << saida.toStdString();
    // The log tells what happened, by key and count.
    EXPECT_TRUE(saida.contains(QStringLiteral("Gravação: pedido "))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("senha chamada"))) << saida.toStdString();
    for (const QString& texto : textos) EXPECT_FALSE(saida.contains(texto)) << texto.toStdString() << "\n" << saida.toStdString();
    EXPECT_FALSE(saida.contains(servidor.password)) << saida.toStdString();
}

}  // namespace
