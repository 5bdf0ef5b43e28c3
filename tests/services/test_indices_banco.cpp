// The terminal's indexes on a store's database: the suite's installer creates none of
// them, and a store may have an equivalent one under a name of its own.

#include "services/aviso_indices.h"
#include "services/indices_banco.h"
#include "recording_dialogs.h"
#include "test_database.h"

#include "scenario/schema.h"

#include <gtest/gtest.h>
#include <set>

using namespace trp;

namespace {

QStringList nomes(const std::vector<IndiceTerminal>& indices) {
    QStringList r;
    for (const IndiceTerminal& i : indices) r << i.nome;
    return r;
}

TEST(IndicesTerminal, TheSchemaCreatesTheSameIndexesAsTheCommand) {
    std::set<QString> doSchema, doComando;
    for (const QString& s : tools::schemaStatements())
        if (tools::isIndexStatement(s)) doSchema.insert(s.simplified());
    for (const IndiceTerminal& i : IndicesDoTerminal()) doComando.insert(i.comandoCriar());
    EXPECT_EQ(doSchema, doComando);
}

TEST(IndicesBanco, MissingOnesAreAddedOnceEquivalentOnesAreKept) {
    // A store's database as the installer makes it, with indexes of the store's own.
    test::TestDatabase banco(QStringLiteral("indices-loja"), {.indexes = false});
    banco.exec({
        // Equivalent: the same leading columns under another name.
        QStringLiteral("CREATE INDEX LOJA_TRP_ABERTOS ON TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SITUACAO, CAI_DATA, TRP_SEQ)"),
        // Not equivalent: ascending, where the backwards walk needs descending; it does
        // serve the forward walk.
        QStringLiteral("CREATE INDEX LOJA_TRP_ORDEM ON TRP (TRP_CODIGO, TRP_HRPRODUCAOINI, CAI_DATA, LOJ_CODIGO, "
                       "VEN_CONTROLE, TRP_CTRLVENDA, TRP_SEQ)"),
        // Not equivalent: other columns under one of the terminal's names.
        QStringLiteral("CREATE INDEX IX_TRP_VENDA ON TRP (CAI_DATA)"),
        // Not equivalent: the right columns, switched off.
        QStringLiteral("CREATE INDEX LOJA_TRP_SITUACAO ON TRP (TRP_CODIGO, TRP_SITUACAO)"),
        QStringLiteral("ALTER INDEX LOJA_TRP_SITUACAO INACTIVE"),
        // Not equivalent: the columns of IX_TRP_ESTACAO_SEQ in another order.
        QStringLiteral("CREATE INDEX LOJA_TRP_SEQ ON TRP (TRP_SEQ, TRP_CODIGO, TRP_SITUACAO)"),
    });
    db::Connection& c = banco.admin();
    EXPECT_EQ(nomes(IndicesAusentes(c)),
              (QStringList{"IX_TRP_CTRLVENDA", "IX_TRP_VENDA", "IX_TRP_ESTACAO_SITUACAO", "IX_TRP_ESTACAO_ORDEM_DESC",
                           "IX_TRP_DIA_DESC", "IX_TRP_ESTACAO_SEQ", "IX_TRP_ESTACAO_CTRLVENDA", "IX_CONFIGGERAL_LOJA"}));

    QStringList linhas;
    ASSERT_TRUE(CriarIndicesAusentes(c, [&](const QString& l) { linhas << l; })) << linhas.join('\n').toStdString();
    EXPECT_TRUE(IndicesAusentes(c).empty());
    EXPECT_EQ(linhas.filter(QStringLiteral("Criado:")).size(), 8) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("Já existe: IX_TRP_SITUACAO em TRP (LOJ_CODIGO, TRP_CODIGO, "
                                               "TRP_SITUACAO, CAI_DATA), como LOJA_TRP_ABERTOS")));
    // The name the store's own index holds is left to it.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IX_TRP_VENDA'")),
              QStringLiteral("1"));
    EXPECT_TRUE(linhas.filter(QStringLiteral("como IX_TRP_VENDA_2")).size() == 1) << linhas.join('\n').toStdString();

    // Running it again creates nothing.
    linhas.clear();
    ASSERT_TRUE(CriarIndicesAusentes(c, [&](const QString& l) { linhas << l; }));
    EXPECT_EQ(linhas.filter(QStringLiteral("Já existe:")).size(), static_cast<qsizetype>(IndicesDoTerminal().size()));
}

TEST(IndicesBanco, AnIndexThatCannotBeCreatedIsReportedAndTheOthersAreStillAdded) {
    test::TestDatabase banco(QStringLiteral("indices-sem-tabela"), {.indexes = false});
    banco.exec(QStringLiteral("DROP TABLE CONFIGGERAL"));
    QStringList linhas;
    EXPECT_FALSE(CriarIndicesAusentes(banco.admin(), [&](const QString& l) { linhas << l; }));
    EXPECT_EQ(linhas.filter(QStringLiteral("Não foi possível criar IX_CONFIGGERAL_LOJA em CONFIGGERAL")).size(), 1)
        << linhas.join('\n').toStdString();
    EXPECT_EQ(nomes(IndicesAusentes(banco.admin())), QStringList{"IX_CONFIGGERAL_LOJA"});
}

TEST(IndicesBanco, TheStartUpWarningNamesWhatIsMissingOnce) {
    test::TestDatabase banco(QStringLiteral("indices-aviso"), {.indexes = false});
    test::RecordingDialogs dialogos;
    TMD md;
    md.Conectar(banco.params());
    AvisarIndicesAusentes(md);
    ASSERT_EQ(dialogos.caixas.size(), 1);
    for (const IndiceTerminal& i : IndicesDoTerminal()) EXPECT_TRUE(dialogos.caixas[0].contains(i.descricao()));
    EXPECT_TRUE(dialogos.caixas[0].contains(QStringLiteral("trpquenzo --prepare-database")));

    dialogos.limpar();
    CriarIndicesAusentes(banco.admin(), [](const QString&) {});
    AvisarIndicesAusentes(md);
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

}  // namespace
