// What of a statement and of a server's message reaches the log: keys and codes as
// written, every text someone typed hidden.

#include "services/registro_textos.h"

#include <gtest/gtest.h>

using namespace trp;

namespace {

TEST(RegistroTextos, StatementsKeepTheirKeysAndCodesAndHideTheTexts) {
    const std::pair<const char*, const char*> casos[] = {
        // The order's key, situations and flags: as written, on one line.
        {"UPDATE TRP SET TRP_SITUACAO = 'F',\n   TRP_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 1 AND "
         "CAI_DATA = '2015/09/09' AND TRP_SITUACAO IN ('A','E') AND TRP_VIAGEM = 'N'",
         "UPDATE TRP SET TRP_SITUACAO = 'F', TRP_HRPRODUCAOFIM = '14:05:09' WHERE LOJ_CODIGO = 1 AND "
         "CAI_DATA = '2015/09/09' AND TRP_SITUACAO IN ('A','E') AND TRP_VIAGEM = 'N'"},
        {"SELECT 1 FROM X WHERE D = '2015-09-09 14:05:09.1234' AND H = '14:05' AND S = '' AND N = '-120'",
         "SELECT 1 FROM X WHERE D = '2015-09-09 14:05:09.1234' AND H = '14:05' AND S = '' AND N = '-120'"},
        // The ticket's number stays; the customer's texts go, a quote inside them too.
        {"INSERT INTO SENHA (SEN_SENHA, SEN_INFADICIONAL) VALUES ('41', 'JOANA D''ARC - RUA DAS FLORES, 12')",
         "INSERT INTO SENHA (SEN_SENHA, SEN_INFADICIONAL) VALUES ('41', '…')"},
        // Not codes: a phone number, a lower-case or two-letter word, a name in capitals.
        {"UPDATE T SET A = '11987654321', B = 'f', C = 'FE', D = 'MARIA' WHERE K = 3",
         "UPDATE T SET A = '…', B = '…', C = '…', D = '…' WHERE K = 3"},
        // A literal left open hides everything after it.
        {"UPDATE T SET A = 'RUA DAS FLORES WHERE K = 3", "UPDATE T SET A = '…'"},
    };
    for (const auto& [sql, registro] : casos) EXPECT_EQ(SqlParaRegistro(QString::fromUtf8(sql)), QString::fromUtf8(registro)) << sql;
}

TEST(RegistroTextos, ServerMessagesKeepNamesAndCodesAndHideTheValues) {
    const std::pair<const char*, const char*> casos[] = {
        {"violation of PRIMARY or UNIQUE KEY constraint \"PK_SENHA\" on table \"SENHA\"\n"
         "Problematic key value is (\"LOJ_CODIGO\" = 1, \"SEN_INFADICIONAL\" = 'RUA DAS FLORES')",
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_SENHA\" on table \"SENHA\"\n"
         "Problematic key value is (\"LOJ_CODIGO\" = 1, \"SEN_INFADICIONAL\" = '…')"},
        {"conversion error from string \"MARIA APARECIDA\"", "conversion error from string \"…\""},
        {"Column unknown\nNAO_EXISTE\nAt line 1, column 40", "Column unknown\nNAO_EXISTE\nAt line 1, column 40"},
        // An apostrophe inside a word is no literal.
        {"can't format message 13:98 -- message file not found", "can't format message 13:98 -- message file not found"},
    };
    for (const auto& [mensagem, registro] : casos)
        EXPECT_EQ(MensagemDoBancoParaRegistro(QString::fromUtf8(mensagem)), QString::fromUtf8(registro)) << mensagem;
}

}  // namespace
