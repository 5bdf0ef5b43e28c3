// The single-order and all-items views' completions against the real server: item
// groups, pre-sales before and after they became sales, the sale-items switch, several
// orders of one sale, cancelled rows, the overdue completion, one server finish time per
// completion, and rows another transaction holds.

#include "services/tmd.h"
#include "core/baixa_trp.h"
#include "db/dataset.h"
#include "db/sql_text.h"
#include "outra_transacao.h"
#include "recording_dialogs.h"
#include "scenario/cenario.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace trp;
using namespace trp::baixa;
using tools::ItemPedido;
using tools::NovoPedido;
using tools::PedidoGravado;

namespace {

// Every order in these tests falls on this date; vendaItem's query has the same date written out
// as text, so changing one means changing the other.
const QDate kData(2015, 9, 9);

// An item with components counts as composto unless it is marked combinado, and the two flags
// never both hold. For example, item("Y", {Y1, Y2}, true) gives combinado true and composto false,
// item("B", {item("B1")}) gives composto true, and an item without components is neither.
ItemPedido item(const char* nome, std::vector<ItemPedido> componentes = {}, bool combinado = false) {
    ItemPedido i;
    i.descricao = QString::fromUtf8(nome);
    i.componentes = std::move(componentes);
    i.combinado = combinado;
    i.composto = !combinado && !i.componentes.empty();
    return i;
}

// The order's time and its production start are the same value. Tests that put two orders on one
// sale tell them apart by start time, for example 10:00 and 10:30.
NovoPedido pedido(QTime ini, std::vector<ItemPedido> itens) {
    NovoPedido p;
    p.data = kData;
    p.hora = ini;
    p.hrProducaoIni = ini;
    p.itens = std::move(itens);
    return p;
}

// One test database serves the whole suite and is created once. SetUp clears its orders before
// each test, so no test sees rows left by another.
class BaixaSequencias : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new test::TestDatabase(QStringLiteral("core_baixa")); }
    static void TearDownTestSuite() {
        delete banco;
        banco = nullptr;
    }
    // Store 1, station 1 and panel 1 are used, with production times on. A test that wants them
    // off or wants the ticket panel sets md itself after SetUp.
    void SetUp() override {
        banco->apagarPedidos();
        md.Conectar(banco->params());
        md.iLojaPadrao = 1;
        md.iTRP_CODIGO = 1;
        md.iPNL_CODIGO = 1;
        md.bTRP_REGTEMPOPRODUCAO = true;
    }

    // The view's in-memory item list: the station's rows in display order, detached
    // from the transaction as the views' lists are.
    db::Dataset listaDaView() {
        // The query runs on the Principal transaction, and its rows are copied out below, so the
        // list outlives the query.
        Query q;
        md.Consultar(QStringLiteral("SELECT CAI_DATA, TRP_SEQ, TRP_SEQAUX, VEN_CONTROLE, TRP_CTRLVENDA, VIT_NUMLANCTO, "
                                    "TRP_HRPRODUCAOINI, TRP_SITUACAO FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 "
                                    "ORDER BY CAI_DATA, TRP_SEQ, TRP_SEQAUX"),
                     q, transacao::Principal);
        // Each cell is copied by column index, so the Dataset keeps the query's column order and
        // the fieldByName lookups in linhaDe still match.
        std::vector<std::vector<db::Value>> rows;
        for (int r = 0; r < q->recordCount(); ++r) {
            std::vector<db::Value> row;
            for (int c = 0; c < q->fieldNames().size(); ++c) row.push_back(q->value(r, c));
            rows.push_back(std::move(row));
        }
        return db::Dataset::fromRows(q->fieldNames(), std::move(rows));
    }

    // Scans from the first row and returns the matching row's number, leaving the cursor on it. If
    // no row matches, the test is marked failed and 0 is returned, so the test goes on to report
    // its other checks.
    static int linhaDe(db::Dataset& lista, int seq, int seqAux) {
        for (lista.first(); !lista.eof(); lista.next())
            if (lista.fieldByName(QStringLiteral("TRP_SEQ")).asInteger() == seq &&
                lista.fieldByName(QStringLiteral("TRP_SEQAUX")).asInteger() == seqAux)
                return lista.recNo();
        ADD_FAILURE() << "row " << seq << "/" << seqAux << " not in the list";
        return 0;
    }

    // "situation finish" of a TRP row, e.g. "F 14:05:09" or "A ".
    static QString trp(const PedidoGravado& p, const tools::LinhaTRP& l) {
        // Both scalars share this WHERE clause so they read the same row, keyed by date, sequence
        // and auxiliary sequence within store 1, station 1.
        const QString onde = QStringLiteral(" FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND CAI_DATA = %1 AND "
                                            "TRP_SEQ = %2 AND TRP_SEQAUX = %3")
                                 .arg(db::sql::date(p.data), db::sql::integer(l.seq), db::sql::integer(l.seqAux));
        // A NULL finish time reads back as empty text, so an open row gives "A " and a completed
        // one gives "F " plus the time.
        return banco->scalar(QStringLiteral("SELECT TRP_SITUACAO") + onde) + QLatin1Char(' ') +
               banco->scalar(QStringLiteral("SELECT TRP_HRPRODUCAOFIM") + onde);
    }
    // Returns the sale item's finish time for store 1 on the test date, or empty text while it has
    // no stamp.
    static QString vendaItem(int ven, int lancto) {
        return banco->scalar(QStringLiteral("SELECT VIT_HRPRODUCAOFIM FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA "
                                            "= '2015/09/09' AND VEN_CONTROLE = %1 AND VIT_NUMLANCTO = %2")
                                 .arg(db::sql::integer(ven), db::sql::integer(lancto)));
    }
    // Pre-sale items are keyed by store, control and entry number only, with no date.
    static QString preVendaItem(int prv, int lancto) {
        return banco->scalar(QStringLiteral("SELECT PVI_HRPRODUCAOFIM FROM PREVENDAITEM WHERE LOJ_CODIGO = 1 AND "
                                            "PRV_CONTROLE = %1 AND PVI_NUMLANCTO = %2")
                                 .arg(db::sql::integer(prv), db::sql::integer(lancto)));
    }
    // Runs any single-value count or select on the suite's database and returns the value as text.
    static QString contar(const QString& sqlText) { return banco->scalar(sqlText); }

    // Builds the order key that BaixarPedidoVencido takes from the recorded order's date, sale
    // control, control and production start.
    static Pedido chave(const PedidoGravado& p) { return Pedido{p.data, p.venControle, p.ctrlVenda, p.hrProducaoIni}; }
    // The view's list with its cursor on the order's first row.
    db::Dataset listaNoPedido(const PedidoGravado& p) {
        db::Dataset lista = listaDaView();
        // The order's first recorded row is where the cursor starts, which is how the views select
        // an order.
        lista.setRecNo(linhaDe(lista, p.linhas.front().seq, p.linhas.front().seqAux));
        return lista;
    }
    // Only the finish time is returned. The scope defaults to open rows only, as in most tests
    // here.
    QTime baixarPedido(const PedidoGravado& p, SituacoesAbertas situacoes = SituacoesAbertas::Aberto) {
        return BaixarPedido(md, listaNoPedido(p), situacoes).fim;
    }
    // Whole-second text is the form the finish-time columns read back in, so "F " + hms(fim) can
    // be compared with trp().
    static QString hms(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

    static test::TestDatabase* banco;
    test::RecordingDialogs dialogos;
    TMD md;
};
// The suite's database pointer is set in SetUpTestSuite and reset to null in TearDownTestSuite.
test::TestDatabase* BaixaSequencias::banco = nullptr;

