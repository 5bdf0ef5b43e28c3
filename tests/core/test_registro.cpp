// The log a support person reads: an order completion with its ticket call, a
// completion that fails, a lost connection and its return.

#include "services/tmd.h"
#include "core/escrita_producao.h"
#include "db/schema_names.h"
#include "db/sql_text.h"
#include "recording_dialogs.h"
#include "recording_log.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace trp;

namespace {

class RegistroDoTerminal : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("core_registro")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        banco->apagarPedidos();
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
        md.iPNL_CODIGO = 1;
        md.bTRP_REGTEMPOPRODUCAO = true;
        md.bTRP_ENVIARPEDIDOPAINELSENHA = true;
        log.limpar();
    }

    tools::PedidoGravado umPedido(int itens) {
        tools::Cenario c(banco->admin());
        tools::NovoPedido p;
        p.data = QDate(2015, 9, 9);
        p.hora = QTime(10, 0);
        p.senha = 77;
        for (int i = 0; i < itens; ++i) {
            tools::ItemPedido item;
            item.descricao = QStringLiteral("Item %1").arg(i + 1);
            p.itens.push_back(item);
        }
        return c.venda(p);
    }
    // The order's completion as a screen that shows it whole asks for it.
    static escrita::Alteracao baixaDoPedido(const tools::PedidoGravado& p) {
        escrita::Alteracao a;
        a.pedido = escrita::ChavePedido{p.data, p.venControle, p.ctrlVenda, p.hrProducaoIni};
        for (const auto& l : p.linhas) a.linhas.push_back(escrita::LinhaVista{l.seq, l.seqAux, db::situacao::Aberto});
        a.para = db::situacao::Baixado;
        a.carimbarItens = true;
        a.chamarSenha = true;
        return a;
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    test::RecordingLog log;
    TMD md;
};
test::TestDatabase* RegistroDoTerminal::banco = nullptr;

// One line per cook's write: which order, how many of the rows named it changed, and
// whether the ticket was called. No statement text: the customer's name and address
// that a ticket carries stay out of the journal.
TEST_F(RegistroDoTerminal, OrderCompletionLogsOneLineWithItsOrderItsRowsAndTheTicket) {
    const tools::PedidoGravado v = umPedido(3);
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_INFADICIONAL = 'RUA DAS FLORES, 12' WHERE LOJ_CODIGO = 1"));
    escrita::Gravar(md, baixaDoPedido(v));
    escrita::Gravar(md, baixaDoPedido(v));

    const QStringList gravacoes = log.com(QStringLiteral("Gravação: pedido"));
    ASSERT_EQ(gravacoes.size(), 2) << log.com(QString()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(gravacoes[0], QStringLiteral("Gravação: pedido %1/%2 de 2015-09-09, 3 de 3 linha(s) para 'F', senha chamada")
                                .arg(v.venControle)
                                .arg(v.ctrlVenda));
    EXPECT_TRUE(gravacoes[1].contains(QStringLiteral(", 0 de 3 linha(s)"))) << gravacoes[1].toStdString();
    for (const auto& [g, l] : log.linhas) {
        EXPECT_NE(g, Gravidade::Erro) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("FLORES"))) << l.toStdString();
    }
}

TEST_F(RegistroDoTerminal, FailedAndUncommittedWritesAreLoggedAsSuch) {
    // A statement the server refuses: its code, its message and the statement.
    md.ExecutarSQL(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE NAO_EXISTE = 1"),
                   modo_transacao::IniciarEConfirmar, transacao::Principal);
    const QStringList erro = log.com(QStringLiteral("Erro do banco de dados 3355"));
    ASSERT_EQ(erro.size(), 1) << log.com(QString()).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(erro[0].contains(QStringLiteral("NAO_EXISTE")));
    EXPECT_EQ(log.linhas.back().first, Gravidade::Erro);
    md.EncerrarOperacao();

    // A statement that changes nothing, as the refreshes' automatic completion runs
    // every few seconds, writes no line.
    log.limpar();
    md.ExecutarSQL(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_CODIGO = 1"),
                   modo_transacao::IniciarEConfirmar, transacao::Principal);
    EXPECT_TRUE(log.linhas.empty()) << log.linhas.front().second.toStdString();

    // A write that its action rolls back is not reported as kept.
    umPedido(1);
    log.limpar();
    md.ExecutarSQL(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_CODIGO = 1"), modo_transacao::Iniciar,
                   transacao::Principal);
    md.CancelarTransacao(transacao::Principal);
    EXPECT_EQ(log.com(QStringLiteral("Gravação, 1 linha(s)")).size(), 1);
    EXPECT_EQ(log.com(QStringLiteral("Desfeitas 1 gravações: transação cancelada")).size(), 1);
    EXPECT_TRUE(log.com(QStringLiteral("Confirmadas")).isEmpty());
}

