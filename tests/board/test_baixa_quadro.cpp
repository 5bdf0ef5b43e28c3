// The order board's writes against the server: completing an order through the
// confirmation, completing and reopening items, hold and release, the three views and
// the automatic switch between them, the automatic completion of expired orders, the
// footer's counts and averages, the completed view on a database that keeps its
// history, and two terminals acting on the same order.

#include "board/trp_multiplos_pedidos.h"
#include "board/trp_multiplos_pedidos_sql.h"

#include "core/baixa_trp.h"
#include "quadro_fixture.h"

#include <algorithm>

using namespace trp;
using test::item;
using test::kHoje;

namespace {

// TRP_HRPRODUCAOFIM as hh:mm:ss.
const char* const kFim = "SUBSTRING(CAST(TRP_HRPRODUCAOFIM AS VARCHAR(13)) FROM 1 FOR 8)";

class BaixaQuadroTeste : public test::QuadroFixture {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("baixa_quadro")); }
    static void TearDownTestSuite() { apagarBanco(); }

    void SetUp() override {
        QuadroFixture::SetUp();
        md.bTRP_REGTEMPOPRODUCAO = true;
        md.bTRP_ENVIARPEDIDOPAINELSENHA = true;
        md.iPNL_CODIGO = 1;
        logicaRelogio = QTime(10, 0);
    }
    void TearDown() override { escrita::definirEsperaConflito(nullptr); }

    void abrirQuadro(int areas = 12) { abrir(areas); }
    // The statistics of the first showing already use the test's hour, not the real one.
    void antesDeExibir() override { logica->relogioLocal = [this] { return logicaRelogio; }; }

    // The situations of an order's rows in TRP_SEQ, TRP_SEQAUX order ("AFC").
    QString situacoes(const tools::PedidoGravado& g) {
        return banco->scalar(QStringLiteral("SELECT CAST(LIST(TRP_SITUACAO, '') AS VARCHAR(100)) FROM (SELECT TRP_SITUACAO FROM TRP WHERE "
                                            "CAI_DATA = %1 AND TRP_HRPRODUCAOINI = %2 AND TRP_CTRLVENDA = %3 ORDER "
                                            "BY TRP_SEQ, TRP_SEQAUX)")
                                 .arg(db::sql::date(g.data), db::sql::time(g.hrProducaoIni),
                                      db::sql::integer(g.ctrlVenda)));
    }
    QString coluna(const tools::PedidoGravado& g, const char* col) {
        return banco->scalar(QStringLiteral("SELECT CAST(LIST(COALESCE(V, '-'), ',') AS VARCHAR(300)) FROM (SELECT %4 AS V FROM TRP WHERE "
                                            "CAI_DATA = %1 AND TRP_HRPRODUCAOINI = %2 AND TRP_CTRLVENDA = %3 ORDER "
                                            "BY TRP_SEQ, TRP_SEQAUX)")
                                 .arg(db::sql::date(g.data), db::sql::time(g.hrProducaoIni),
                                      db::sql::integer(g.ctrlVenda), QString::fromLatin1(col)));
    }
    QString fimItens(const tools::PedidoGravado& g) {
        return banco->scalar(QStringLiteral("SELECT CAST(LIST(COALESCE(SUBSTRING(CAST(VIT_HRPRODUCAOFIM AS VARCHAR(13)) FROM 1 FOR 8), '-'), ',') AS VARCHAR(300)) "
                                            "FROM (SELECT VIT_HRPRODUCAOFIM FROM VENDAITEM WHERE CAI_DATA = %1 AND "
                                            "VEN_CONTROLE = %2 ORDER BY VIT_NUMLANCTO)")
                                 .arg(db::sql::date(g.data), db::sql::integer(g.venControle)));
    }
    int senhas() { return banco->scalar(QStringLiteral("SELECT COUNT(*) FROM SENHA")).toInt(); }
    int area(const tools::PedidoGravado& g) const {
        for (int a = 0; a < logica->nAreas; ++a)
            if (!logica->vazia(a) && ven(a) == g.venControle) return a;
        return -1;
    }
    int linha(int a, const char* descricao) const {
        const auto& l = logica->cdsClientAreas[static_cast<std::size_t>(a)];
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].TRP_DESCRICAO == QString::fromUtf8(descricao)) return static_cast<int>(i);
        return -1;
    }
    // A press on an item of the selected area.
    void tocar(int a, const char* descricao) {
        logica->Executar([&] { logica->SelecionarArea(a); });
        logica->Executar([&] { logica->ToqueGrade(a, linha(a, descricao)); });
    }
    bool confirmacaoAberta(int a) const { return logica->arrayCabecalho[static_cast<std::size_t>(a)].StatusMenu; }

    QTime logicaRelogio;
};

