// The data module's query operations against the real server: result codes,
// messages, transactions and their visibility rules.

#include "services/tmd.h"
#include "db/sql_text.h"
#include "recording_dialogs.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace trp;

namespace {

// Each test gets a fresh fixture object, so md and the dialog recorder start new while the
// database stays shared by the whole suite. Tests check the recorder to tell a silent failure from
// one shown to the user.
class TmdOperacoes : public ::testing::Test {
protected:
    // The test database is built once for the suite. Each test then only clears the two tables it
    // uses.
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("tmd_operacoes")); }
    // The pointer is nulled after the delete, so nothing later can reach the freed database
    // through it.
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override {
        // Both tables are emptied through banco, outside md, before md connects. Counts and key
        // collisions then depend only on what the test itself inserts.
        banco->exec({QStringLiteral("DELETE FROM SENHA"), QStringLiteral("DELETE FROM CADPDV")});
        md.Conectar(banco->params());
    }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
};
test::TestDatabase* TmdOperacoes::banco = nullptr;

// Only SEN_SEQ varies between calls, so two inserts with the same seq collide. The failure tests
// build their duplicate-key cases on this.
QString insertSenha(int seq) {
    return QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, SEN_SENHA) VALUES (1, 1, %1, 'X')")
        .arg(seq);
}

TEST_F(TmdOperacoes, ConsultarFetchesEverythingWithCursorOnFirstRow) {
    // These rows are committed from another attachment before the read, so md's query sees both.
    banco->exec({QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 1, 'Caixa 1')"),
                 QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 2, NULL)")});
    Query q;
    // ASSERT and not EXPECT, because everything below dereferences q.
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT PDV_CODIGO, PDV_DESCRICAO FROM CADPDV ORDER BY PDV_CODIGO"), q,
                           transacao::Principal),
              resultado::Sucesso);
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_EQ(q->fieldByName(QStringLiteral("PDV_CODIGO")).asInteger(), 1);
    // The lower-case name still finds the column, so field lookup ignores case.
    EXPECT_EQ(q->fieldByName(QStringLiteral("pdv_descricao")).asString(), QStringLiteral("Caixa 1"));
    q->next();
    // The second row's NULL description reads as null, not as an empty string.
    EXPECT_TRUE(q->fieldByName(QStringLiteral("PDV_DESCRICAO")).isNull());
    q->next();
    EXPECT_TRUE(q->eof());

    // The same Query is passed again, and the new result replaces the old one.
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT * FROM CADPDV WHERE 1 = 0"), q, transacao::Principal),
              resultado::Sucesso);
    // An empty result is still an open query, with eof from the start and no dialog.
    EXPECT_TRUE(q->isOpen());
    EXPECT_EQ(q->recordCount(), 0);
    EXPECT_TRUE(q->eof());
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

TEST_F(TmdOperacoes, TypedValuesRoundTrip) {
    Query q;
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT CAST(2.5 AS DECIMAL(18,3)) AS Q, CAST(-0.125 AS DECIMAL(18,3)) AS N, "
                                          "CAST('2015-09-09' AS DATE) AS D, CAST('14:05:09' AS TIME) AS T, "
                                          "CAST(NULL AS INTEGER) AS Z, CAST('ab' AS CHAR(5)) AS C, "
                                          "CAST(32000 AS SMALLINT) AS S FROM RDB$DATABASE"),
                           q, transacao::Principal),
              resultado::Sucesso);
    // Units at scale -3 count thousandths: 2.5 gives 2500.
    EXPECT_EQ(q->fieldByName(QStringLiteral("Q")).asDecimal().unitsAtScale(-3), 2500);
    // The string form drops trailing zeros: 2.5 at scale 3 prints as "2.5", not "2.500".
    EXPECT_EQ(q->fieldByName(QStringLiteral("Q")).asString(), QStringLiteral("2.5"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("N")).asString(), QStringLiteral("-0.125"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("D")).asDate(), QDate(2015, 9, 9));
    EXPECT_EQ(q->fieldByName(QStringLiteral("T")).asTime(), QTime(14, 5, 9));
    EXPECT_TRUE(q->fieldByName(QStringLiteral("Z")).isNull());
    // A null integer reads as 0 through asInteger; only isNull tells it from a real zero.
    EXPECT_EQ(q->fieldByName(QStringLiteral("Z")).asInteger(), 0);
    // CHAR(5) holding 'ab' comes back without its padding spaces.
    EXPECT_EQ(q->fieldByName(QStringLiteral("C")).asString(), QStringLiteral("ab"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("S")).asInteger(), 32000);
}

