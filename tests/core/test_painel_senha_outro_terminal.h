#pragma once
// Another terminal that feeds the same ticket panel and always gets there first: a
// trigger that, before each insert into SENHA, commits a row of its own under the same
// sequence (in an autonomous transaction, as a second terminal would), so the insert
// meets a unique-key violation. OUTRO_TERMINAL.COLISOES says how many inserts it beats.

#include "test_database.h"

namespace trp::test {

inline void instalarOutroTerminal(TestDatabase& banco) {
    banco.exec(QStringLiteral("CREATE TABLE OUTRO_TERMINAL (COLISOES INTEGER)"));
    banco.exec(QStringLiteral("INSERT INTO OUTRO_TERMINAL (COLISOES) VALUES (0)"));
    banco.exec(QStringLiteral(
        "CREATE TRIGGER SENHA_OUTRO_TERMINAL FOR SENHA BEFORE INSERT AS "
        "DECLARE VARIABLE N INTEGER; "
        "BEGIN "
        "  IF (NEW.SEN_SENHA IS DISTINCT FROM 'OUTRO') THEN "
        "  BEGIN "
        "    SELECT COLISOES FROM OUTRO_TERMINAL INTO :N; "
        "    IF (N > 0) THEN "
        "      IN AUTONOMOUS TRANSACTION DO "
        "      BEGIN "
        "        UPDATE OUTRO_TERMINAL SET COLISOES = COLISOES - 1; "
        "        INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, SEN_SENHA) "
        "          VALUES (NEW.LOJ_CODIGO, NEW.PNL_CODIGO, NEW.SEN_SEQ, 'OUTRO'); "
        "      END "
        "  END "
        "END"));
}

inline void outroTerminalVence(TestDatabase& banco, int insercoes) {
    banco.exec(QStringLiteral("UPDATE OUTRO_TERMINAL SET COLISOES = %1").arg(insercoes));
}

}  // namespace trp::test