// An order with a held row back in the open view (a new item came): the open and
// cancelled rows are produced, the held one stays held, and the customer is not called
// for an order that is not finished.
TEST_F(BaixaQuadroTeste, EnterThenBaixarPedidoCompletesOpenAndCancelledRowsAndLeavesTheHeldOne) {
    const auto g = venda(QTime(9, 50), {item("X-Burger"), item("Refri", "C"), item("Batata", "E")});
    const auto outro = venda(QTime(9, 55));
    abrirQuadro();
    ASSERT_EQ(area(g), 0);
    agora = QDateTime(kHoje, QTime(10, 2, 3));

    logica->Executar([&] { logica->Tecla(TeclaQuadro::Enter); });
    ASSERT_TRUE(confirmacaoAberta(0));
    logica->Executar([&] { logica->BotaoBaixarPedido(0); });

    EXPECT_EQ(situacoes(g), "FFE") << "the held row stays on hold";
    EXPECT_EQ(coluna(g, "TRP_PEDIDOBAIXADO"), "S,S,-");
    EXPECT_EQ(coluna(g, kFim), "10:02:03,10:02:03,-");
    EXPECT_EQ(fimItens(g), "10:02:03,10:02:03,-");
    EXPECT_EQ(situacoes(outro), "A");
    EXPECT_EQ(senhas(), 0) << "a held row is not produced: no ticket yet";
    // The order left the board; the other one moved up to area 1, which is selected.
    EXPECT_EQ(vensNaTela(), std::vector<std::int64_t>{outro.venControle});
    EXPECT_FALSE(confirmacaoAberta(0));
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << qPrintable(dialogos.caixas.join(QLatin1Char('|')));

    // ENTER on an empty board does nothing; the completion keys say there is no order.
    completar(outro);
    logica->Executar([&] { logica->tmrUpdateAllTimer(); });
    ASSERT_EQ(areasComPedido(), 0);
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Enter); });
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
    for (TeclaQuadro t : {TeclaQuadro::Item, TeclaQuadro::Espera}) logica->Executar([&] { logica->Tecla(t); });
    EXPECT_EQ(dialogos.mensagens.size(), 2);
    EXPECT_TRUE(dialogos.mensagens.front().contains(QStringLiteral("Não há pedido para ser baixado.")));
}

TEST_F(BaixaQuadroTeste, APreSaleThatBecameASaleStampsBothItemLists) {
    tools::NovoPedido p;
    p.data = kHoje;
    p.hora = QTime(9, 40);
    p.itens = {item("Pastel"), item("Suco")};
    const auto pv = cenario->preVenda(p);
    const int venda = cenario->converterPreVenda(pv);
    abrirQuadro();
    logica->Executar([&] { logica->BotaoBaixarPedido(0); });
    EXPECT_EQ(situacoes(pv), "FF");
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT CAST(LIST(SUBSTRING(CAST(PVI_HRPRODUCAOFIM AS VARCHAR(13)) FROM 1 FOR 8), ',') AS VARCHAR(100)) FROM PREVENDAITEM "
                                           "WHERE PRV_CONTROLE = %1")
                                .arg(pv.prvControle)),
              "10:00:00,10:00:00");
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT CAST(LIST(SUBSTRING(CAST(VIT_HRPRODUCAOFIM AS VARCHAR(13)) FROM 1 FOR 8), ',') AS VARCHAR(100)) FROM VENDAITEM "
                                           "WHERE CAI_DATA = %1 AND VEN_CONTROLE = %2")
                                .arg(db::sql::date(kHoje))
                                .arg(venda)),
              "10:00:00,10:00:00");
}

