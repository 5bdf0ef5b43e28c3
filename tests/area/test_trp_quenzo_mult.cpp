// The area view's logic against the server: panels per till, the lines of an order,
// touches that change an item or open the order menu, Enter, the selection walks,
// "Baixar Pedido", the automatic completion of overdue orders and a missing till.

#include "area/trp_quenzo_mult.h"

#include "db/sql_text.h"
#include "pedidos_area.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace trp;
using test::itemArea;
using test::kHoje;
using test::TelaGravada;

namespace {

class AreaTeste : public test::AreaFixture {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("trp_quenzo_mult")); }
    static void TearDownTestSuite() { apagarBanco(); }
};

TEST_F(AreaTeste, PanelsShowTheirTillsOrdersAndASinglePanelShowsEveryTill) {
    venda(QTime(9, 50), {itemArea("X-Burger")}, 1);
    venda(QTime(9, 51), {itemArea("Suco")}, 2);

    abrir(2);
    EXPECT_EQ(textos(1), (QStringList{"BALCÃO Nº 1    00:10:00", "   1    X-Burger "}));
    EXPECT_EQ(textos(2), (QStringList{"BALCÃO Nº 2    00:09:00", "   1    Suco "}));
    EXPECT_EQ(logica->painel(1).legendaPDV, QStringLiteral(" 1 - Caixa 1"));
    EXPECT_FALSE(logica->painel(3).visivel);

    abrir(1);
    EXPECT_EQ(textos(1), (QStringList{"BALCÃO Nº 1    00:10:00", "   1    X-Burger ", "BALCÃO Nº 2    00:09:00",
                                      "   1    Suco "}));
}

TEST_F(AreaTeste, OnlyAStationInDisplayModeAShowsItsOrders) {
    venda(QTime(9, 50), {itemArea("X-Burger")}, 1);
    const struct {
        std::optional<QString> tipo;
        bool mostra;
    } casos[] = {{QStringLiteral("A"), true}, {QStringLiteral("P"), false}, {std::nullopt, false}};
    for (const auto& c : casos) {
        estacao.tipo = c.tipo;
        cenario->estacao(estacao);
        for (int paineis : {1, 2}) {
            abrir(paineis);
            EXPECT_EQ(textos(1).isEmpty(), !c.mostra) << c.tipo.value_or(QStringLiteral("NULL")).toStdString()
                                                      << ", " << paineis << " panel(s)";
        }
    }
}

TEST_F(AreaTeste, AnItemTouchedTwiceIsProducedThenOpenAgain) {
    const auto g = venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Batata"), itemArea("Suco")}, 1);
    abrir(2);

    tocar(1, "X-Burger");
    EXPECT_EQ(situacao(g, 0), "F");
    EXPECT_EQ(fimVendaItem(g, 0), "10:00:00");
    EXPECT_EQ(linha(1, "X-Burger").SITUACAO, QStringLiteral("F"));
    EXPECT_EQ(area::MarcaDaLinha(linha(1, "X-Burger")), 3);
    EXPECT_FALSE(logica->painel(1).menuAberto);

    agora = agora.addSecs(5);
    tocar(1, "X-Burger");
    EXPECT_EQ(situacao(g, 0), "A");
    EXPECT_EQ(fimTRP(g, 0), "10:00:05");
    EXPECT_EQ(linha(1, "X-Burger").SITUACAO, QStringLiteral("A"));
}

