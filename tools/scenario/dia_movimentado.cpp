#include "scenario/dia_movimentado.h"

#include "db/sql_text.h"
#include "db/transaction.h"

namespace trp::tools {

using namespace trp::db;

namespace {

void executar(Connection& c, const QString& sqlText) {
    Transaction tr(c, TransactionKind::ServerDefault);
    c.execute(tr, sqlText);
    tr.commit();
}

// One row of the station on date :dt with sequence :s; the rest as the block's
// variables say. TRP_HORA and the production start are the same time.
const char* const kInsert = R"(
      INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, CAI_DATA, TRP_SEQ, TRP_SEQAUX, VEN_CONTROLE, TRP_CTRLVENDA,
        TRP_CTRLVENDA2, TRP_TIPOVENDA, VIT_TIPOVENDASITE, VIT_NUMLANCTO, PDV_CODIGO, TRP_CODPRODUTO, TRP_DESCRICAO,
        TRP_QTDE, TRP_UNIDADE, TRP_SITUACAO, TRP_HORA, TRP_HRPRODUCAOINI, TRP_HRPRODUCAOFIM, TRP_SENHA,
        TRP_INFADICIONAL, TRP_VIAGEM, TRP_COMBINADO, TRP_COMPOSTO, TRP_OBSDIGITADA, TRP_PEDIDOBAIXADO)
      VALUES (%1, %2, :dt, :s, 1, :ven, :ctrl, 0, :tipo, 0, MOD(:s, 3) + 1, 1, 100 + MOD(:s, 17),
        'Produto ' || MOD(:s, 17), 1, 'UN', :sit, :hr, :hr, IIF(:sit = 'F', :hr + 600, NULL), 0, '', 'N', 'N', 'N',
        'N', IIF(:sit = 'F', 'S', 'N'));)";

}  // namespace

void EscreverDiaMovimentado(Connection& c, const DiaMovimentado& d) {
    const QString insert = QString::fromLatin1(kInsert).arg(sql::integer(d.loja), sql::integer(d.trp));
    const QString declaracoes = QStringLiteral(
        "EXECUTE BLOCK AS DECLARE i INTEGER; DECLARE s INTEGER; DECLARE dt DATE; DECLARE hr TIME; "
        "DECLARE ven INTEGER; DECLARE ctrl INTEGER; DECLARE tipo INTEGER; DECLARE sit CHAR(1); BEGIN ");
    const QString hoje = sql::date(d.hoje);
    // Today's produced rows from 07:00: pre-sales of three rows first (controls from
    // 90 001), then sales of three rows (numbers from 90 001).
    executar(c, declaracoes + QStringLiteral("dt = ") + hoje + QStringLiteral(
        "; i = 0; s = %1; sit = 'F'; "
        "WHILE (i < %2) DO BEGIN "
        "  hr = CAST('07:00:00' AS TIME) + MOD(i * 7, 36000); "
        "  IF (i < %3) THEN BEGIN ven = 0; ctrl = 90001 + i / 3; tipo = 1; END "
        "  ELSE BEGIN ven = 90001 + (i - %3) / 3; ctrl = ven; tipo = MOD(ven, 5) + 1; END ")
        .arg(kPrimeiroSeqDiaMovimentado).arg(d.produzidosHoje).arg(d.preVendaHoje) + insert +
        QStringLiteral(" i = i + 1; s = s + 1; END END"));
    // The stray rows of the days before: one open, one held, one cancelled a day.
    executar(c, declaracoes + QStringLiteral(
        "i = 0; WHILE (i < %1 * 3) DO BEGIN "
        "  dt = CAST(%2 AS DATE) - (1 + i / 3); s = %3 + i; hr = CAST('21:00:00' AS TIME) + i; "
        "  ven = 95001 + i; ctrl = ven; tipo = 1; "
        "  sit = DECODE(MOD(i, 3), 0, 'A', 1, 'E', 'C'); ")
        .arg(d.diasComSobras).arg(hoje).arg(kPrimeiroSeqDiaMovimentado + 5000) + insert +
        QStringLiteral(" i = i + 1; END END"));
    // Old cancelled rows: 200 a day over the days before the stray ones.
    executar(c, declaracoes + QStringLiteral(
        "i = 0; WHILE (i < %1) DO BEGIN "
        "  dt = CAST(%2 AS DATE) - (%3 + 1 + i / 200); s = %4 + MOD(i, 200); hr = CAST('12:00:00' AS TIME) + MOD(i, 200); "
        "  ven = 96001 + MOD(i, 200); ctrl = ven; tipo = 1; sit = 'C'; ")
        .arg(d.canceladosAntigos).arg(hoje).arg(d.diasComSobras).arg(kPrimeiroSeqDiaMovimentado + 6000) + insert +
        QStringLiteral(" i = i + 1; END END"));
}

void ApagarDiaMovimentado(Connection& c, const DiaMovimentado& d) {
    executar(c, QStringLiteral("DELETE FROM TRP WHERE LOJ_CODIGO = %1 AND TRP_CODIGO = %2 AND TRP_SEQ >= %3")
                    .arg(sql::integer(d.loja), sql::integer(d.trp), sql::integer(kPrimeiroSeqDiaMovimentado)));
}

}  // namespace trp::tools