TEST_F(BaixaSequencias, ItemWithComponentsCompletesItsGroupWithItsSaleItems) {
    tools::Cenario c(banco->admin());
    // X alone (item 1); Y combined with Y1, Y2 (items 2, 3, 4); Z alone (item 5).
    const PedidoGravado v = c.venda(pedido(
        QTime(10, 0), {item("X"), item("Y", {item("Y1"), item("Y2")}, true), item("Z")}));
    const auto& L = v.linhas;
    ASSERT_EQ(L.size(), 5u);

    // The rows are X=L[0], Y=L[1], Y1=L[2], Y2=L[3] and Z=L[4]. The cursor goes on Y2, and the
    // whole Y group is expected to complete.
    db::Dataset lista = listaDaView();
    lista.setRecNo(linhaDe(lista, L[3].seq, L[3].seqAux));  // a component selects its main row's group
    const escrita::Resultado feito = BaixarItem(md, lista, SituacoesAbertas::Aberto);

    const QString fim = hms(feito.fim);
    EXPECT_EQ(feito.fim.msec(), 0);
    // Three rows move: Y, Y1 and Y2. Their sale items are entries 2, 3 and 4, while X (entry 1)
    // and Z (entry 5) stay unstamped.
    EXPECT_EQ(feito.movidas, 3);
    EXPECT_EQ(lista.recNo(), linhaDe(lista, L[4].seq, L[4].seqAux));  // the row after the group
    EXPECT_EQ(trp(v, L[0]), QStringLiteral("A "));
    for (int i : {1, 2, 3}) EXPECT_EQ(trp(v, L[i]), QStringLiteral("F ") + fim) << i;
    EXPECT_EQ(trp(v, L[4]), QStringLiteral("A "));
    EXPECT_EQ(vendaItem(v.venControle, 1), QString());
    for (int lancto : {2, 3, 4}) EXPECT_EQ(vendaItem(v.venControle, lancto), fim) << lancto;
    EXPECT_EQ(vendaItem(v.venControle, 5), QString());
    EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join(QLatin1Char('|')).toStdString();
}

