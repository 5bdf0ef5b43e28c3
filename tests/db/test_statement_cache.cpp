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

}  // namespace