TEST_F(BaixaQuadroTeste, ItemsCompleteWithTheirComponentsReopenAndTheLastOneAsksForTheOrder) {
    tools::ItemPedido combo = item("Combo");
    combo.composto = true;
    combo.componentes = {item("Lanche"), item("Fritas")};
    const auto g = venda(QTime(9, 50), {item("X-Burger"), combo, item("Refri", "C"), item("Torta")});
    abrirQuadro();
    ASSERT_EQ(area(g), 0);

    // A press on a component changes its main row and every component, never the others.
    agora = QDateTime(kHoje, QTime(10, 1));
    tocar(0, "Fritas");
    EXPECT_EQ(situacoes(g), "AFFFCA");
    EXPECT_EQ(coluna(g, kFim), "-,10:01:00,10:01:00,10:01:00,-,-");
    EXPECT_EQ(fimItens(g), "-,10:01:00,-,-");
    QString tela;
    for (const auto& i : logica->cdsClientAreas[0]) tela += i.TRP_SITUACAO;
    EXPECT_EQ(tela, "AFFFCA") << "the screen follows the database";

    // A cancelled row ignores presses.
    tocar(0, "Refri");
    EXPECT_EQ(situacoes(g), "AFFFCA");

    // Reopening a produced item while two others are open writes the new finish time.
    agora = QDateTime(kHoje, QTime(10, 2));
    tocar(0, "Combo");
    EXPECT_EQ(situacoes(g), "AAAACA");
    EXPECT_EQ(coluna(g, kFim), "-,10:02:00,10:02:00,10:02:00,-,-");
    EXPECT_EQ(fimItens(g), "-,10:02:00,-,-");

    tocar(0, "X-Burger");
    tocar(0, "Combo");
    EXPECT_EQ(situacoes(g), "FFFFCA");
    EXPECT_FALSE(confirmacaoAberta(0));
    // The last open item opens the confirmation instead of completing it.
    tocar(0, "Torta");
    EXPECT_EQ(situacoes(g), "FFFFCA");
    EXPECT_TRUE(confirmacaoAberta(0));
}

TEST_F(BaixaQuadroTeste, HoldMovesOnlyTheOpenRowsAndReleasingTheLastSwitchesBackToTheOpenView) {
    const auto g = venda(QTime(9, 50), {item("X-Burger"), item("Batata", "F"), item("Refri", "C")});
    const auto outro = venda(QTime(9, 55));
    abrirQuadro();
    EXPECT_FALSE(logica->btnEmEsperaHabilitado);

    logica->Executar([&] { logica->Tecla(TeclaQuadro::Espera); });
    EXPECT_EQ(situacoes(g), "EFC");
    EXPECT_EQ(coluna(g, "TRP_PEDIDOBAIXADO"), "N,-,-");
    EXPECT_EQ(fimItens(g), "-,-,-") << "holding writes no sale item";
    // The held order still shows in the open view by its cancelled row; the hold
    // view's button blinks.
    EXPECT_TRUE(logica->btnEmEsperaHabilitado);
    const bool destaque = logica->destaqueEmEspera;
    logica->Executar([&] { logica->tmrHoraTimer(); });
    EXPECT_NE(logica->destaqueEmEspera, destaque);

    logica->Executar([&] { logica->AlternarTelaEspera(); });
    EXPECT_EQ(logica->legendaSituacao, QStringLiteral("Em Espera"));
    EXPECT_EQ(logica->legendaEmEspera, QStringLiteral("Abertos"));
    EXPECT_EQ(vensNaTela(), std::vector<std::int64_t>{g.venControle});

    // Released: only the held rows move back; the hold view is empty and open orders
    // exist, so the board switches to the open view by itself.
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Espera); });
    EXPECT_EQ(situacoes(g), "AFC");
    EXPECT_EQ(logica->sTrp_Situacao, QLatin1Char('A'));
    EXPECT_EQ(logica->legendaSituacao, QStringLiteral("Em Aberto"));
    EXPECT_EQ(logica->legendaEmEspera, QStringLiteral("Em Espera"));
    EXPECT_EQ(areasComPedido(), 2);

    // The open view with no open order while orders wait switches to the hold view.
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Espera); });
    logica->Executar([&] { logica->SelecionarArea(0); });
    completar(outro);
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE TRP_SITUACAO = 'C'"));
    logica->Executar([&] { logica->tmrHoraTimer(); });
    EXPECT_EQ(logica->sTrp_Situacao, QLatin1Char('E'));
}