TEST_F(AreaTeste, TheLastOpenItemOpensTheMenuAndBaixarPedidoCompletesTheOrder) {
    estacao.enviarPedidoPainelSenha = QStringLiteral("S");
    cenario->estacao(estacao);
    md.bTRP_ENVIARPEDIDOPAINELSENHA = true;
    auto xburger = itemArea("X-Burger");
    auto cancelado = itemArea("Refri", "C");
    const auto g = venda(QTime(9, 50), {itemArea("Batata", "F"), xburger, cancelado}, 1);
    venda(QTime(9, 55), {itemArea("Pastel")}, 1);
    abrir(2);

    tocar(1, "X-Burger");
    EXPECT_EQ(situacao(g, 1), "A") << "the last open item is not changed directly";
    ASSERT_TRUE(logica->painel(1).menuAberto);
    EXPECT_EQ(logica->painel(1).legendaBaixarPedido, QStringLiteral("Baixar Pedido\nBALCÃO Nº 1    00:10:00"));

    // While the menu is shown, touches and Enter on every grid are ignored.
    tocar(1, "Pastel");
    logica->TeclaEnter(1);
    EXPECT_EQ(banco->scalar("SELECT COUNT(*) FROM TRP WHERE TRP_SITUACAO = 'F'"), "1");

    logica->BotaoBaixarPedido(1);
    EXPECT_FALSE(logica->painel(1).menuAberto);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT CAST(LIST(TRP_SITUACAO || COALESCE(TRP_PEDIDOBAIXADO, '-'), ' ') AS "
                                           "VARCHAR(100)) FROM TRP WHERE VEN_CONTROLE = %1")
                                .arg(g.venControle)),
              "F- FS FS") << "the produced row keeps its mark; the open and the cancelled row are completed";
    EXPECT_EQ(textos(1), (QStringList{"BALCÃO Nº 2    00:05:00", "   1    Pastel "}));
    // The ticket panel is called once, for the order's first item row.
    EXPECT_EQ(banco->scalar("SELECT COUNT(*) || ':' || MIN(VEN_CONTROLE) FROM SENHA"),
              QStringLiteral("1:%1").arg(g.venControle));
}

// Two counter pre-sales sent in the same second: each header with its own items, and
// each menu names its own order.
TEST_F(AreaTeste, TwoPreSalesOfTheSameSecondStayApart) {
    for (int aleatorio : {4321, 8765}) {
        tools::NovoPedido p;
        p.data = kHoje;
        p.hora = QTime(9, 50);
        p.pdv = 1;
        p.tipoVenda = 1;
        p.ctrlAleatorio = aleatorio;
        p.itens = {itemArea(aleatorio == 4321 ? "Pastel" : "Coxinha")};
        cenario->preVenda(p);
    }
    abrir(2);
    const QStringList t = textos(1);
    ASSERT_EQ(t.size(), 4);
    EXPECT_TRUE(t[0].contains(QStringLiteral("Nº 4321")) && t[1].contains(QStringLiteral("Pastel")))
        << t.join('|').toStdString();
    EXPECT_TRUE(t[2].contains(QStringLiteral("Nº 8765")) && t[3].contains(QStringLiteral("Coxinha")))
        << t.join('|').toStdString();
    logica->ToqueLinha(1, 2);
    ASSERT_TRUE(logica->painel(1).menuAberto);
    EXPECT_TRUE(logica->painel(1).legendaBaixarPedido.contains(QStringLiteral("8765")));
    logica->BotaoBaixarPedido(1);
    EXPECT_EQ(textos(1).size(), 2);
    EXPECT_TRUE(textos(1).value(1).contains(QStringLiteral("Pastel")));
}

// A header opens its order's menu also right after an order that ends on a line without
// quantity (a dish's note) and when the store names its sale type in capitals.
TEST_F(AreaTeste, AHeaderAfterANoteOpensItsMenuWhateverItsWords) {
    cenario->tipoVendaLoja(1, 8, QStringLiteral("IFOOD"), QString());
    venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("SEM SALADA", "A", {}, 0)}, 1);
    tools::NovoPedido p;
    p.data = kHoje;
    p.hora = QTime(9, 51);
    p.pdv = 1;
    p.tipoVenda = 2;
    p.tipoVendaSite = 8;
    p.itens = {itemArea("Pizza")};
    cenario->venda(p);
    abrir(2);
    const int cabecalho = indice(1, "Pizza") - 1;
    ASSERT_TRUE(textos(1).value(cabecalho).startsWith(QStringLiteral("IFOOD"))) << textos(1).join('|').toStdString();
    logica->ToqueLinha(1, cabecalho);
    EXPECT_TRUE(logica->painel(1).menuAberto);
    EXPECT_TRUE(logica->painel(1).legendaBaixarPedido.contains(QStringLiteral("IFOOD")));
    EXPECT_EQ(banco->scalar("SELECT COUNT(*) FROM TRP WHERE TRP_SITUACAO <> 'A'"), "0");
}