TEST_F(BaixaSequencias, FinishTimeIsTheServersInWholeSeconds) {
    tools::Cenario c(banco->admin());
    const PedidoGravado v = c.venda(pedido(QTime(10, 0), {item("A"), item("B", {item("B1")})}));
    // The server's clock is read just before the completion. Either order of the two readings is
    // allowed, so the check uses the absolute difference.
    const QTime antes = QTime::fromString(banco->scalar(QStringLiteral("SELECT CURRENT_TIME FROM RDB$DATABASE")),
                                          QStringLiteral("HH:mm:ss"));
    const QTime fim = baixarPedido(v);
    EXPECT_EQ(fim.msec(), 0);
    // The finish time must be within 5 seconds of the server's time, which shows it comes from the
    // server and not from another clock.
    EXPECT_LE(std::abs(antes.secsTo(fim)), 5);
    for (const auto& l : v.linhas) EXPECT_EQ(trp(v, l), QStringLiteral("F ") + hms(fim));
    EXPECT_EQ(vendaItem(v.venControle, 1), hms(fim));
    EXPECT_EQ(vendaItem(v.venControle, 2), hms(fim));
}

TEST_F(BaixaSequencias, PreSaleNotYetASaleStampsOnlyThePreSaleItems) {
    tools::Cenario c(banco->admin());
    const PedidoGravado pv = c.preVenda(pedido(QTime(10, 0), {item("A"), item("B")}));
    // A sale whose control equals the pre-sale's: its items must not be touched.
    NovoPedido outra = pedido(QTime(9, 0), {item("V1"), item("V2")});
    // This sale shares its control number with the pre-sale, so stamping by VEN_CONTROLE alone
    // would touch V1 and V2. The checks at the end show it doesn't.
    outra.venControle = pv.prvControle;
    c.venda(outra);

    db::Dataset lista = listaNoPedido(pv);
    // The cursor is on the pre-sale's first row, so only item A completes and only pre-sale entry
    // 1 gets the time.
    const QString fim1 = hms(BaixarItem(md, lista, SituacoesAbertas::Aberto).fim);
    EXPECT_EQ(trp(pv, pv.linhas[0]), QStringLiteral("F ") + fim1);
    EXPECT_EQ(preVendaItem(pv.prvControle, 1), fim1);
    EXPECT_EQ(preVendaItem(pv.prvControle, 2), QString());

    const QString fim2 = hms(baixarPedido(pv));
    EXPECT_EQ(trp(pv, pv.linhas[1]), QStringLiteral("F ") + fim2);
    EXPECT_EQ(preVendaItem(pv.prvControle, 1), fim1);  // completed before: not open any more
    EXPECT_EQ(preVendaItem(pv.prvControle, 2), fim2);

    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_HRPRODUCAOFIM IS NOT NULL")),
              QStringLiteral("0"));
    // VEN_CONTROLE > 0 picks out the other sale's TRP rows, and all of them must still be open.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE VEN_CONTROLE > 0 AND TRP_SITUACAO <> 'A'")),
              QStringLiteral("0"));
}

