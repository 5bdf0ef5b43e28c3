// The select statements an attachment keeps prepared: a kept one reads what others
// committed since, in any transaction; one that fails is not kept; the store's index
// command runs beside a terminal that keeps statements on the table; an attachment the
// server killed is reported and nothing of it is waited on.

#include "db/connection.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace trp;
using namespace trp::db;

namespace {

std::int64_t contar(Transaction& tr, const QString& sql) {
    Dataset d(&tr, sql);
    d.open();
    return d.value(0, 0).asInteger();
}

TEST(StatementCache, KeptSelectsReadNewRowsAcrossTransactionsAndFailuresAreNotKept) {
    test::TestDatabase banco(QStringLiteral("statement-cache"));
    Connection c;
    c.attach(banco.params());
    const QString pdvs = QStringLiteral("SELECT COUNT(*) FROM CADPDV");
    {
        Transaction tr(c, TransactionKind::ReadCommittedNoWait);
        EXPECT_EQ(contar(tr, pdvs), 0);
        EXPECT_EQ(c.statements().size(), 1u);
        banco.exec(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 1)"));
        EXPECT_EQ(contar(tr, pdvs), 1) << "the kept statement sees the row committed since";
        EXPECT_EQ(c.statements().size(), 1u);
        tr.commit();
    }
    banco.exec(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 2)"));
    {
        Transaction outra(c, TransactionKind::ReadCommittedNoWait);
        EXPECT_EQ(contar(outra, pdvs), 2) << "and runs in another transaction";

        // A select that fails while its rows come is released; the next one works.
        Dataset falha(&outra, QStringLiteral("SELECT 1 / (PDV_CODIGO - 2) FROM CADPDV ORDER BY PDV_CODIGO"));
        EXPECT_THROW(falha.open(), DbError);
        EXPECT_EQ(c.statements().size(), 1u);
        EXPECT_EQ(contar(outra, pdvs), 2);

        // The command that adds the terminal's indexes runs beside a terminal that
        // keeps a statement on the table, and the kept one goes on reading.
        contar(outra, QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_CODIGO = 1"));
        banco.exec(QStringLiteral("CREATE INDEX IX_TESTE_CACHE ON TRP (TRP_DESCRICAO)"));
        EXPECT_EQ(contar(outra, QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_CODIGO = 1")), 0);
        outra.commit();
    }

    // Only the most recent ones are kept.
    Transaction tr(c, TransactionKind::ReadCommittedNoWait);
    for (int i = 0; i < 100; ++i) contar(tr, QStringLiteral("SELECT COUNT(*) + %1 FROM RDB$DATABASE").arg(i));
    EXPECT_LE(c.statements().size(), 32u);
    EXPECT_EQ(contar(tr, QStringLiteral("SELECT COUNT(*) + 99 FROM RDB$DATABASE")), 100);
    tr.commit();
}

TEST(StatementCache, AKilledAttachmentIsReportedAndTheNextAttachmentPreparesAfresh) {
    test::TestDatabase banco(QStringLiteral("statement-cache-morta"));
    Connection c;
    c.attach(banco.params());
    const QString pdvs = QStringLiteral("SELECT COUNT(*) FROM CADPDV");
    {
        Transaction tr(c, TransactionKind::ReadCommittedNoWait);
        EXPECT_EQ(contar(tr, pdvs), 0);
        tr.commit();
    }
    banco.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(c.attachmentId()));
    try {
        Transaction tr(c, TransactionKind::ReadCommittedNoWait);
        contar(tr, pdvs);
        ADD_FAILURE() << "the read on a killed attachment succeeded";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
    }
    c.dropLostAttachment();
    EXPECT_EQ(c.statements().size(), 0u);

    banco.exec(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 1)"));
    c.attach(banco.params());
    Transaction tr(c, TransactionKind::ReadCommittedNoWait);
    EXPECT_EQ(contar(tr, pdvs), 1);
    tr.commit();
    c.detach();
}

// Selects that differ only in the values compared with columns share one kept
// statement, and each reads with its own values: a number, a negative one, a date, a
// time and a text with accents and a quote.
TEST(StatementCache, SelectsThatDifferInTheirValuesShareOneStatement) {
    test::TestDatabase banco(QStringLiteral("statement-cache-values"));
    banco.exec({QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 1, 'Salão d''Ana')"),
                QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, -2, 'Caixa')")});
    Connection c;
    c.attach(banco.params());
    Transaction tr(c, TransactionKind::ReadOnlyReadCommitted);
    const auto descricao = [&](const QString& onde) {
        Dataset d(&tr, QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = 1 AND ") + onde);
        d.open();
        return d.isEmpty() ? QStringLiteral("-") : d.value(0, 0).asString();
    };
    EXPECT_EQ(descricao(QStringLiteral("PDV_CODIGO = 1")), QStringLiteral("Salão d'Ana"));
    EXPECT_EQ(descricao(QStringLiteral("PDV_CODIGO = -2")), QStringLiteral("Caixa"));
    EXPECT_EQ(descricao(QStringLiteral("PDV_CODIGO = 3")), QStringLiteral("-"));
    EXPECT_EQ(c.statements().size(), 1u);
    EXPECT_EQ(descricao(QStringLiteral("PDV_DESCRICAO = 'Salão d''Ana'")), QStringLiteral("Salão d'Ana"));
    EXPECT_EQ(descricao(QStringLiteral("PDV_DESCRICAO = 'Caixa'")), QStringLiteral("Caixa"));
    EXPECT_EQ(c.statements().size(), 2u);

    const auto contar = [&](const QString& sql) {
        Dataset d(&tr, sql);
        d.open();
        return d.value(0, 0).asInteger();
    };
    // The server's clock gives whole seconds: no time of day reaches 23:59:59.9999.
    const QString datas = QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE CURRENT_DATE >= '%1' AND "
                                         "CURRENT_TIME >= '%2'");
    EXPECT_EQ(contar(datas.arg(QStringLiteral("2001/01/01"), QStringLiteral("00:00:00"))), 1);
    EXPECT_EQ(contar(datas.arg(QStringLiteral("2999/01/01"), QStringLiteral("00:00:00"))), 0);
    EXPECT_EQ(contar(datas.arg(QStringLiteral("2001/01/01"), QStringLiteral("23:59:59.9999"))), 0);
    EXPECT_EQ(c.statements().size(), 3u);
    tr.commit();
}

}  // namespace