TEST_F(BaixaQuadroTeste, TheCompletedViewShowsProductionTimesAndIgnoresPresses) {
    const auto feito = venda(QTime(9, 30), {item("X-Burger", "F"), item("Refri", "F")});
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_HRPRODUCAOFIM = '09:42:10' WHERE VEN_CONTROLE = %1")
                    .arg(feito.venControle));
    venda(QTime(9, 50));
    abrirQuadro();
    EXPECT_TRUE(logica->btnBaixadoHabilitado);
    EXPECT_FALSE(logica->destaqueBaixado);

    logica->Executar([&] { logica->AlternarTelaBaixados(); });
    EXPECT_EQ(logica->legendaSituacao, QStringLiteral("Baixados"));
    EXPECT_EQ(logica->legendaBaixado, QStringLiteral("Abertos"));
    EXPECT_FALSE(logica->bExibirAbertos);
    ASSERT_EQ(vensNaTela(), std::vector<std::int64_t>{feito.venControle});
    EXPECT_EQ(logica->tempos[0], QStringLiteral("00:12:10"));
    logica->Executar([&] { logica->tmrHoraTimer(); });
    EXPECT_EQ(logica->tempos[0], QStringLiteral("00:12:10")) << "the tick leaves the production time";

    for (TeclaQuadro t : {TeclaQuadro::Item, TeclaQuadro::Espera, TeclaQuadro::Enter})
        logica->Executar([&] { logica->Tecla(t); });
    EXPECT_EQ(situacoes(feito), "FF");
    EXPECT_FALSE(confirmacaoAberta(0));
    EXPECT_TRUE(dialogos.mensagens.isEmpty());

    // Numeric-pad 1 in the completed view: the hold button is disabled (nothing on
    // hold), so the completed-view button leads back to the open view.
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Visao); });
    EXPECT_EQ(logica->sTrp_Situacao, QLatin1Char('A'));
    EXPECT_EQ(logica->legendaBaixado, QStringLiteral("Baixado"));
}

TEST_F(BaixaQuadroTeste, AnExpiredOrderIsCompletedByTheTick) {
    md.bTRP_OCULTARPEDIDO = true;
    md.iTRP_OCULTARPEDIDOTEMPO = 600;
    const auto velho = venda(QTime(9, 49));  // 11 minutes old at 10:00
    const auto novo = venda(QTime(9, 55));
    abrirQuadro();
    logica->Executar([&] { logica->tmrHoraTimer(); });
    EXPECT_EQ(situacoes(velho), "F");
    EXPECT_EQ(coluna(velho, "TRP_PEDIDOBAIXADO"), "S");
    EXPECT_EQ(situacoes(novo), "A");
    EXPECT_EQ(senhas(), 1);
    EXPECT_EQ(vensNaTela(), std::vector<std::int64_t>{novo.venControle});
    EXPECT_EQ(logica->nQtdeBaixados, 1) << "the counts after the completion";
    EXPECT_EQ(logica->nTempoMedioDia, 11 * 60);
}

