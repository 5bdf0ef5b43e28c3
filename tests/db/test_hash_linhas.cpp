// The hash each row brings when asked for: the same row hashes alike whatever came
// before it (a shorter text after a longer one leaves bytes of it in the buffer) and
// whatever the left-out columns hold; a change of any value shows.

#include "db/connection.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <map>

using namespace trp;
using namespace trp::db;

namespace {

// Each till's row hash, by its code.
std::map<std::int64_t, std::size_t> hashes(Connection& c, const QString& sql) {
    Transaction tr(c, TransactionKind::ReadCommittedNoWait);
    Dataset d(&tr, sql);
    d.setRowHashes({QStringLiteral("AGORA")});
    d.open();
    EXPECT_TRUE(d.hasRowHashes());
    std::map<std::int64_t, std::size_t> r;
    for (int i = 0; i < d.recordCount(); ++i) r[d.value(i, 0).asInteger()] = d.rowHash(i);
    tr.commit();
    return r;
}

TEST(HashLinhas, TheSameRowHashesAlikeAndAChangeShows) {
    test::TestDatabase banco(QStringLiteral("hash-linhas"));
    banco.exec({QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 1, 'Caixa com nome longo')"),
                QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 2, 'Bar')"),
                QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, NULL)")});
    Connection c;
    c.attach(banco.params());
    const QString sql = QStringLiteral(
        "SELECT PDV_CODIGO, PDV_DESCRICAO, CURRENT_TIMESTAMP AS AGORA FROM CADPDV ORDER BY PDV_CODIGO %1");
    const auto antes = hashes(c, sql.arg(QString()));
    ASSERT_EQ(antes.size(), 3u);
    EXPECT_NE(antes.at(1), antes.at(2));
    EXPECT_NE(antes.at(2), antes.at(3));
    // The short text now comes first, before any long one filled the buffer; the clock
    // column moved.
    EXPECT_EQ(hashes(c, sql.arg(QStringLiteral("DESC"))), antes);

    banco.exec(QStringLiteral("UPDATE CADPDV SET PDV_DESCRICAO = 'Baz' WHERE PDV_CODIGO = 2"));
    const auto depois = hashes(c, sql.arg(QString()));
    EXPECT_EQ(depois.at(1), antes.at(1));
    EXPECT_NE(depois.at(2), antes.at(2));
    EXPECT_EQ(depois.at(3), antes.at(3));
    c.detach();
}

}  // namespace