TEST_F(TmdOperacoes, ResultCodesOfFailures) {
    // seq 1 is committed first, so every later insert of seq 1 is a duplicate.
    ASSERT_EQ(md.ExecutarSQL(insertSenha(1), modo_transacao::IniciarEConfirmar, transacao::Principal), resultado::Sucesso);

    // A unique key violation is silent; under mode 3 the transaction stays open and
    // uncommitted, so what else it did is not yet visible to others.
    md.IniciarTransacao(transacao::Principal);
    // Mode Nenhum inside the explicitly started transaction leaves seq 2 pending.
    ASSERT_EQ(md.ExecutarSQL(insertSenha(2), modo_transacao::Nenhum, transacao::Principal), resultado::Sucesso);
    // The duplicate returns ChaveDuplicada without committing, and the transaction stays active.
    EXPECT_EQ(md.ExecutarSQL(insertSenha(1), modo_transacao::Confirmar, transacao::Principal), resultado::ChaveDuplicada);
    EXPECT_TRUE(md.ibtPrincipal().isActive());
    // Seen from outside there is still only the committed seq 1; seq 2 is not visible.
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA")), QStringLiteral("1"));
    // The rollback discards the pending seq 2 before the next case.
    md.CancelarTransacao(transacao::Principal);

    // Even IniciarEConfirmar leaves the principal transaction active after a duplicate key.
    EXPECT_EQ(md.ExecutarSQL(insertSenha(1), modo_transacao::IniciarEConfirmar, transacao::Principal), resultado::ChaveDuplicada);
    EXPECT_TRUE(md.ibtPrincipal().isActive());

    // Foreign key violation: silent, 3.
    EXPECT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, "
                                            "VIT_NUMLANCTO) VALUES (1, '2015/09/09', 999, 1)"),
                             modo_transacao::IniciarEConfirmar, transacao::Principal),
              resultado::ChaveEstrangeira);
    // None of the three key failures above showed anything to the user.
    EXPECT_TRUE(dialogos.textos.isEmpty());

    // Any other error: "Erro: " + code + CR + the server's message, result 4.
    EXPECT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE NADA SET X = 1"), modo_transacao::IniciarEConfirmar, transacao::Principal), resultado::ErroBanco);
    ASSERT_EQ(dialogos.caixas.size(), 1);
    // The box is "Erro: ", the server's code and a CR, followed by the server's message naming the
    // table.
    EXPECT_TRUE(dialogos.caixas[0].startsWith(QStringLiteral("Erro: 335544569\r"))) << dialogos.caixas[0].toStdString();
    EXPECT_TRUE(dialogos.caixas[0].contains(QStringLiteral("NADA")));

    Query q;
    // A statement the server rejects still hands back a Query. It is closed, and field lookups on
    // it throw DatasetError.
    EXPECT_EQ(md.Consultar(QStringLiteral("SELEC 1 FROM RDB$DATABASE"), q, transacao::Principal), resultado::ErroBanco);
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(q->isOpen());
    EXPECT_THROW(q->fieldByName(QStringLiteral("X")), db::DatasetError);
}

TEST_F(TmdOperacoes, InvalidTransactionModeExecutesNothing) {
    // Mode 4 is not one of the named modes. The result is ChaveEstrangeira with one box carrying
    // the message.
    EXPECT_EQ(md.ExecutarSQL(insertSenha(5), 4, transacao::Principal), resultado::ChaveEstrangeira);
    EXPECT_EQ(dialogos.caixas, QStringList{QStringLiteral("Parâmetro TRANSACAO inválido.")});
    // A commit afterwards finds nothing pending: the insert never reached the server.
    md.ConfirmarTransacao(transacao::Principal);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA")), QStringLiteral("0"));
}