TEST_F(BaixaQuadroTeste, FooterCountsAndAverages) {
    // Three sales of 100, 100 and 101 seconds; one of them with a second order (counted
    // once, with its first row); one across midnight on the previous day.
    const auto a = venda(QTime(9, 0), {item("A", "F")});
    const auto b = venda(QTime(9, 10), {item("B", "F")});
    const auto c = venda(QTime(9, 20), {item("C", "F")});
    tools::NovoPedido mais;
    mais.data = kHoje;
    mais.hora = QTime(9, 30);
    mais.itens = {item("C2", "F")};
    const auto c2 = cenario->maisItensNaVenda(c, mais);
    const auto fim = [&](const tools::PedidoGravado& g, QTime t) {
        banco->exec(QStringLiteral("UPDATE TRP SET TRP_HRPRODUCAOFIM = %1 WHERE CAI_DATA = %2 AND TRP_HRPRODUCAOINI = "
                                   "%3 AND VEN_CONTROLE = %4")
                        .arg(db::sql::time(t), db::sql::date(g.data), db::sql::time(g.hrProducaoIni))
                        .arg(g.venControle));
    };
    fim(a, QTime(9, 1, 40));
    fim(b, QTime(9, 11, 40));
    fim(c, QTime(9, 21, 41));
    fim(c2, QTime(10, 30));
    // Open, held, cancelled, and partly produced partly cancelled orders.
    const auto aberto = venda(QTime(9, 40));
    venda(QTime(9, 41), {item("E1", "E"), item("E2", "E")});
    venda(QTime(9, 42), {item("C1", "C")});
    fim(venda(QTime(9, 43), {item("M1", "F"), item("M2", "C")}), QTime(9, 44, 40));
    logicaRelogio = QTime(11, 0);
    abrirQuadro();
    // The averages are those of area 1's business date.
    ASSERT_EQ(ven(0), aberto.venControle);
    EXPECT_EQ(logica->nQtdeBaixados, 4) << "orders: the sale with two orders has two";
    EXPECT_EQ(logica->nQtdeAbertos, 1);
    EXPECT_EQ(logica->nQtdeEspera, 1);
    EXPECT_EQ(logica->nQtdeCancelados, 1);
    EXPECT_EQ(logica->nTempoMedioDia, 100) << "(100 + 100 + 101 + 100) / 4";
    EXPECT_EQ(logica->nQtdeBaixadosHora, 0);

    logicaRelogio = QTime(9, 59);
    logica->Executar([&] { logica->CalcularTempoMedio(kHoje); });
    EXPECT_EQ(logica->nQtdeBaixadosHora, 4) << "the partly cancelled order's produced row counts in the averages";
    EXPECT_EQ(logica->nTempoMedioHora, 100);

    // Production across midnight: 23:58:30 to 00:01:10 is 160 seconds.
    tools::NovoPedido noite;
    noite.data = kHoje.addDays(-1);
    noite.hora = QTime(23, 58, 30);
    noite.itens = {item("Noite", "F")};
    const auto n = cenario->venda(noite);
    fim(n, QTime(0, 1, 10));
    logicaRelogio = QTime(0, 5);
    logica->Executar([&] { logica->CalcularTempoMedio(kHoje.addDays(-1)); });
    EXPECT_EQ(logica->nTempoMedioDia, 160);
    EXPECT_EQ(logica->nQtdeBaixadosHora, 1);
}

