// Sending an order's ticket to the panel against the real server: what is sent, the
// next sequence, another terminal taking the sequence first, and the bound on retries.

#include "services/tmd.h"
#include "core/painel_senha.h"
#include "db/sql_text.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"
#include "test_painel_senha_outro_terminal.h"

#include <gtest/gtest.h>

using namespace trp;
using tools::ItemPedido;
using tools::NovoPedido;
using tools::PedidoGravado;

namespace {

// Every order is saved on this date. Calls look the order up by it, so the next day finds nothing.
const QDate kData(2015, 9, 9);

class PainelSenha : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco = new test::TestDatabase(QStringLiteral("core_painel_senha"));
        // The other terminal's table and trigger are created once; each SetUp only resets its
        // counter.
        test::instalarOutroTerminal(*banco);
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        // Setting zero collisions means only the retry tests meet the other terminal.
        test::outroTerminalVence(*banco, 0);
        // SENHA and TRP are emptied so the panel's sequence starts again at 1.
        banco->exec({QStringLiteral("DELETE FROM SENHA"), QStringLiteral("DELETE FROM TRP")});
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
        md.iPNL_CODIGO = 4;
        // The legend word is removed from the upper-cased information. For example, "Balcao Maria"
        // becomes "BALCAO MARIA" and then " MARIA", keeping the space.
        md.sCFG_BALINFLEGENDA = QStringLiteral("BALCAO");
    }

    // The order is one composite item with one component, so it has a main row and a component
    // row, which sub-sequence 2 in the first test reaches.
    PedidoGravado venda(int senha, const QString& info, int tipoVenda = 1, int site = 0) {
        tools::Cenario c(banco->admin());
        NovoPedido p;
        p.data = kData;
        p.senha = senha;
        p.infAdicional = info;
        p.tipoVenda = tipoVenda;
        p.tipoVendaSite = site;
        ItemPedido principal;
        principal.descricao = QStringLiteral("Lanche");
        principal.composto = true;
        principal.componentes.push_back(ItemPedido{});
        p.itens = {principal};
        return c.venda(p);
    }

    // "SEN_SEQ|VEN_CONTROLE|CAI_DATA|SEN_SENHA|SEN_TIPOVENDA|SEN_TIPOVENDASITE|SEN_INFADICIONAL" of the panel's rows.
    static QString senhas(int pnl = 4) {
        // Rows are joined by ';' in SEN_SEQ order with nulls as empty fields, so the tests can
        // compare the whole text or pick fields with section.
        return banco->scalar(QStringLiteral(
                                 "SELECT CAST(LIST(L, ';') AS VARCHAR(8000)) FROM (SELECT SEN_SEQ || '|' || COALESCE(VEN_CONTROLE, '') || '|' "
                                 "|| COALESCE(CAI_DATA, '') || '|' || SEN_SENHA || '|' || COALESCE(SEN_TIPOVENDA, '') "
                                 "|| '|' || COALESCE(SEN_TIPOVENDASITE, '') || '|' || COALESCE(SEN_INFADICIONAL, '') "
                                 "AS L FROM SENHA WHERE LOJ_CODIGO = 1 AND PNL_CODIGO = %1 ORDER BY SEN_SEQ)")
                                 .arg(pnl));
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
};
test::TestDatabase* PainelSenha::banco = nullptr;

TEST_F(PainelSenha, SendsTheTicketOrTheSaleNumberUnderTheNextSequence) {
    const PedidoGravado semSenha = venda(0, QStringLiteral("Balcao Maria"));
    // With ticket 0, the sale's control is sent in place of the ticket, so the same number fills
    // both VEN_CONTROLE and SEN_SENHA.
    ChamarPainelSenha(md, kData, 1, semSenha.primeiroSeq(), 1);  // empty panel: sequence 1
    const QString v1 = QString::number(semSenha.venControle);
    EXPECT_EQ(senhas(), QStringLiteral("1|%1|2015-09-09|%1|1|0| MARIA").arg(v1));

    // Another store's and another panel's rows do not count for the sequence.
    banco->exec({QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, SEN_SENHA) VALUES (2, 4, 50, 'X')"),
                 QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, SEN_SENHA) VALUES (1, 5, 60, 'X')")});
    // Rows of store 2 (sequence 50) and panel 5 (sequence 60) are ignored, so this call takes
    // sequence 2, not 61. Types 2 and 9 are copied as they are.
    const PedidoGravado comSenha = venda(57, QStringLiteral("d'ávila sem balcao"), 2, 9);
    ChamarPainelSenha(md, kData, 1, comSenha.primeiroSeq(), 2);  // by a component row
    EXPECT_EQ(senhas().section(QLatin1Char(';'), 1),
              QStringLiteral("2|%1|2015-09-09|57|2|9|D'ÁVILA SEM ").arg(comSenha.venControle));

    // Sub-sequence 0: no condition on it; the order's first row answers.
    ChamarPainelSenha(md, kData, 1, comSenha.primeiroSeq(), 0);
    // Only sequence, control, date and ticket of the third row are compared.
    EXPECT_EQ(senhas().section(QLatin1Char(';'), 2).section(QLatin1Char('|'), 0, 3),
              QStringLiteral("3|%1|2015-09-09|57").arg(comSenha.venControle));
    // A successful send shows no message.
    EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join(QLatin1Char('|')).toStdString();
}

