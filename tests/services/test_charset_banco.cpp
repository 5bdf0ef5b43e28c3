// Accents between the terminal and the suite's other programs. On a database whose
// default character set is NONE those programs store Windows-1252 bytes: the terminal
// has to read them as such and write the same bytes back; on a database with a
// declared character set the server converts and UTF-8 is right.

#include "services/tmd.h"
#include "recording_dialogs.h"
#include "test_database.h"

#include "db/dataset.h"
#include "db/transaction.h"

#include <gtest/gtest.h>

using namespace trp;

namespace {

struct CasoCharset {
    const char* padraoDoBanco;    // the database's default character set
    const char* clienteDaSuite;   // how the suite's other programs attach to it
    const char* escolhido;        // what AUTO chooses
    int bytesDeBalcao;            // "Balcão" as stored
};

class CharsetBanco : public ::testing::TestWithParam<CasoCharset> {};

QString lerTexto(db::Connection& c, const QString& sql) {
    db::Transaction tr(c, db::TransactionKind::ReadCommittedNoWait);
    db::Dataset d(&tr, sql);
    d.open();
    const QString v = d.isEmpty() ? QStringLiteral("<nenhuma linha>") : d.value(0, 0).asString();
    tr.commit();
    return v;
}

TEST_P(CharsetBanco, AccentsSurviveBothWays) {
    const CasoCharset caso = GetParam();
    test::TestDatabase banco(QStringLiteral("charset-%1").arg(QLatin1String(caso.padraoDoBanco)).toLower(),
                             {.defaultCharset = QLatin1String(caso.padraoDoBanco)});
    test::RecordingDialogs dialogos;

    db::ConnectionParams daSuite = banco.params();
    daSuite.charset = QLatin1String(caso.clienteDaSuite);
    db::Connection suite;
    suite.attach(daSuite);
    {
        db::Transaction tr(suite, db::TransactionKind::ServerDefault);
        suite.execute(tr, QStringLiteral("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME, "
                                         "TPV_DESCRICAOPRODUCAO) VALUES (1, 4, 'Balcão', 'Retirada no Balcão')"));
        suite.execute(tr, QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 2, 'Cartão')"));
        suite.execute(tr, QStringLiteral("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, CAI_DATA, TRP_SEQ, TRP_SEQAUX, "
                                         "TRP_DESCRICAO, TRP_SITUACAO) VALUES (1, 1, '2024/05/06', 1, 1, "
                                         "'Pão de Queijo', 'A')"));
        tr.commit();
    }
    // The bytes as stored, counted by the server: 6 in Windows-1252, 7 in UTF-8.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT OCTET_LENGTH(TPV_NOME) FROM CADTIPOVENDA")).toInt(),
              caso.bytesDeBalcao);

    TMD md;
    db::ConnectionParams doTerminal = banco.params();
    doTerminal.charset = QStringLiteral("AUTO");
    md.Conectar(doTerminal);
    EXPECT_EQ(md.ibdConexao().charsetInUse(), QLatin1String(caso.escolhido));

    const std::pair<QString, QString> leituras[] = {
        {QStringLiteral("SELECT TPV_DESCRICAOPRODUCAO FROM CADTIPOVENDA"), QStringLiteral("Retirada no Balcão")},
        {QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV"), QStringLiteral("Cartão")},
        {QStringLiteral("SELECT TRP_DESCRICAO FROM TRP"), QStringLiteral("Pão de Queijo")},
        // A literal with an accent finds the row: the statement's bytes are the stored ones.
        {QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV WHERE PDV_DESCRICAO = 'Cartão'"), QStringLiteral("Cartão")},
    };
    for (const auto& [sql, esperado] : leituras) {
        Query q;
        ASSERT_EQ(md.Consultar(sql, q, transacao::Principal), resultado::Sucesso) << sql.toStdString();
        EXPECT_EQ(q->isEmpty() ? QString() : q->value(0, 0).asString(), esperado) << sql.toStdString();
    }

    // What the terminal writes for the ticket panel reads right to the suite's programs.
    ASSERT_EQ(md.ExecutarSQL(QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, SEN_SENHA, "
                                            "SEN_INFADICIONAL) VALUES (1, 1, 1, 'Balcão 12', 'Pão de Queijo')"),
                             modo_transacao::IniciarEConfirmar, transacao::Principal),
              resultado::Sucesso);
    EXPECT_EQ(lerTexto(suite, QStringLiteral("SELECT SEN_SENHA || ' / ' || SEN_INFADICIONAL FROM SENHA")),
              QStringLiteral("Balcão 12 / Pão de Queijo"));
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT OCTET_LENGTH(SEN_SENHA) FROM SENHA")).toInt(),
              caso.bytesDeBalcao + 3);
    EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join('|').toStdString();

    // A lost attachment comes back in the same character set.
    md.ibdConexao().dropLostAttachment();
    Query q;
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV"), q, transacao::Principal),
              resultado::Sucesso);
    EXPECT_EQ(q->value(0, 0).asString(), QStringLiteral("Cartão"));
    EXPECT_EQ(md.ibdConexao().charsetInUse(), QLatin1String(caso.escolhido));
}

INSTANTIATE_TEST_SUITE_P(, CharsetBanco,
                         ::testing::Values(CasoCharset{"NONE", "WIN1252", "WIN1252", 6},
                                           CasoCharset{"UTF8", "UTF8", "UTF8", 7}),
                         [](const auto& info) { return std::string(info.param.padraoDoBanco); });

}  // namespace