TEST_F(AreaTeste, AHeaderOpensTheMenuAndCancelarClosesIt) {
    venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Batata")}, 1);
    abrir(2);
    logica->ToqueLinha(1, 0);
    EXPECT_EQ(logica->sSeqItem, QStringLiteral("0"));
    EXPECT_TRUE(logica->painel(1).menuAberto);
    logica->BotaoCancelar(1);
    EXPECT_FALSE(logica->painel(1).menuAberto);
    EXPECT_EQ(banco->scalar("SELECT COUNT(*) FROM TRP WHERE TRP_SITUACAO <> 'A'"), "0");
}

TEST_F(AreaTeste, EnterOpensTheMenuWithSeveralPanelsAndActsAsATouchWithOne) {
    const auto g = venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Batata")}, 1);
    abrir(2);
    selecionar(1, "X-Burger");
    logica->TeclaEnter(1);
    EXPECT_TRUE(logica->painel(1).menuAberto);
    EXPECT_EQ(situacao(g, 0), "A");
    logica->BotaoCancelar(1);

    abrir(1);
    selecionar(1, "X-Burger");
    logica->TeclaEnter(1);
    EXPECT_FALSE(logica->painel(1).menuAberto);
    EXPECT_EQ(situacao(g, 0), "F");
}

TEST_F(AreaTeste, SelectionWalksTakeTheItemsGroup) {
    auto composto = itemArea("Prato", "A", {itemArea("Arroz", "A", {}, 0), itemArea("Feijão", "A", {}, 0)});
    auto combinado = itemArea("Combo", "A", {itemArea("Refri", "A", {}, 0), itemArea("Batata P", "A", {}, 0)});
    combinado.combinado = true;
    composto.composto = true;
    const auto g = venda(QTime(9, 50), {itemArea("Suco"), composto, combinado, itemArea("Pastel")}, 1);
    const int suco = g.linhas[0].seq, prato = g.linhas[1].seq, combo = g.linhas[4].seq, pastel = g.linhas[7].seq;
    abrir(2);

    const struct {
        const char* linha;
        QString seqs;
    } casos[] = {
        {"Suco", QString::number(suco)},
        {"Arroz", QStringLiteral("%1,%1,%1").arg(prato)},    // a component: the dish and its components
        {"Prato", QStringLiteral("%1,%1,%1").arg(prato)},    // the dish: the same group
        {"Refri", QStringLiteral("%1,%1,%1").arg(combo)},    // a combined line: the whole combo
        {"Pastel", QString::number(pastel)},
    };
    for (const auto& c : casos) {
        logica->iArea = 1;
        selecionar(1, c.linha);
        logica->SelecionarItemPorArea();
        EXPECT_EQ(logica->sSeqItem, c.seqs) << c.linha;
        EXPECT_EQ(logica->aSeqItem[0], c.seqs.section(QLatin1Char(','), 0, 0).toInt()) << c.linha;
    }

    // A touch on a component produces its dish, and the current line stays on the
    // component touched, not on the dish's first line, which shares its item.
    for (const char* componente : {"Feijão", "Batata P"}) {
        tocar(1, componente);
        const PainelArea& p = logica->painel(1);
        ASSERT_GE(p.linhaAtual, 0);
        EXPECT_TRUE(p.linhas[static_cast<std::size_t>(p.linhaAtual)].LINHA.contains(QString::fromUtf8(componente)))
            << componente << ": " << p.linhas[static_cast<std::size_t>(p.linhaAtual)].LINHA.toStdString();
    }
}