TEST_F(PainelSenha, ACounterPreSaleCallsTheNumberItsCustomerHolds) {
    // The board and the area view show a counter pre-sale by its PREVENDA.PRV_CTRLALEAT;
    // the customer waits for that number, not for the pre-sale's control.
    struct Caso {
        std::optional<int> ctrlAleatorio;
        int senha;
        const char* chamado;  // "ctrl" for the pre-sale's control
    } const casos[] = {{625, 0, "625"}, {625, 31, "31"}, {0, 0, "ctrl"}, {std::nullopt, 0, "ctrl"}};
    for (const Caso& c : casos) {
        // The panel is cleared for each case so the single row's ticket is field 3.
        banco->exec({QStringLiteral("DELETE FROM SENHA"), QStringLiteral("DELETE FROM TRP")});
        tools::Cenario cenario(banco->admin());
        NovoPedido p;
        p.data = kData;
        p.senha = c.senha;
        p.ctrlAleatorio = c.ctrlAleatorio;
        p.itens = {ItemPedido{}};
        const PedidoGravado g = cenario.preVenda(p);
        ChamarPainelSenha(md, kData, 1, g.primeiroSeq(), 0);
        const QString esperado = QString::fromLatin1(c.chamado) == QLatin1String("ctrl") ? QString::number(g.ctrlVenda)
                                                                                        : QString::fromLatin1(c.chamado);
        EXPECT_EQ(senhas().section(QLatin1Char('|'), 3, 3), esperado) << c.chamado;
    }
    EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join(QLatin1Char('|')).toStdString();
}

TEST_F(PainelSenha, AMissingRowSendsNothingAndSaysNothing) {
    const PedidoGravado v = venda(0, QString());
    // A missing sub-sequence, another station and the next day each find no order row, so nothing
    // is inserted and no message is shown.
    ChamarPainelSenha(md, kData, 1, v.primeiroSeq() + 10, 1);
    ChamarPainelSenha(md, kData, 2, v.primeiroSeq(), 1);  // another station
    ChamarPainelSenha(md, kData.addDays(1), 1, v.primeiroSeq(), 1);
    EXPECT_EQ(senhas(), QString());
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(PainelSenha, EmptyLegendLeavesTheInformationUpperCased) {
    // With no legend nothing is removed; the information is only upper-cased.
    md.sCFG_BALINFLEGENDA.clear();
    const PedidoGravado v = venda(3, QStringLiteral("Balcao Maria"));
    ChamarPainelSenha(md, kData, 1, v.primeiroSeq(), 1);
    EXPECT_TRUE(senhas().endsWith(QStringLiteral("|BALCAO MARIA")));
}

TEST_F(PainelSenha, ASequenceTakenByAnotherTerminalIsRetriedWithTheNextOne) {
    const PedidoGravado v = venda(8, QString());
    // The other terminal wins the first two inserts. Its rows take sequences 1 and 2 with no
    // control or date, and this terminal's row goes in under sequence 3.
    test::outroTerminalVence(*banco, 2);
    ChamarPainelSenha(md, kData, 1, v.primeiroSeq(), 1);
    const QStringList linhas = senhas().split(QLatin1Char(';'));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("1|||OUTRO")));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("2|||OUTRO")));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("3|%1|2015-09-09|8|").arg(v.venControle)));
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(PainelSenha, RetriesAreBoundedAndTheFailureIsReported) {
    const PedidoGravado v = venda(8, QString());
    // More collisions than kTentativasSenha: each try commits one 'OUTRO' row. This terminal ends
    // with no row of its own and exactly one message.
    test::outroTerminalVence(*banco, 1000);
    ChamarPainelSenha(md, kData, 1, v.primeiroSeq(), 1);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA WHERE SEN_SENHA = 'OUTRO'")),
              QString::number(kTentativasSenha));
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA WHERE SEN_SENHA <> 'OUTRO'")),
              QStringLiteral("0"));
    ASSERT_EQ(dialogos.textos.size(), 1);
    EXPECT_TRUE(dialogos.textos[0].startsWith(
        QStringLiteral("ATENÇÃO: Não foi possível enviar a Senha ao Painel de Senha. Erro: ")))
        << dialogos.textos[0].toStdString();
    EXPECT_TRUE(dialogos.textos[0].contains(QStringLiteral("100 tentativas")));
}

TEST_F(PainelSenha, AnInsertRejectedByTheServerIsReportedOnceAndNotRetried) {
    // Upper-casing makes the longest information one character too long for SENHA.
    const PedidoGravado v = venda(8, QStringLiteral("ß") + QString(54, QLatin1Char('a')));
    ChamarPainelSenha(md, kData, 1, v.primeiroSeq(), 1);
    EXPECT_EQ(senhas(), QString());
    ASSERT_EQ(dialogos.textos.size(), 1);
    EXPECT_TRUE(dialogos.textos[0].startsWith(
        QStringLiteral("ATENÇÃO: Não foi possível enviar a Senha ao Painel de Senha. Erro: ")))
        << dialogos.textos[0].toStdString();
}

}  // namespace