TEST_F(BaixaSequencias, PreSaleThatBecameASaleAfterTheTerminalStartedStampsBoth) {
    tools::Cenario c(banco->admin());
    const PedidoGravado pv = c.preVenda(pedido(QTime(10, 0), {item("A"), item("B")}));
    // The list is read before the conversion, so its rows still carry the pre-sale's identity when
    // the completions below run.
    db::Dataset lista = listaNoPedido(pv);  // loaded while it was still a pre-sale
    const int ven = c.converterPreVenda(pv);

    // The stamp reaches the pre-sale item and also the converted sale's entry with the same number
    // (1), while sale entry 2 stays empty.
    const QString fim1 = hms(BaixarItem(md, lista, SituacoesAbertas::Aberto).fim);
    EXPECT_EQ(preVendaItem(pv.prvControle, 1), fim1);
    EXPECT_EQ(vendaItem(ven, 1), fim1);
    EXPECT_EQ(vendaItem(ven, 2), QString());

    // The till moves the rows to the sale; the list still shows the pre-sale.
    banco->exec(QStringLiteral("UPDATE TRP SET VEN_CONTROLE = %1 WHERE LOJ_CODIGO = 1 AND TRP_CTRLVENDA = %2")
                    .arg(db::sql::integer(ven), db::sql::integer(pv.prvControle)));
    // The cursor moves to the second row (auxiliary sequence 1) so that BaixarPedido completes
    // what is still open, B, and leaves A's earlier time alone.
    lista.setRecNo(linhaDe(lista, pv.linhas[1].seq, 1));
    const QString fim2 = hms(BaixarPedido(md, lista, SituacoesAbertas::Aberto).fim);
    EXPECT_EQ(trp(pv, pv.linhas[1]), QStringLiteral("F ") + fim2);
    EXPECT_EQ(preVendaItem(pv.prvControle, 2), fim2);
    EXPECT_EQ(vendaItem(ven, 2), fim2);
    EXPECT_EQ(vendaItem(ven, 1), fim1);
}

TEST_F(BaixaSequencias, WithoutProductionTimesOnlyTrpChanges) {
    md.bTRP_REGTEMPOPRODUCAO = false;
    tools::Cenario c(banco->admin());
    const PedidoGravado v = c.venda(pedido(QTime(10, 0), {item("A"), item("B")}));
    const PedidoGravado pv = c.preVenda(pedido(QTime(10, 1), {item("C")}));
    const PedidoGravado w = c.venda(pedido(QTime(10, 2), {item("D")}));

    db::Dataset lista = listaNoPedido(v);
    BaixarItem(md, lista, SituacoesAbertas::Aberto);
    baixarPedido(v);
    baixarPedido(pv, SituacoesAbertas::AbertoOuCancelado);
    BaixarPedidoVencido(md, chave(w));

    // The four completed rows are A by BaixarItem, B by baixarPedido(v), C of the pre-sale, and D
    // by the overdue completion. None of these writes an item stamp when production times are off.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_SITUACAO = 'F'")), QStringLiteral("4"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_HRPRODUCAOFIM IS NOT NULL")),
              QStringLiteral("0"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PREVENDAITEM WHERE PVI_HRPRODUCAOFIM IS NOT NULL")),
              QStringLiteral("0"));
}

// A sale sent to production twice: completing its first order stamps the sale items of
// that order's rows only; the second order's item waits for its own completion.
TEST_F(BaixaSequencias, OneOrderOfASaleWithTwoOrdersStampsOnlyItsOwnSaleItems) {
    tools::Cenario c(banco->admin());
    const PedidoGravado primeiro = c.venda(pedido(QTime(10, 0), {item("A"), item("B")}));
    // The second order adds item C to the same sale as entry 3 with a later start. outraVenda
    // shares the first order's start time but has its own sale control.
    const PedidoGravado segundo = c.maisItensNaVenda(primeiro, pedido(QTime(10, 30), {item("C")}));
    const PedidoGravado outraVenda = c.venda(pedido(QTime(10, 0), {item("D")}));

    const QString fim = hms(baixarPedido(primeiro));
    for (const auto& l : primeiro.linhas) EXPECT_EQ(trp(primeiro, l), QStringLiteral("F ") + fim);
    EXPECT_EQ(trp(segundo, segundo.linhas[0]), QStringLiteral("A "));
    // Entries 1 and 2 belong to the first order's rows and get its time. Entry 3, from the 10:30
    // order, stays empty.
    for (int lancto : {1, 2}) EXPECT_EQ(vendaItem(primeiro.venControle, lancto), fim) << lancto;
    EXPECT_EQ(vendaItem(primeiro.venControle, 3), QString());
    EXPECT_EQ(trp(outraVenda, outraVenda.linhas[0]), QStringLiteral("A "));
    EXPECT_EQ(vendaItem(outraVenda.venControle, 1), QString());
}

