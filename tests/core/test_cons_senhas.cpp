// The called-tickets list against the real server: loading, calling a ticket again
// (copy first, delete only after a good copy), another terminal taking the sequence,
// and paging.

#include "services/tmd.h"
#include "core/cons_senhas.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"
#include "test_painel_senha_outro_terminal.h"

#include <gtest/gtest.h>

using namespace trp;

namespace {

// One database serves the whole suite; each SetUp empties SENHA and resets the other-terminal
// helper.
class ConsSenhasTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        banco = new test::TestDatabase(QStringLiteral("core_cons_senhas"));
        test::instalarOutroTerminal(*banco);
        // Store 1's site type 10 gives the text "Drive" used in the first test.
        tools::Cenario(banco->admin()).tipoVendaLoja(1, 10, QStringLiteral("Retirada"), QStringLiteral("Drive"));
    }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        // Set back to 0 so a count set by an earlier test does not carry over.
        test::outroTerminalVence(*banco, 0);
        banco->exec(QStringLiteral("DELETE FROM SENHA"));
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        // Store 1 and panel 4 match senha()'s defaults and the painel() query.
        md.iPNL_CODIGO = 4;
    }

    static void senha(int seq, const char* numero, int tipo = 1, int site = 0, int pnl = 4, int loja = 1) {
        // Every row shares sale 77, the date and 'MARIA', so a call-again copy can be compared
        // field by field.
        banco->exec(QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, VEN_CONTROLE, CAI_DATA, "
                                   "SEN_SENHA, SEN_TIPOVENDA, SEN_TIPOVENDASITE, SEN_INFADICIONAL) VALUES "
                                   "(%1, %2, %3, 77, '2015/09/09', '%4', %5, %6, 'MARIA')")
                        .arg(QString::number(loja), QString::number(pnl), QString::number(seq),
                             QString::fromLatin1(numero), QString::number(tipo), QString::number(site)));
    }
    // "seq:number" of the panel's rows, newest first.
    static QString painel() {
        return banco->scalar(QStringLiteral("SELECT CAST(LIST(L, ' ') AS VARCHAR(4000)) FROM (SELECT SEN_SEQ || ':' || "
                                            "SEN_SENHA AS L FROM SENHA WHERE LOJ_CODIGO = 1 AND PNL_CODIGO = 4 ORDER "
                                            "BY SEN_SEQ DESC)"));
    }
    // The loaded list as "seq:number", in the order the logic holds it.
    QString lista() const {
        QStringList l;
        for (const SenhaChamada& s : cons.Senhas()) l << QStringLiteral("%1:%2").arg(s.seq).arg(s.senha);
        return l.join(QLatin1Char(' '));
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
    ConsSenhasLogica cons{md};
};
test::TestDatabase* ConsSenhasTeste::banco = nullptr;

TEST_F(ConsSenhasTeste, ListsThePanelsTicketsNewestFirstWithTheirSaleTypeText) {
    cons.CarregarLista();
    EXPECT_TRUE(cons.Senhas().empty());

    // 12 is type 1 on site 0, giving "BALCÃO"; 30 is type 4 on site 10, giving the store's
    // "Drive"; 21 has type 7, giving an empty text.
    senha(1, "12", 1, 0);
    senha(3, "30", 4, 10);
    senha(2, "21", 7, 0);
    senha(9, "99", 1, 0, 5);     // another panel
    senha(8, "88", 1, 0, 4, 2);  // another store
    cons.CarregarLista();
    // Panel 5 and store 2 are left out; the rest run by sequence descending.
    EXPECT_EQ(lista(), QStringLiteral("3:30 2:21 1:12"));
    ASSERT_EQ(cons.Senhas().size(), 3u);
    EXPECT_EQ(cons.Senhas()[0].tipoVendaTexto, QStringLiteral("Drive"));
    EXPECT_EQ(cons.Senhas()[1].tipoVendaTexto, QString());
    EXPECT_EQ(cons.Senhas()[2].tipoVendaTexto, QStringLiteral("BALCÃO"));
    EXPECT_EQ(cons.LinhaAtual(), 0);
}

TEST_F(ConsSenhasTeste, CallingAgainMovesTheTicketToTheTop) {
    senha(1, "12");
    cons.CarregarLista();

    // No answer is queued, so the confirmation counts as declined.
    cons.ChamarNovamente(0);  // declined: nothing changes
    EXPECT_EQ(dialogos.confirmacoes, QStringList{QStringLiteral("Deseja chamar essa senha novamente?")});
    EXPECT_EQ(painel(), QStringLiteral("1:12"));

    dialogos.responder({true});
    // The copy takes the maximum plus one, 2, and row 1 is then deleted.
    cons.ChamarNovamente(0);  // the only ticket: sequence 2, sequence 1 gone
    EXPECT_EQ(painel(), QStringLiteral("2:12"));
    EXPECT_EQ(lista(), QStringLiteral("2:12"));
    // Sale, date, both types and the extra info carry over; the date reads back in the server's
    // ISO form.
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT VEN_CONTROLE || '|' || CAI_DATA || '|' || SEN_TIPOVENDA || '|' || "
                                           "SEN_TIPOVENDASITE || '|' || SEN_INFADICIONAL FROM SENHA")),
              QStringLiteral("77|2015-09-09|1|0|MARIA"));

    senha(3, "30");
    senha(4, "40");
    cons.CarregarLista();
    dialogos.responder({true});
    // Row 1 of "4:40 3:30 2:12" is 3:30; its copy takes 5, sequence 3 goes, and the selection
    // returns to row 0 where the copy now is.
    cons.ChamarNovamente(1);
    EXPECT_EQ(lista(), QStringLiteral("5:30 4:40 2:12"));
    EXPECT_EQ(cons.LinhaAtual(), 0);
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    EXPECT_TRUE(dialogos.caixas.isEmpty());
}