// The day's held, cancelled and completed orders are counted again only when the
// station's open or held rows moved: another terminal's completion is seen at the next
// tick even when a new order came in meanwhile and the open count stayed the same.
TEST_F(BaixaQuadroTeste, TheCountsFollowAnotherTerminalsCompletionWhileNewOrdersArrive) {
    const auto x = venda(QTime(9, 0), {item("X")});
    venda(QTime(9, 1), {item("Y")});
    abrirQuadro();
    ASSERT_EQ(logica->nQtdeAbertos, 2);
    ASSERT_EQ(logica->nQtdeBaixados, 0);
    for (int passo = 1; passo <= 3; ++passo) {
        SCOPED_TRACE(passo);
        switch (passo) {
        case 1:  // completed elsewhere, and a new order in the same second
            banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F' WHERE VEN_CONTROLE = %1").arg(x.venControle));
            venda(QTime(9, 2), {item("Z")});
            break;
        case 2:  // held elsewhere
            banco->exec(QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'E' WHERE TRP_DESCRICAO = 'Y'"));
            break;
        case 3: break;  // nothing moved
        }
        logica->Executar([&] { logica->tmrHoraTimer(); });
        EXPECT_EQ(logica->nQtdeBaixados, 1);
        EXPECT_EQ(logica->nQtdeAbertos, passo == 1 ? 2 : 1);
        EXPECT_EQ(logica->nQtdeEspera, passo == 1 ? 0 : 1);
    }
}

TEST_F(BaixaQuadroTeste, TheCompletedViewAndTheCountsCoverTheDatesStillInProduction) {
    // A history of produced and cancelled orders of earlier days, as the tills keep it.
    for (int d = 1; d <= 3; ++d)
        for (int i = 0; i < 5; ++i) {
            tools::NovoPedido p;
            p.data = kHoje.addDays(-10 * d);
            p.hora = QTime(8, 0).addSecs(60 * i);
            p.itens = {item("Antigo", i == 4 ? "C" : "F")};
            cenario->venda(p);
        }
    // Yesterday's order still open keeps yesterday in production.
    tools::NovoPedido ontem;
    ontem.data = kHoje.addDays(-1);
    ontem.hora = QTime(22, 0);
    ontem.itens = {item("Ontem")};
    cenario->venda(ontem);
    ontem.hora = QTime(21, 0);
    ontem.itens = {item("Ontem feito", "F")};
    const auto feitoOntem = cenario->venda(ontem);
    std::vector<tools::PedidoGravado> feitos;
    for (int i = 0; i < 14; ++i) feitos.push_back(venda(QTime(8, 0).addSecs(60 * i), {item("Hoje", "F")}));
    abrirQuadro();
    EXPECT_EQ(logica->nQtdeBaixados, 15) << "today's and yesterday's, none of the history";
    EXPECT_EQ(logica->nQtdeCancelados, 0);

    // The completed view: the newest order first, the older pages after it.
    logica->Executar([&] { logica->AlternarTelaBaixados(); });
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/2"));
    ASSERT_EQ(areasComPedido(), 12);
    for (int a = 0; a < 12; ++a) EXPECT_EQ(ven(a), feitos[static_cast<std::size_t>(13 - a)].venControle) << a;
    logica->Executar([&] { logica->ProximaPagina(); });
    EXPECT_EQ(vensNaTela(), (std::vector<std::int64_t>{feitos[1].venControle, feitos[0].venControle,
                                                       feitoOntem.venControle}));
}

// A till that left an order's production start NULL: the board shows the order (its
// start read as 00:00:00), keeps reloading, and completes it.
TEST_F(BaixaQuadroTeste, AnOrderWithoutProductionStartIsShownAndCompleted) {
    const auto g = venda(QTime(9, 50), {item("X-Burger"), item("Batata")});
    const auto h = venda(QTime(9, 55), {item("Pastel")});
    banco->exec(QStringLiteral("UPDATE TRP SET TRP_HRPRODUCAOINI = NULL WHERE VEN_CONTROLE = %1").arg(g.venControle));
    abrirQuadro();
    EXPECT_EQ(vensNaTela(), (std::vector<std::int64_t>{g.venControle, h.venControle}));
    logica->Executar([&] { logica->tmrUpdateAllTimer(); });
    logica->Executar([&] { logica->tmrHoraTimer(); });
    EXPECT_EQ(vensNaTela(), (std::vector<std::int64_t>{g.venControle, h.venControle}));
    ASSERT_EQ(area(g), 0);
    logica->Executar([&] { logica->BotaoBaixarPedido(0); });
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT CAST(LIST(TRP_SITUACAO, '') AS VARCHAR(10)) FROM TRP WHERE "
                                           "VEN_CONTROLE = %1")
                                .arg(g.venControle)),
              QStringLiteral("FF"));
    EXPECT_EQ(senhas(), 1);
    EXPECT_EQ(vensNaTela(), std::vector<std::int64_t>{h.venControle});
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << qPrintable(dialogos.caixas.join(QLatin1Char('|')));
}