TEST_F(AreaTeste, MoreThanTwentyRowsAreAllChangedAndTwentyKeptInTheSlots) {
    std::vector<tools::ItemPedido> itens = {itemArea("Suco"), itemArea("Sanduíche")};
    for (int i = 0; i < 24; ++i) itens.push_back(itemArea(qPrintable(QStringLiteral("Adicional %1").arg(i)), "A", {}, 0));
    const auto g = venda(QTime(9, 50), itens, 1);
    abrir(2);
    tocar(1, "Sanduíche");
    EXPECT_EQ(logica->sSeqItem.split(QLatin1Char(',')).size(), 25);
    EXPECT_EQ(logica->aSeqItem[19], g.linhas[20].seq);
    EXPECT_EQ(banco->scalar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE TRP_SITUACAO = 'F'")), "25");
}

TEST_F(AreaTeste, WithoutProductionTimesOnlyTheProductionRowsChange) {
    md.bTRP_REGTEMPOPRODUCAO = false;
    const auto g = venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Batata")}, 1);
    abrir(2);
    tocar(1, "X-Burger");
    EXPECT_EQ(situacao(g, 0), "F");
    EXPECT_EQ(fimVendaItem(g, 0), "");
}

TEST_F(AreaTeste, AnOrderWithOpenAndCancelledRowsIsShownOnceAndOnlyCancelledGrey) {
    venda(QTime(9, 50), {itemArea("X-Burger"), itemArea("Refri", "C")}, 1);
    venda(QTime(9, 52), {itemArea("Pastel", "C")}, 1);
    abrir(2);
    EXPECT_EQ(textos(1), (QStringList{"BALCÃO Nº 1    00:10:00", "   1    X-Burger ", "   1    Refri ",
                                      "BALCÃO Nº 2    00:08:00", "   1    Pastel "}));
    EXPECT_EQ(area::MarcaDaLinha(linha(1, "Pastel")), 1);
    EXPECT_EQ(area::CoresDaLinha(linha(1, "Pastel"), false, false, 0, agora).fundo, QStringLiteral("#C0C0C0"));
}

TEST_F(AreaTeste, AnOverdueOrderIsCompletedAndNotShown) {
    md.bTRP_OCULTARPEDIDO = true;
    md.iTRP_OCULTARPEDIDOTEMPO = 1800;
    const auto vencido = venda(QTime(9, 29, 59), {itemArea("X-Burger"), itemArea("Refri", "C")}, 1);
    const auto noLimite = venda(QTime(9, 30), {itemArea("Pastel")}, 1);
    abrir(2);
    TelaGravada tela;
    logica->definirTela(&tela);
    EXPECT_EQ(textos(1), (QStringList{"BALCÃO Nº 2    00:30:00", "   1    Pastel "}));
    EXPECT_EQ(situacao(vencido, 0), "F");
    EXPECT_EQ(situacao(vencido, 1), "C") << "only open rows are completed by time";
    EXPECT_EQ(fimVendaItem(vencido, 0), "10:00:00");
    EXPECT_EQ(situacao(noLimite, 0), "A");

    // Nothing changes at the tills: the next ticks keep the lines and move the waiting
    // time, and the order that grows past its time is completed all the same.
    // The completed order's cancelled row is still overdue and has nothing to write: it
    // does not make every tick write the lines again.
    logica->tmHoraTimer();
    EXPECT_EQ(textos(1), (QStringList{"BALCÃO Nº 2    00:30:00", "   1    Pastel "}));
    tela.temposMovidos = tela.paineisEscritos = 0;
    logica->tmHoraTimer();
    EXPECT_EQ(tela.temposMovidos, 2);  // both panels
    EXPECT_EQ(tela.paineisEscritos, 0);
    agora = agora.addSecs(1);
    logica->tmHoraTimer();
    EXPECT_TRUE(textos(1).isEmpty()) << textos(1).join('|').toStdString();
    EXPECT_EQ(situacao(noLimite, 0), "F");
}

// The overdue order alone is completed: not the fresh pre-sales of the same till and
// date (every pre-sale carries sale 0), not a table's later round of the same sale, and
// not an order dated in the future.
TEST_F(AreaTeste, OnlyTheOverdueOrderItselfIsCompleted) {
    md.bTRP_OCULTARPEDIDO = true;
    md.iTRP_OCULTARPEDIDOTEMPO = 1800;
    const auto preVenda = [&](QTime hora, const char* item, int aleatorio) {
        tools::NovoPedido p;
        p.data = kHoje;
        p.hora = hora;
        p.pdv = 1;
        p.tipoVenda = 1;
        p.ctrlAleatorio = aleatorio;
        p.itens = {itemArea(item)};
        return cenario->preVenda(p);
    };
    const auto velha = preVenda(QTime(8, 0), "Velha", 11);
    const auto nova = preVenda(QTime(9, 58), "Nova", 12);
    const auto rodada1 = venda(QTime(9, 0), {itemArea("Chopp")}, 1, 3);
    tools::NovoPedido segunda;
    segunda.data = kHoje;
    segunda.hora = QTime(9, 59);
    segunda.pdv = 1;
    segunda.tipoVenda = 3;
    segunda.itens = {itemArea("Petisco")};
    const auto rodada2 = cenario->maisItensNaVenda(rodada1, segunda);
    tools::NovoPedido futuro;
    futuro.data = QDate(2099, 1, 1);
    futuro.hora = QTime(8, 0);
    futuro.pdv = 1;
    futuro.itens = {itemArea("Futuro")};
    const auto doFuturo = cenario->venda(futuro);
    tools::NovoPedido cancelado;
    cancelado.data = kHoje.addDays(-5);
    cancelado.hora = QTime(12, 0);
    cancelado.pdv = 1;
    cancelado.itens = {itemArea("Cancelado antigo", "C")};
    const auto antigo = cenario->venda(cancelado);
    const auto canceladoHoje = venda(QTime(9, 57), {itemArea("Cancelado hoje", "C")}, 1);

    abrir(2);
    logica->tmHoraTimer();
    EXPECT_EQ(situacao(velha, 0), "F");
    EXPECT_EQ(situacao(nova, 0), "A");
    EXPECT_EQ(situacao(rodada1, 0), "F");
    EXPECT_EQ(situacao(rodada2, 0), "A");
    EXPECT_EQ(situacao(doFuturo, 0), "A");
    // Cancelled rows are never completed by time; past it, their order is not shown.
    EXPECT_EQ(situacao(antigo, 0), "C");
    EXPECT_FALSE(textos(1).join('|').contains(QStringLiteral("Cancelado antigo")));
    EXPECT_EQ(situacao(canceladoHoje, 0), "C");
    EXPECT_TRUE(textos(1).join('|').contains(QStringLiteral("Cancelado hoje")));
}

TEST_F(AreaTeste, ACancelledOnlyOrderOfAnEarlierWeekIsNotShownFromTheFirstTick) {
    // Orders past their time are not hidden here: a till's cancellation of five days ago
    // has nothing to produce, while yesterday's business day may still be running.
    md.bTRP_OCULTARPEDIDO = false;
    const auto canceladaEm = [&](QDate data, const char* descricao) {
        tools::NovoPedido p;
        p.data = data;
        p.hora = QTime(22, 0);
        p.pdv = 1;
        p.itens = {itemArea(descricao, "C")};
        return cenario->venda(p);
    };
    canceladaEm(kHoje.addDays(-5), "Semana passada");
    canceladaEm(kHoje.addDays(-1), "Ontem");
    abrir(2);
    for (int tique = 0; tique < 2; ++tique) {
        const QString texto = textos(1).join('|');
        EXPECT_FALSE(texto.contains(QStringLiteral("Semana passada"))) << tique;
        EXPECT_TRUE(texto.contains(QStringLiteral("Ontem"))) << tique;
        logica->tmHoraTimer();
    }
}

TEST_F(AreaTeste, AnOldOrderWithTheSameNumberAndStartStaysOutOfTodaysOrder) {
    // Sale numbers start again every day: a produced order of yesterday with today's
    // number and start time is not part of today's order.
    tools::NovoPedido antigo;
    antigo.data = kHoje.addDays(-1);
    antigo.hora = QTime(9, 50);
    antigo.pdv = 1;
    antigo.venControle = 1;
    antigo.itens = {itemArea("Ontem", "F")};
    cenario->venda(antigo);
    venda(QTime(9, 50), {itemArea("Hoje")}, 1);
    abrir(2);
    EXPECT_EQ(textos(1), (QStringList{"BALCÃO Nº 1    00:10:00", "   1    Hoje "}));
}

TEST_F(AreaTeste, AMissingTillEndsTheProgramAfterItsMessage) {
    md.aPDV_CODIGOAREA[2] = 9;
    md.iTRP_QTDEAREA = 2;
    logica = std::make_unique<TRPQuenzoMultLogica>(md);
    TelaGravada tela;
    logica->definirTela(&tela);
    EXPECT_FALSE(logica->Exibir(QRect(0, 0, 1280, 1024), 31));
    EXPECT_EQ(dialogos.avisos, (QStringList{"ATENCAO: Algum PDV configurado para esse TRP não foi encontrado. (pequeno)"}));
    EXPECT_TRUE(tela.encerrado);
}

}  // namespace