TEST_F(BaixaSequencias, CancelledRowsByScope) {
    tools::Cenario c(banco->admin());
    const PedidoGravado soAbertos = c.venda(pedido(QTime(10, 0), {item("A"), item("B")}));
    c.cancelarLinha(1, 1, kData, soAbertos.linhas[1].seq);
    const PedidoGravado comCancelados = c.venda(pedido(QTime(10, 0), {item("C"), item("D")}));
    c.cancelarLinha(1, 1, kData, comCancelados.linhas[1].seq);

    // 'A' only: the cancelled row keeps its situation and its sale item gets no time.
    const QString fim1 = hms(baixarPedido(soAbertos));
    // With the open-only scope the cancelled row is neither completed nor stamped, but the open
    // row is.
    EXPECT_EQ(trp(soAbertos, soAbertos.linhas[0]), QStringLiteral("F ") + fim1);
    EXPECT_EQ(trp(soAbertos, soAbertos.linhas[1]), QStringLiteral("C "));
    EXPECT_EQ(vendaItem(soAbertos.venControle, 2), QString());

    // 'A' or 'C': the cancelled row is completed with the open one.
    const QString fim2 = hms(baixarPedido(comCancelados, SituacoesAbertas::AbertoOuCancelado));
    for (const auto& l : comCancelados.linhas) EXPECT_EQ(trp(comCancelados, l), QStringLiteral("F ") + fim2);
    EXPECT_EQ(vendaItem(comCancelados.venControle, 2), fim2);
}

// The overdue completion takes the order's open and cancelled rows, never a later order
// of the same sale nor another sale.
TEST_F(BaixaSequencias, OverdueCompletionClosesTheOrderAndNothingElse) {
    tools::Cenario c(banco->admin());
    const PedidoGravado cedo = c.venda(pedido(QTime(9, 0), {item("A"), item("B")}));
    const PedidoGravado tarde = c.maisItensNaVenda(cedo, pedido(QTime(11, 0), {item("C")}));
    c.cancelarLinha(1, 1, kData, cedo.linhas[1].seq);
    const PedidoGravado pv = c.preVenda(pedido(QTime(9, 30), {item("P")}));
    const PedidoGravado outra = c.venda(pedido(QTime(9, 0), {item("D")}));
    // A fixed server clock makes the overdue stamp a known value, 11:22:33, for every row and item
    // it completes.
    md.relogioServidor = [] { return QDateTime(kData, QTime(11, 22, 33)); };

    BaixarPedidoVencido(md, chave(cedo));
    BaixarPedidoVencido(md, chave(pv));

    // Both rows of the early order are completed, the cancelled B included. The later order of the
    // same sale keeps its open C.
    for (const auto& l : cedo.linhas) EXPECT_EQ(trp(cedo, l), QStringLiteral("F 11:22:33"));
    EXPECT_EQ(trp(tarde, tarde.linhas[0]), QStringLiteral("A "));
    for (int lancto : {1, 2}) EXPECT_EQ(vendaItem(cedo.venControle, lancto), QStringLiteral("11:22:33"));
    EXPECT_EQ(vendaItem(cedo.venControle, 3), QString());
    EXPECT_EQ(trp(pv, pv.linhas[0]), QStringLiteral("F 11:22:33"));
    EXPECT_EQ(preVendaItem(pv.prvControle, 1), QStringLiteral("11:22:33"));
    EXPECT_EQ(trp(outra, outra.linhas[0]), QStringLiteral("A "));
    // Neither overdue completion writes a ticket row.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SENHA")), QStringLiteral("0"));
}

