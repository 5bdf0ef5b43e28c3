// SelecionarItem over an in-memory item list: main rows, components, groups at the
// end of the list, and where the cursor is left.

#include "services/tmd.h"

#include <gtest/gtest.h>

using namespace trp;
using db::Value;

namespace {

// Rows of (TRP_SEQ, TRP_SEQAUX): 10 alone, 11 with components 12 and 13, 14 alone,
// 15 with component 16 at the end of the list.
db::Dataset lista() {
    std::vector<std::vector<Value>> rows;
    for (auto [seq, aux] : std::vector<std::pair<int, int>>{{10, 1}, {11, 1}, {12, 2}, {13, 3}, {14, 1}, {15, 1}, {16, 2}})
        rows.push_back({Value::integer(seq), Value::integer(aux)});
    return db::Dataset::fromRows({QStringLiteral("TRP_SEQ"), QStringLiteral("TRP_SEQAUX")}, std::move(rows));
}

struct Caso {
    int linha;
    const char* esperado;
    int cursorDepois;  // -1: at the end of the list
};

TEST(SelecionarItem, GroupsOfTheCurrentRow) {
    const Caso casos[] = {
        {0, "10", 1},        // main row without components: no comma
        {1, "11,12,13", 4},  // main row with components
        {2, "11,12,13", 4},  // a component selects its main row's group
        {3, "11,12,13", 4},
        {4, "14", 5},
        {5, "15,16", -1},    // group at the end of the list
        {6, "15,16", -1},
    };
    for (const Caso& c : casos) {
        db::Dataset d = lista();
        d.setRecNo(c.linha);
        EXPECT_EQ(SelecionarItem(d, QStringLiteral("TRP_SEQ")), QString::fromLatin1(c.esperado)) << "row " << c.linha;
        if (c.cursorDepois < 0) EXPECT_TRUE(d.eof()) << "row " << c.linha;
        else EXPECT_EQ(d.recNo(), c.cursorDepois) << "row " << c.linha;
    }
}

TEST(SelecionarItem, SingleRowList) {
    db::Dataset d = db::Dataset::fromRows({QStringLiteral("TRP_SEQ"), QStringLiteral("TRP_SEQAUX")},
                                          {{Value::integer(7), Value::integer(1)}});
    EXPECT_EQ(SelecionarItem(d, QStringLiteral("TRP_SEQ")), QStringLiteral("7"));
}

}  // namespace