TEST_F(BaixaQuadroTeste, TheTickReadsTheServersClockWithItsCounts) {
    md.relogioServidor = nullptr;
    tools::NovoPedido p;  // the server's date
    p.hora = QTime::currentTime();
    p.itens = {item("Feito", "F")};
    cenario->venda(p);
    abrirQuadro();
    logica->Executar([&] { logica->tmrHoraTimer(); });
    const QDateTime servidor = QDateTime::fromString(
        banco->scalar(QStringLiteral("SELECT CAST(CURRENT_TIMESTAMP AS VARCHAR(24)) FROM RDB$DATABASE")).left(19),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_LE(std::abs(logica->HoraServidor().secsTo(servidor)), 5);
    EXPECT_EQ(logica->nQtdeBaixados, 1) << "the server's date is in production";

    // A station with nothing in production (its last order produced days ago) still
    // gets the server's clock on every tick.
    banco->apagarPedidos();
    tools::NovoPedido antigo;
    antigo.data = servidor.date().addDays(-3);
    antigo.hora = QTime(23, 0);
    antigo.itens = {item("Antigo", "F")};
    cenario->venda(antigo);
    logica->Executar([&] { logica->tmrHoraTimer(); });
    ASSERT_TRUE(logica->HoraServidor().isValid());
    EXPECT_LE(std::abs(logica->HoraServidor().secsTo(servidor)), 5);
}

// The selection follows the order, never the area: after the reload, the order another
// terminal completed has left, and the one that slid into its area is not the cook's
// choice. The next key only shows it as selected; a press then acts on what is shown.
TEST_F(BaixaQuadroTeste, AStaleSelectionNeverActsOnTheOrderThatSlidIntoItsPlace) {
    const auto g = venda(QTime(9, 50), {item("X-Burger"), item("Batata")});
    const auto h = venda(QTime(9, 51), {item("Pastel"), item("Suco")});
    const auto k = venda(QTime(9, 52), {item("Coxinha")});
    abrirQuadro();
    logica->Executar([&] { logica->SelecionarArea(area(h)); });
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Abaixo); });  // h's second row, "Suco"

    // The reload with h still there keeps h and its row, wherever h now is.
    completar(g);
    logica->Executar([&] { logica->tmrUpdateAllTimer(); });
    ASSERT_EQ(area(h), 0);
    EXPECT_EQ(logica->nAreaSelecionada, 0);
    EXPECT_EQ(logica->linhaAtual[0], 1);

    // Another terminal completes h: k slides into area 0.
    completar(h);
    logica->Executar([&] { logica->tmrUpdateAllTimer(); });
    ASSERT_EQ(area(k), 0);
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Item); });
    EXPECT_EQ(situacoes(k), "A") << "the stale key only shows k as selected";
    EXPECT_FALSE(confirmacaoAberta(0));
    // Now seen, k is acted on: its only item is its last open one, so the order's
    // confirmation opens.
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Item); });
    EXPECT_TRUE(confirmacaoAberta(0));
    EXPECT_EQ(senhas(), 0);
}

// Two terminals on the same order: the other terminal's transaction holds the rows when
// this one acts, and commits while this one waits.
class DoisTerminaisTeste : public BaixaQuadroTeste {
protected:
    void SetUp() override {
        BaixaQuadroTeste::SetUp();
        outro.Conectar(banco->params());
        outro.iLojaPadrao = 1;
        outro.iTRP_CODIGO = 1;
        outro.relogioServidor = [] { return QDateTime(kHoje, QTime(9, 59, 30)); };
    }
    void TearDown() override {
        outro.EncerrarOperacao();
        BaixaQuadroTeste::TearDown();
    }
    // The other terminal runs a statement on the order and keeps its transaction open
    // until this terminal waits for it.
    void outroSemConfirmar(const QString& sqlText) {
        outro.IniciarTransacao(transacao::Principal);
        ASSERT_EQ(outro.ExecutarSQL(sqlText, modo_transacao::Nenhum, transacao::Principal), resultado::Sucesso);
        escrita::definirEsperaConflito([this](std::chrono::milliseconds) {
            ++esperas;
            if (outro.ibtPrincipal().isActive()) outro.ConfirmarTransacao(transacao::Principal);
        });
    }
    // The other terminal's hold or completion of the order's open rows.
    static QString mudarAbertas(const tools::PedidoGravado& g, const QString& sets) {
        return QStringLiteral("UPDATE TRP SET ") + sets +
               QStringLiteral(" WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND VEN_CONTROLE = %1 AND TRP_SITUACAO = 'A'")
                   .arg(g.venControle);
    }
    static QString segurar(const tools::PedidoGravado& g) {
        return mudarAbertas(g, QStringLiteral("TRP_SITUACAO = 'E', TRP_PEDIDOBAIXADO = 'N'"));
    }
    static QString baixar(const tools::PedidoGravado& g) {
        return QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F', TRP_PEDIDOBAIXADO = 'S', TRP_HRPRODUCAOFIM = "
                              "'09:59:30' WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND VEN_CONTROLE = %1 AND "
                              "TRP_SITUACAO IN ('A', 'C')")
            .arg(g.venControle);
    }

    TMD outro;
    int esperas = 0;
};