// Every selector sees what others committed before it, and only the reading
// transaction stays open after a read. Inside an explicit auxiliary transaction the
// snapshot holds until it ends; inside a write, reads see the write's own rows.
TEST_F(TmdOperacoes, ReadsRunInShortTransactionsThatSeeOthersCommits) {
    const QString contar = QStringLiteral("SELECT COUNT(*) AS N FROM CADPDV");
    // q is local to the lambda, so each call opens a new query on the chosen selector.
    auto ler = [&](std::uint8_t componente) {
        Query q;
        EXPECT_EQ(md.Consultar(contar, q, componente), resultado::Sucesso);
        return q->fieldByName(QStringLiteral("N")).asInteger();
    };
    // All three selectors see the empty table. Afterwards neither the principal nor the auxiliary
    // transaction is left active.
    for (std::uint8_t componente : {transacao::Principal, transacao::Auxiliar, transacao::Padrao}) EXPECT_EQ(ler(componente), 0);
    EXPECT_FALSE(md.ibtPrincipal().isActive() || md.ibtAux().isActive());

    // Another attachment commits one row; every selector sees it on its next read.
    banco->exec(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 7)"));
    for (std::uint8_t componente : {transacao::Principal, transacao::Auxiliar, transacao::Padrao}) EXPECT_EQ(ler(componente), 1);

    // An explicit auxiliary transaction keeps the view its first read had until it ends. Meanwhile
    // principal reads go on seeing fresh commits.
    md.IniciarTransacao(transacao::Auxiliar);
    EXPECT_EQ(ler(transacao::Auxiliar), 1);
    banco->exec(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 8)"));
    EXPECT_EQ(ler(transacao::Auxiliar), 1);  // its snapshot
    EXPECT_EQ(ler(transacao::Principal), 2);
    // Once committed, the auxiliary selector reads in short transactions again and sees both rows.
    md.ConfirmarTransacao(transacao::Auxiliar);
    EXPECT_EQ(ler(transacao::Auxiliar), 2);

    // With mode Nenhum the insert stays pending in the principal transaction.
    ASSERT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 9)"),
                             modo_transacao::Nenhum, transacao::Principal),
              resultado::Sucesso);
    EXPECT_EQ(ler(transacao::Principal), 3);  // the write's own row, not committed yet
    // The other attachment still counts 2, because row 9 is not committed.
    EXPECT_EQ(banco->scalar(contar), QStringLiteral("2"));
    md.EncerrarOperacao();  // the action ended without its commit: nothing is kept
    EXPECT_FALSE(md.ibtPrincipal().isActive());
    // After EncerrarOperacao the principal count is back to the committed 2.
    EXPECT_EQ(ler(transacao::Principal), 2);
}

// Reads share one read-only read committed transaction for the attachment's life. It
// must not hold back the store's garbage collection: while it stays open and other
// programs commit, the oldest active and oldest snapshot move past it. An action's end
// leaves it open.
TEST_F(TmdOperacoes, TheReadingTransactionStaysOpenAndHoldsNothingBack) {
    auto lerInteiro = [&](const QString& sql, std::uint8_t componente = transacao::Padrao) {
        Query q;
        EXPECT_EQ(md.Consultar(sql, q, componente), resultado::Sucesso);
        return q->fieldByName(QStringLiteral("N")).asInteger();
    };
    // CURRENT_TRANSACTION names the transaction each read ran in. Equal values mean a shared
    // transaction.
    const QString transacaoAtual = QStringLiteral("SELECT CURRENT_TRANSACTION AS N FROM RDB$DATABASE");
    const int leitura = lerInteiro(transacaoAtual);
    EXPECT_EQ(lerInteiro(transacaoAtual, transacao::Principal), leitura);
    EXPECT_EQ(lerInteiro(transacaoAtual, transacao::Auxiliar), leitura)
        << "the auxiliary selector outside its own transaction reads in it too";
    // The server's monitoring tables report the reading transaction's mode for the id read above.
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT MON$READ_ONLY || '/' || MON$ISOLATION_MODE FROM MON$TRANSACTIONS "
                                           "WHERE MON$TRANSACTION_ID = %1")
                                .arg(leitura)),
              QStringLiteral("1/2"))  // read only, read committed record version
        << "the reading transaction is seen on the server";

    // Five commits from another attachment, plus md's own below, move the server's transaction
    // counter past leitura.
    for (int i = 0; i < 5; ++i) banco->exec(insertSenha(100 + i));
    ASSERT_EQ(md.ExecutarSQL(insertSenha(200), modo_transacao::IniciarEConfirmar, transacao::Principal),
              resultado::Sucesso);
    md.EncerrarOperacao();
    // 5 + 1 = 6. Both the outside commits and md's committed write show up in the still-open
    // reading transaction.
    EXPECT_EQ(lerInteiro(QStringLiteral("SELECT COUNT(*) AS N FROM SENHA")), 6);
    EXPECT_EQ(lerInteiro(transacaoAtual), leitura);
    const QString oldest = banco->scalar(
        QStringLiteral("SELECT MON$OLDEST_ACTIVE || '/' || MON$OLDEST_SNAPSHOT FROM MON$DATABASE"));
    const QStringList partes = oldest.split(QLatin1Char('/'));
    ASSERT_EQ(partes.size(), 2);
    // Both markers are above leitura although that transaction is still open, so it does not hold
    // them back.
    EXPECT_GT(partes[0].toInt(), leitura) << oldest.toStdString();
    EXPECT_GT(partes[1].toInt(), leitura) << oldest.toStdString();
}