// A row of the order held by another transaction longer than the wait: after the tries
// nothing at all is written, and the cook is told in plain words, without an error box.
TEST_F(BaixaSequencias, ARowHeldLongerThanTheWaitWritesNothingAndSaysSo) {
    tools::Cenario c(banco->admin());
    // The ticket panel is on, so a completion that went through would also write a ticket. The
    // SENHA count below shows none was written.
    md.bTRP_ENVIARPEDIDOPAINELSENHA = true;
    const PedidoGravado v = c.venda(pedido(QTime(10, 0), {item("A"), item("B")}));
    // This transaction updates B's row and holds it until desfazer, so every try of the completion
    // finds that row locked.
    test::OutraTransacao pendente(banco->params(), {QStringLiteral("UPDATE TRP SET TRP_DESCRICAO = 'X' WHERE "
                                                                   "LOJ_CODIGO = 1 AND VEN_CONTROLE = %1 AND TRP_SEQ = %2")
                                                        .arg(v.venControle)
                                                        .arg(v.linhas[1].seq)});
    int esperas = 0;
    // Each wait of the retries is counted instead of slept. The count of 9 checked below comes
    // from this counter.
    escrita::definirEsperaConflito([&](std::chrono::milliseconds) { ++esperas; });
    const escrita::Resultado r = BaixarPedido(md, listaNoPedido(v), SituacoesAbertas::Aberto);
    // The wait is reset right after the call, because the lambda captures a local counter that
    // goes out of scope when the test ends.
    escrita::definirEsperaConflito(nullptr);
    // Undoing the other transaction frees B's row before the checks read it back.
    pendente.desfazer();

    EXPECT_TRUE(r.ocupado);
    EXPECT_EQ(r.movidas, 0);
    EXPECT_EQ(esperas, 9);
    for (const auto& l : v.linhas) EXPECT_EQ(trp(v, l), QStringLiteral("A "));
    EXPECT_EQ(vendaItem(v.venControle, 1), QString());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SENHA")), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << dialogos.caixas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(escrita::AvisoDoResultado(r, false), escrita::kPedidoOcupado);
}

// The ticket is part of the completion: a ticket that cannot be written leaves the order
// open and its items unstamped, and the cook reads why.
TEST_F(BaixaSequencias, TheTicketIsWrittenWithTheCompletionOrNothingIs) {
    tools::Cenario c(banco->admin());
    NovoPedido comSenha = pedido(QTime(10, 0), {item("A")});
    comSenha.senha = 57;
    const PedidoGravado v = c.venda(comSenha);
    const PedidoGravado semPainel = c.venda(pedido(QTime(10, 1), {item("B")}));

    // The panel is still off from SetUp, so completing this order writes no ticket.
    baixarPedido(semPainel);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SENHA")), QStringLiteral("0"));

    md.bTRP_ENVIARPEDIDOPAINELSENHA = true;
    // This check constraint rejects ticket 57, so writing the ticket fails, BaixarPedido throws
    // DbError, and the row and its sale item must stay as they were.
    banco->exec(QStringLiteral("ALTER TABLE SENHA ADD CONSTRAINT CK_SENHA_TESTE CHECK (SEN_SENHA <> '57')"));
    EXPECT_THROW(baixarPedido(v), db::DbError);
    EXPECT_EQ(trp(v, v.linhas[0]), QStringLiteral("A "));
    EXPECT_EQ(vendaItem(v.venControle, 1), QString());
    // The constraint is dropped so that the next completion of the same order can write its ticket
    // and go through.
    banco->exec(QStringLiteral("ALTER TABLE SENHA DROP CONSTRAINT CK_SENHA_TESTE"));

    const QString fim = hms(baixarPedido(v));
    EXPECT_EQ(trp(v, v.linhas[0]), QStringLiteral("F ") + fim);
    EXPECT_EQ(vendaItem(v.venControle, 1), fim);
    // The ticket number given to the sale is the one recorded for store 1, panel 1.
    EXPECT_EQ(contar(QStringLiteral("SELECT SEN_SENHA FROM SENHA WHERE LOJ_CODIGO = 1 AND PNL_CODIGO = 1")),
              QStringLiteral("57"));
    EXPECT_TRUE(dialogos.textos.isEmpty());
}

}  // namespace
