// The area view's writes with another terminal on the station and a screen that may
// be stale: one ticket per order, nothing written behind a held row, one order menu at
// a time, and a touch on no line that does nothing.

#include "area/trp_quenzo_mult.h"

#include "core/escrita_producao.h"
#include "db/sql_text.h"
#include "outra_transacao.h"
#include "pedidos_area.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace trp;
using test::itemArea;
using test::kHoje;

namespace {

class EscritaArea : public test::AreaFixture {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("escrita_area")); }
    static void TearDownTestSuite() { apagarBanco(); }
    void SetUp() override {
        AreaFixture::SetUp();
        estacao.enviarPedidoPainelSenha = QStringLiteral("S");
        cenario->estacao(estacao);
        md.bTRP_ENVIARPEDIDOPAINELSENHA = true;
        md.iPNL_CODIGO = 1;
    }
    void TearDown() override { escrita::definirEsperaConflito(nullptr); }

    int senhas() { return banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA")).toInt(); }
    QString situacoes(const tools::PedidoGravado& g) {
        QString s;
        for (int i = 0; i < static_cast<int>(g.linhas.size()); ++i) s += QString::fromStdString(situacao(g, i));
        return s;
    }
    // Opens the menu of the order whose header is the panel's first line, and completes it.
    void baixarPeloMenu(TRPQuenzoMultLogica& l, int painel) {
        l.ToqueLinha(painel, 0);
        ASSERT_TRUE(l.painel(painel).menuAberto);
        l.BotaoBaixarPedido(painel);
    }
};

// Both terminals show the order; the other completes it while this one's menu is open.
// This one's "Baixar Pedido" then writes nothing: no second ticket, no second stamp, and
// its cook reads why.
TEST_F(EscritaArea, TwoTerminalsCompletingTheSameOrderCallItsTicketOnce) {
    const auto g = venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Batata")}, 1);
    abrir(2);

    TMD outroMd;
    outroMd.Conectar(banco->params());
    outroMd.iLojaPadrao = 1;
    outroMd.iTRP_CODIGO = 1;
    outroMd.iPNL_CODIGO = 1;
    outroMd.aPDV_CODIGOAREA = md.aPDV_CODIGOAREA;
    outroMd.bTRP_REGTEMPOPRODUCAO = true;
    outroMd.bTRP_ENVIARPEDIDOPAINELSENHA = true;
    outroMd.iTRP_QTDEAREA = 2;
    outroMd.relogioServidor = [] { return QDateTime(kHoje, QTime(10, 0, 7)); };
    TRPQuenzoMultLogica outro(outroMd);
    ASSERT_TRUE(outro.Exibir(QRect(0, 0, 1280, 1024), 31));

    // This cook opens the order's menu; meanwhile the other terminal completes it.
    logica->ToqueLinha(1, 0);
    ASSERT_TRUE(logica->painel(1).menuAberto);
    baixarPeloMenu(outro, 1);
    EXPECT_EQ(situacoes(g), "FF");
    EXPECT_EQ(senhas(), 1);

    agora = QDateTime(kHoje, QTime(10, 0, 30));
    logica->BotaoBaixarPedido(1);
    EXPECT_EQ(senhas(), 1);
    EXPECT_EQ(fimTRP(g, 0), "10:00:07");
    EXPECT_EQ(fimVendaItem(g, 1), "10:00:07") << "the sale items keep the first completion's time";
    EXPECT_EQ(dialogos.avisos, (QStringList{"Aviso: Pedido já baixado em outro terminal (pequeno)"}));
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << dialogos.caixas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos(1).isEmpty()) << "the panel shows the order gone";
}

// A row of the order is held by another transaction past the wait: after the tries
// nothing is written — no row, no pre-sale stamp, no ticket — and the cook reads it in
// plain words; the order stays on the panel.
TEST_F(EscritaArea, ARowHeldLongerThanTheWaitWritesNothing) {
    const auto g = venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Batata")}, 1);
    abrir(2);
    test::OutraTransacao pendente(banco->params(), {QStringLiteral("UPDATE TRP SET TRP_DESCRICAO = 'X' WHERE "
                                                                   "LOJ_CODIGO = 1 AND VEN_CONTROLE = %1 AND TRP_SEQ = %2")
                                                        .arg(g.venControle)
                                                        .arg(g.linhas[1].seq)});
    escrita::definirEsperaConflito([](std::chrono::milliseconds) {});

    baixarPeloMenu(*logica, 1);
    pendente.desfazer();
    EXPECT_EQ(situacoes(g), "AA");
    EXPECT_EQ(fimVendaItem(g, 0), QString());
    EXPECT_EQ(senhas(), 0);
    EXPECT_EQ(dialogos.avisos, (QStringList{QStringLiteral("Aviso: ") + escrita::kPedidoOcupado + " (pequeno)"}));
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << dialogos.caixas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textos(1).size(), 3);
}

// With panel 1's menu open, a double click on panel 2 opens no second menu, and the
// open menu completes its own order and no other.
TEST_F(EscritaArea, OneOrderMenuAtATime) {
    const auto g = venda(QTime(9, 50), {itemArea("X-Burger")}, 1);
    const auto h = venda(QTime(9, 51), {itemArea("Suco")}, 2);
    abrir(2);
    logica->ToqueLinha(1, 0);
    ASSERT_TRUE(logica->painel(1).menuAberto);

    logica->ToqueLinha(2, 0);
    logica->DuploClique(2);
    EXPECT_FALSE(logica->painel(2).menuAberto);

    logica->BotaoBaixarPedido(1);
    EXPECT_EQ(situacoes(g), "F");
    EXPECT_EQ(situacoes(h), "A");
    EXPECT_EQ(fimVendaItem(h, 0), QString());
}

// A touch on the empty space below a panel's last line touches nothing: the current
// line, produced here, is not opened again, and no menu opens.
TEST_F(EscritaArea, ATouchBelowTheLastLineDoesNothing) {
    const auto g = venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Batata")}, 1);
    abrir(2);
    tocar(1, "X-Burger");
    ASSERT_EQ(situacoes(g), "FA");
    logica->ToqueLinha(1, -1);
    EXPECT_EQ(situacoes(g), "FA");
    EXPECT_FALSE(logica->painel(1).menuAberto);
    EXPECT_TRUE(dialogos.avisos.isEmpty()) << dialogos.avisos.join(QLatin1Char('|')).toStdString();
}

}  // namespace