TEST_F(TmdOperacoes, EndingAWriteClosesTheQueriesReadInItOnly) {
    Query dentro, fora, aux;
    // fora and aux are read outside any explicit transaction.
    md.Consultar(QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"), fora, transacao::Principal);
    md.Consultar(QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"), aux, transacao::Auxiliar);
    md.IniciarTransacao(transacao::Principal);
    // dentro is the only query read inside the explicit principal transaction.
    md.Consultar(QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"), dentro, transacao::Principal);
    // The commit closes dentro only. fora and aux stay open and readable, and the principal
    // transaction ends.
    md.ConfirmarTransacao(transacao::Principal);
    EXPECT_FALSE(dentro->isOpen());
    EXPECT_THROW(dentro->fieldByName(QStringLiteral("X")), db::DatasetError);
    EXPECT_TRUE(fora->isOpen());
    EXPECT_EQ(fora->fieldByName(QStringLiteral("X")).asInteger(), 1);
    EXPECT_TRUE(aux->isOpen());
    EXPECT_FALSE(md.ibtPrincipal().isActive());
}

TEST_F(TmdOperacoes, RowLockedByAnotherTerminalFailsAtOnce) {
    banco->exec(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'A')"));
    db::Connection outro;
    outro.attach(banco->params());
    // The other attachment's no-wait transaction updates row 3 and stays open, holding the row.
    db::Transaction tr(outro, db::TransactionKind::ReadCommittedNoWait);
    outro.execute(tr, QStringLiteral("UPDATE CADPDV SET PDV_DESCRICAO = 'B' WHERE PDV_CODIGO = 3"));

    // md's update of the same row fails at once with ErroBanco instead of waiting, and shows one
    // box with the code.
    EXPECT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE CADPDV SET PDV_DESCRICAO = 'C' WHERE PDV_CODIGO = 3"), modo_transacao::IniciarEConfirmar,
                             transacao::Principal),
              resultado::ErroBanco);
    ASSERT_EQ(dialogos.caixas.size(), 1);
    EXPECT_TRUE(dialogos.caixas[0].startsWith(QStringLiteral("Erro: 335544336\r")));
    // The rollback releases the other attachment's pending update.
    tr.rollback();
}

TEST_F(TmdOperacoes, DataHoraServidorIsTheServersClock) {
    Query q;
    md.Consultar(QStringLiteral("SELECT CAST(CURRENT_TIMESTAMP AS TIMESTAMP) AS AGORA FROM RDB$DATABASE"), q,
                 transacao::Principal);
    const QDateTime servidor = q->fieldByName(QStringLiteral("AGORA")).asDateTime();
    const QDateTime lido = md.DataHoraServidor();
    // A 2-second window allows for the time between the query and the DataHoraServidor call.
    EXPECT_LE(std::llabs(lido.secsTo(servidor)), 2);
    EXPECT_FALSE(md.ibtAux().isActive());  // read in a snapshot of its own
}

TEST_F(TmdOperacoes, QuotedTextsRoundTrip) {
    // The texts carry quotes, a semicolon and comment marks. Each must be stored and found exactly
    // as given.
    for (const QString& texto : {QStringLiteral("O'Brien"), QStringLiteral("''''"), QStringLiteral("Balcão; --"),
                                 QStringLiteral("'); DELETE FROM SENHA; --")}) {
        // db::sql::text turns texto into a literal. The insert succeeding and the value read back
        // show the quoting held.
        ASSERT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES "
                                                "(1, 9, %1)")
                                     .arg(db::sql::text(texto)),
                                 modo_transacao::IniciarEConfirmar, transacao::Principal),
                  resultado::Sucesso);
        Query q;
        md.Consultar(QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV WHERE PDV_DESCRICAO = %1").arg(db::sql::text(texto)),
                     q, transacao::Principal);
        // Exactly one row matches. The fourth text did not delete anything from SENHA or add a
        // statement.
        ASSERT_EQ(q->recordCount(), 1) << texto.toStdString();
        EXPECT_EQ(q->fieldByName(QStringLiteral("PDV_DESCRICAO")).asString(), texto);
        // Deleting code 9 each turn leaves no earlier text behind for the next turn's insert of
        // the same code.
        md.ExecutarSQL(QStringLiteral("DELETE FROM CADPDV WHERE PDV_CODIGO = 9"), modo_transacao::IniciarEConfirmar, transacao::Principal);
    }
}

}  // namespace