TEST_F(ConsSenhasTeste, ASequenceTakenByAnotherTerminalIsRetried) {
    senha(1, "12");
    cons.CarregarLista();
    // With 2, the panel ends with OUTRO at 2 and 3 and the copy at 4, retried with no message.
    test::outroTerminalVence(*banco, 2);
    dialogos.responder({true});
    cons.ChamarNovamente(0);
    EXPECT_EQ(painel(), QStringLiteral("4:12 3:OUTRO 2:OUTRO"));
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
}

TEST_F(ConsSenhasTeste, TheOldCallStaysWhenTheCopyFails) {
    senha(1, "12");
    senha(2, "21");
    // The server refuses the copy for a reason of its own (not a taken sequence).
    banco->exec(QStringLiteral("ALTER TABLE SENHA ADD CONSTRAINT CHK_TESTE_COPIA CHECK (SEN_SENHA <> '21')"));
    // Row 0 is 2:21, the one whose copy the check refuses.
    cons.CarregarLista();
    dialogos.responder({true});
    cons.ChamarNovamente(0);
    // Dropped at once because later tests share this database.
    banco->exec(QStringLiteral("ALTER TABLE SENHA DROP CONSTRAINT CHK_TESTE_COPIA"));
    // Neither row is deleted, since the old call goes only after a good copy.
    EXPECT_EQ(painel(), QStringLiteral("2:21 1:12"));
    EXPECT_EQ(lista(), QStringLiteral("2:21 1:12"));
    ASSERT_EQ(dialogos.caixas.size(), 1);
    EXPECT_TRUE(dialogos.caixas[0].startsWith(QStringLiteral("Erro: "))) << dialogos.caixas[0].toStdString();
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
}

TEST_F(ConsSenhasTeste, AnotherTerminalsPendingInsertOfTheNextSequenceEndsAtTheBound) {
    senha(1, "12");
    cons.CarregarLista();
    // The pending row is invisible to the maximum but holds its key: every try collides.
    db::Connection outro;
    outro.setParams(banco->params());
    outro.attach();
    db::Transaction pendente(outro, db::TransactionKind::ReadCommittedNoWait);
    outro.execute(pendente, QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, SEN_SENHA) VALUES "
                                           "(1, 4, 2, 'OUTRO')"));
    dialogos.responder({true});
    cons.ChamarNovamente(0);
    // Rolled back only after the call, so the key stays held through every try and nothing of it
    // remains.
    pendente.rollback();
    EXPECT_EQ(painel(), QStringLiteral("1:12"));
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_TRUE(dialogos.mensagens[0].contains(QStringLiteral("100 tentativas")));
}

TEST_F(ConsSenhasTeste, RetriesAreBoundedAndTheOldCallStays) {
    senha(1, "12");
    cons.CarregarLista();
    // 1000 exceeds the bound: exactly 100 OUTRO rows are inserted and the original 12 stays once.
    test::outroTerminalVence(*banco, 1000);
    dialogos.responder({true});
    cons.ChamarNovamente(0);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA WHERE SEN_SENHA = 'OUTRO'")),
              QStringLiteral("100"));
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA WHERE SEN_SENHA = '12'")), QStringLiteral("1"));
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_TRUE(dialogos.mensagens[0].startsWith(
        QStringLiteral("Não foi possível enviar a Senha ao Painel de Senha. Erro: ")));
}

TEST(ConsSenhasPaginas, NineRowsAPage) {
    struct Caso {
        int atual, total, abaixo, acima;
    };
    // Worked: from 0 of 20, down is 9; from 18, down stops at the last row 19 and up goes to 9; 5
    // of 8 clamps down to 7; empty and one-row lists stay at 0; 10 of 11 goes up to 1.
    const Caso casos[] = {
        {0, 20, 9, 0},  {9, 20, 18, 0}, {18, 20, 19, 9}, {19, 20, 19, 10},
        {5, 8, 7, 0},   {0, 1, 0, 0},   {0, 0, 0, 0},    {10, 11, 10, 1},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(LinhaPaginaAbaixo(c.atual, c.total), c.abaixo) << c.atual << "/" << c.total;
        EXPECT_EQ(LinhaPaginaAcima(c.atual, c.total), c.acima) << c.atual << "/" << c.total;
    }
}

}  // namespace