// A statement that carries a customer's text, written or refused: the log keeps its
// kind, its keys and the server's code, and hides the text.
TEST_F(RegistroDoTerminal, StatementsWithACustomersTextAreLoggedWithoutIt) {
    umPedido(1);
    const QString endereco = QStringLiteral("MARIA - RUA DAS FLORES, 12 - APTO 31 BLOCO B - TOCAR A CAMPAINHA DUAS VEZES");
    const struct {
        QString sql;
        const char* linha;    // the start of the line it leaves
        const char* comando;  // the statement as that line shows it
    } casos[] = {
        {QStringLiteral("UPDATE TRP SET TRP_INFADICIONAL = %1 WHERE LOJ_CODIGO = 1 AND CAI_DATA = '2015/09/09'")
             .arg(db::sql::text(endereco.left(40))),
         "Gravação, 1 linha(s): ",
         "UPDATE TRP SET TRP_INFADICIONAL = '…' WHERE LOJ_CODIGO = 1 AND CAI_DATA = '2015/09/09'"},
        // Longer than the column: the server refuses it.
        {QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, SEN_SENHA, SEN_INFADICIONAL) "
                        "VALUES (1, 1, 7, '41', %1)")
             .arg(db::sql::text(endereco)),
         "Erro do banco de dados 335544321: ",
         "INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, SEN_SENHA, SEN_INFADICIONAL) VALUES (1, 1, 7, '41', '…')"},
    };
    for (const auto& c : casos) {
        log.limpar();
        md.ExecutarSQL(c.sql, modo_transacao::IniciarEConfirmar, transacao::Principal);
        md.EncerrarOperacao();
        const QStringList linhas = log.com(QString::fromUtf8(c.linha));
        ASSERT_EQ(linhas.size(), 1) << log.com(QString()).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(linhas[0].endsWith(QString::fromUtf8(c.comando))) << linhas[0].toStdString();
        for (const auto& [g, l] : log.linhas) EXPECT_FALSE(l.contains(QStringLiteral("FLORES"))) << l.toStdString();
    }
}

TEST_F(RegistroDoTerminal, LostConnectionIsLoggedOnceAndItsReturnWithTheFailures) {
    md.marcasDeConexao = 1;  // a screen shows the mark: no message box
    Query q;
    const auto ler = [&] { return md.Consultar(QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"), q, transacao::Principal); };
    banco->exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1")
                    .arg(md.ibdConexao().attachmentId()));
    log.limpar();

    // The first failure drops the attachment; a new one attaches in the background.
    EXPECT_NE(ler(), resultado::Sucesso);
    QElapsedTimer espera;
    espera.start();
    while (!md.Conectado() && espera.elapsed() < 8000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(md.ExecutarSQL(QStringLiteral("DELETE FROM SENHA WHERE SEN_SEQ = -1"), modo_transacao::IniciarEConfirmar,
                             transacao::Principal),
              resultado::Sucesso);
    const QStringList perdida = log.com(QStringLiteral("Conexão com o banco de dados perdida"));
    ASSERT_EQ(perdida.size(), 1) << log.com(QString()).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(perdida[0].contains(QStringLiteral("(código 3355"))) << perdida[0].toStdString();
    EXPECT_EQ(log.linhas.front().first, Gravidade::Erro);
    const QStringList volta = log.com(QStringLiteral("Conexão com o banco de dados restabelecida"));
    ASSERT_EQ(volta.size(), 1);
    EXPECT_TRUE(volta[0].contains(QStringLiteral("(1 operações falharam"))) << volta[0].toStdString();

    // Nothing more while it stays up.
    log.limpar();
    EXPECT_EQ(ler(), resultado::Sucesso);
    EXPECT_TRUE(log.linhas.empty());
}

}  // namespace