TEST_F(DoisTerminaisTeste, CompletingAnOrderTheOtherTerminalIsHoldingLeavesItOnHold) {
    const auto g = venda(QTime(9, 50), {item("X-Burger"), item("Batata"), item("Refri", "C")});
    abrirQuadro();
    outroSemConfirmar(segurar(g));
    logica->Executar([&] { logica->BotaoBaixarPedido(0); });
    EXPECT_GE(esperas, 1);
    EXPECT_EQ(situacoes(g), "EEC") << "the hold stands whole";
    EXPECT_EQ(fimItens(g), "-,-,-");
    EXPECT_EQ(senhas(), 0);
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << qPrintable(dialogos.caixas.join(QLatin1Char('|')));
}

TEST_F(DoisTerminaisTeste, HoldingAnOrderTheOtherTerminalIsCompletingLeavesItCompleted) {
    const auto g = venda(QTime(9, 50), {item("X-Burger"), item("Refri", "C")});
    abrirQuadro();
    outroSemConfirmar(baixar(g));
    logica->Executar([&] { logica->AlternarEspera(0); });
    EXPECT_GE(esperas, 1);
    EXPECT_EQ(situacoes(g), "FF");
    EXPECT_EQ(coluna(g, kFim), "09:59:30,09:59:30");
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << qPrintable(dialogos.caixas.join(QLatin1Char('|')));
}

TEST_F(DoisTerminaisTeste, TheTicketIsCalledOnceByTheTerminalThatCompletedTheOrder) {
    const auto g = venda(QTime(9, 50), {item("X-Burger"), item("Refri", "C")});
    const auto h = venda(QTime(9, 51), {item("Pastel")});
    abrirQuadro();
    ASSERT_EQ(area(g), 0);

    // The other terminal is in the middle of completing g: its rows are held and
    // changed. This one waits for it and then finds nothing left to complete.
    outroSemConfirmar(baixar(g));
    bool baixou = true;
    logica->Executar([&] { baixou = logica->BaixarPedido(0); });
    EXPECT_GE(esperas, 1);
    EXPECT_FALSE(baixou);
    EXPECT_EQ(situacoes(g), "FF");
    EXPECT_EQ(coluna(g, kFim), "09:59:30,09:59:30") << "the first completion's time stays";
    EXPECT_EQ(fimItens(g), "-,-") << "nor are the sale items stamped again";
    EXPECT_EQ(senhas(), 0);

    // Both boards show h; the other completes it first and calls the ticket; this one,
    // not reloaded yet, completes it too: nothing is written and no second ticket.
    outro.bTRP_REGTEMPOPRODUCAO = true;
    outro.bTRP_ENVIARPEDIDOPAINELSENHA = true;
    outro.iPNL_CODIGO = 1;
    TRPMultiplosPedidosLogica segundo(outro);
    segundo.DefinirAreas(12);
    ASSERT_TRUE(segundo.Executar([&] { segundo.Exibir(); }));
    segundo.tmrHora.stop();
    segundo.tmrUpdateAll.stop();
    ASSERT_EQ(segundo.cdsClientAreas[0].front().VEN_CONTROLE, h.venControle);
    bool segundoBaixou = false;
    ASSERT_TRUE(segundo.Executar([&] { segundoBaixou = segundo.BaixarPedido(0); }));
    EXPECT_TRUE(segundoBaixou);
    EXPECT_EQ(senhas(), 1);
    ASSERT_EQ(area(h), 0);
    logica->Executar([&] { baixou = logica->BaixarPedido(0); });
    EXPECT_FALSE(baixou);
    EXPECT_EQ(situacoes(h), "F");
    EXPECT_EQ(senhas(), 1);
    EXPECT_EQ(areasComPedido(), 0);
    EXPECT_TRUE(dialogos.caixas.isEmpty()) << qPrintable(dialogos.caixas.join(QLatin1Char('|')));
}

}  // namespace
