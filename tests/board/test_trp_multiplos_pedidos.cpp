// The order board's logic against the server: pages and their count, the arrows across
// pages, which orders land in which area, the ticks, the header record of each sale
// type, the header pictures and the per-entry reload.

#include "board/trp_multiplos_pedidos.h"

#include "quadro_fixture.h"

#include <algorithm>
#include <set>

using namespace trp;
using test::item;
using test::kHoje;

namespace {

class QuadroTeste : public test::QuadroFixture {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("trp_multiplos_pedidos")); }
    static void TearDownTestSuite() { apagarBanco(); }
};

TEST_F(QuadroTeste, PagesHoldAsManyOrdersAsAreas) {
    const auto g = vendas(20);
    abrir(12);
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/2"));
    EXPECT_EQ(areasComPedido(), 12);
    EXPECT_EQ(ven(0), g[0].venControle);
    ASSERT_FALSE(tela.selecoes.empty());
    EXPECT_EQ(tela.selecoes.back(), 0);

    logica->Executar([&] { logica->ProximaPagina(); });
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("2/2"));
    EXPECT_EQ(logica->nInicioPagina, 12);
    EXPECT_EQ(areasComPedido(), 8);
    EXPECT_EQ(ven(0), g[12].venControle);
    for (int a = 8; a < 12; ++a) EXPECT_TRUE(logica->vazia(a)) << a;

    // The last page: the next page does nothing.
    logica->Executar([&] { logica->ProximaPagina(); });
    EXPECT_EQ(logica->nPaginaAtual, 2);

    abrir(8);
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/3"));
    EXPECT_EQ(areasComPedido(), 8);
}

TEST_F(QuadroTeste, NoOrderShowsOneEmptyPage) {
    abrir(12);
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/1"));
    EXPECT_EQ(areasComPedido(), 0);
    EXPECT_TRUE(tela.selecoes.empty());
    logica->Executar([&] { logica->tmrHoraTimer(); });
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Direita); });
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/1"));
    EXPECT_TRUE(tela.selecoes.empty());
}

TEST_F(QuadroTeste, ArrowsWalkTheAreasAndCrossPages) {
    const auto g = vendas(14);
    abrir(12);
    // The last area of a full page that is not the last: the next page at area 1.
    for (int i = 0; i < 11; ++i) logica->Executar([&] { logica->Tecla(TeclaQuadro::Direita); });
    EXPECT_EQ(logica->nAreaSelecionada, 11);
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Direita); });
    EXPECT_EQ(logica->nPaginaAtual, 2);
    EXPECT_EQ(logica->nAreaSelecionada, 0);
    EXPECT_EQ(ven(0), g[12].venControle);

    // The last filled area of the last page: nothing happens.
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Direita); });
    EXPECT_EQ(logica->nAreaSelecionada, 1);
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Direita); });
    EXPECT_EQ(logica->nAreaSelecionada, 1);
    EXPECT_EQ(logica->nPaginaAtual, 2);

    // Area 1 of page 2, left: page 1 with its last area selected.
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Esquerda); });
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Esquerda); });
    EXPECT_EQ(logica->nPaginaAtual, 1);
    EXPECT_EQ(logica->nAreaSelecionada, 11);
    EXPECT_FALSE(logica->bVoltandoPagina);
    EXPECT_EQ(ven(11), g[11].venControle);

    // Left on area 1 of page 1 stays; the pad's page keys change pages.
    for (int i = 0; i < 12; ++i) logica->Executar([&] { logica->Tecla(TeclaQuadro::Esquerda); });
    EXPECT_EQ(logica->nPaginaAtual, 1);
    EXPECT_EQ(logica->nAreaSelecionada, 0);
    logica->Executar([&] { logica->Tecla(TeclaQuadro::ProximaPagina); });
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("2/2"));
    logica->Executar([&] { logica->Tecla(TeclaQuadro::PaginaAnterior); });
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/2"));
}

TEST_F(QuadroTeste, OrdersOfOneStartTimeAndCancelledOrdersTakeAreasOfTheirOwn) {
    const auto a = venda(QTime(9, 0), {item("X-Burger"), item("Batata")});
    const auto b = venda(QTime(9, 0), {item("Suco")});
    const auto c = venda(QTime(9, 5), {item("Pizza", "C"), item("Refri", "C")});
    const auto d = venda(QTime(9, 6), {item("Pronto", "F")});
    abrir(12);
    EXPECT_EQ(vensNaTela(), (std::vector<std::int64_t>{a.venControle, b.venControle, c.venControle}));
    EXPECT_EQ(logica->cdsClientAreas[0].size(), 2u);
    EXPECT_EQ(logica->cdsClientAreas[2].size(), 2u);
    EXPECT_EQ(logica->cdsClientAreas[2][0].TRP_SITUACAO, QStringLiteral("C"));
    (void)d;
}

TEST_F(QuadroTeste, TwoPreSalesOfOneSecondTakeTwoAreas) {
    // Counter pre-sales have no sale number yet: two of them placed in the same second
    // by two tills are two customers' orders, never one tile.
    tools::NovoPedido pv;
    pv.data = kHoje;
    pv.hora = QTime(9, 0);
    pv.itens = {item("Pastel")};
    const auto primeira = cenario->preVenda(pv);
    pv.itens = {item("Suco"), item("Coxinha")};
    cenario->preVenda(pv);
    venda(QTime(9, 1), {item("X-Burger")});
    abrir(12);
    ASSERT_EQ(areasComPedido(), 3);
    EXPECT_EQ(logica->cdsClientAreas[0].size() + logica->cdsClientAreas[1].size(), 3u);
    EXPECT_NE(logica->cdsClientAreas[0].front().TRP_CTRLVENDA, logica->cdsClientAreas[1].front().TRP_CTRLVENDA);
    EXPECT_EQ(logica->nQtdeAbertos, 3);

    // Completing one completes only its own rows; the other keeps its area.
    const int a = logica->cdsClientAreas[0].front().TRP_CTRLVENDA == primeira.ctrlVenda ? 0 : 1;
    ASSERT_TRUE(logica->Executar([&] { logica->BaixarPedido(a); }));
    logica->Executar([&] { logica->tmrHoraTimer(); });
    ASSERT_EQ(areasComPedido(), 2);
    EXPECT_EQ(logica->cdsClientAreas[0].size(), 2u);
    EXPECT_EQ(logica->nQtdeBaixados, 1);
    EXPECT_EQ(logica->nQtdeAbertos, 2);
    // The completed view shows the completed pre-sale, not the other one of its second.
    logica->Executar([&] { logica->AlternarTelaBaixados(); });
    ASSERT_EQ(areasComPedido(), 1);
    EXPECT_EQ(logica->cdsClientAreas[0].front().TRP_CTRLVENDA, primeira.ctrlVenda);
}

// A row left on hold three weeks ago stays in the hold view and its count, but does not
// bring its whole day back into the completed view and the completed count: only today
// and a business day that ran past midnight are still in production.
TEST_F(QuadroTeste, AStrayHeldRowOfAnEarlierDayKeepsItsDayOutOfTheCompletedView) {
    const auto pedidoEm = [&](QDate data, QTime hora, const char* situacao) {
        tools::NovoPedido p;
        p.data = data;
        p.hora = hora;
        p.itens = {item("Item", situacao)};
        return cenario->venda(p);
    };
    const QDate antigo = kHoje.addDays(-21);
    pedidoEm(antigo, QTime(20, 0), "E");
    pedidoEm(antigo, QTime(20, 5), "F");
    pedidoEm(antigo, QTime(20, 6), "F");
    pedidoEm(kHoje.addDays(-1), QTime(23, 50), "A");  // yesterday's business day is still open
    pedidoEm(kHoje.addDays(-1), QTime(23, 40), "F");
    pedidoEm(kHoje, QTime(9, 0), "F");
    pedidoEm(kHoje, QTime(9, 10), "A");
    abrir(12);
    EXPECT_EQ(logica->nQtdeBaixados, 2) << "today's and yesterday's, not those of three weeks ago";
    EXPECT_EQ(logica->nQtdeAbertos, 2);
    logica->Executar([&] { logica->AlternarTelaEspera(); });
    EXPECT_EQ(areasComPedido(), 1) << "the stray held order is still listed";
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/1"));
}

// The completed view reads the newest produced rows only until they hold its page:
// orders of many rows need more than the first guess, the orders of one second (a sale
// and two pre-sales) each take an area, newest first, and no order is split or repeated
// across the pages.
TEST_F(QuadroTeste, TheCompletedViewPagesLongOrdersAndOrdersOfOneSecondNewestFirst) {
    const std::vector<tools::ItemPedido> nove(9, item("Feito", "F"));
    std::vector<tools::PedidoGravado> longos;
    for (int i = 0; i < 10; ++i) longos.push_back(venda(QTime(8, 0).addSecs(60 * i), nove));
    tools::NovoPedido pv;
    pv.data = kHoje;
    pv.hora = QTime(9, 0);
    pv.itens = {item("Pastel", "F")};
    const auto pre1 = cenario->preVenda(pv);
    const auto pre2 = cenario->preVenda(pv);
    const auto mesmoSegundo = venda(QTime(9, 0), {item("Suco", "F"), item("Coxinha", "F")});
    venda(QTime(9, 30));  // open: not in the completed view
    abrir(8);
    EXPECT_EQ(logica->nQtdeBaixados, 13);

    logica->Executar([&] { logica->AlternarTelaBaixados(); });
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/2"));
    ASSERT_EQ(areasComPedido(), 8);
    EXPECT_EQ(ven(0), mesmoSegundo.venControle);
    const auto ctrl = [&](int a) { return logica->cdsClientAreas[static_cast<std::size_t>(a)].front().TRP_CTRLVENDA; };
    EXPECT_EQ(ctrl(1), std::max(pre1.ctrlVenda, pre2.ctrlVenda));
    EXPECT_EQ(ctrl(2), std::min(pre1.ctrlVenda, pre2.ctrlVenda));
    for (int a = 3; a < 8; ++a) {
        EXPECT_EQ(ven(a), longos[static_cast<std::size_t>(12 - a)].venControle) << a;
        EXPECT_EQ(logica->cdsClientAreas[static_cast<std::size_t>(a)].size(), 9u) << a;
    }
    logica->Executar([&] { logica->ProximaPagina(); });
    EXPECT_EQ(vensNaTela(), (std::vector<std::int64_t>{longos[4].venControle, longos[3].venControle,
                                                       longos[2].venControle, longos[1].venControle,
                                                       longos[0].venControle}));
}

TEST_F(QuadroTeste, AnOrderShowsAllItsRowsButNoRowOfAnotherOrderOfItsSale) {
    // Sale a has a second order at 9:30; sale b's order is at 9:30: only the pairs on
    // the page are read, not every sale at every start time of the page.
    const auto a = venda(QTime(9, 0), {item("X-Burger"), item("Pronto", "F")});
    const auto b = venda(QTime(9, 30), {item("Suco")});
    tools::NovoPedido mais;
    mais.hora = QTime(9, 30);
    mais.itens = {item("Sobremesa", "E")};
    cenario->maisItensNaVenda(a, mais);
    abrir(12);
    EXPECT_EQ(vensNaTela(), (std::vector<std::int64_t>{a.venControle, b.venControle}));
    EXPECT_EQ(logica->cdsClientAreas[0].size(), 2u);
    EXPECT_EQ(logica->cdsClientAreas[1].size(), 1u);
}

TEST_F(QuadroTeste, AnEmptiedLastPageMovesBackAtTheNextTick) {
    const auto g = vendas(13);
    abrir(12);
    logica->Executar([&] { logica->ProximaPagina(); });
    ASSERT_EQ(logica->indicadorPagina, QStringLiteral("2/2"));
    completar(g[12]);
    logica->Executar([&] { logica->tmrHoraTimer(); });
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/1"));
    EXPECT_EQ(areasComPedido(), 12);
    EXPECT_EQ(logica->nInicioPagina, 0);

    // The five-second reload of an emptied last page does the same.
    logica->Executar([&] { logica->ProximaPagina(); });  // nothing: one page
    completar(g[11]);
    logica->Executar([&] { logica->tmrUpdateAllTimer(); });
    EXPECT_EQ(areasComPedido(), 11);
}

TEST_F(QuadroTeste, TheSecondTickFillsTrailingAreasWithoutShowingAnOrderTwice) {
    const auto antes = vendas(5);
    abrir(12);
    ASSERT_EQ(logica->indicadorPagina, QStringLiteral("1/1"));
    // Ten later orders: page 1 is no longer the last, and the tick fills its empty areas
    // with the orders that follow the shown ones.
    std::vector<std::int64_t> depois;
    for (int i = 0; i < 10; ++i) depois.push_back(venda(QTime(9, 0).addSecs(60 * i)).venControle);
    logica->Executar([&] { logica->tmrHoraTimer(); });
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/2"));
    std::vector<std::int64_t> esperado;
    for (const auto& g : antes) esperado.push_back(g.venControle);
    esperado.insert(esperado.end(), depois.begin(), depois.begin() + 7);
    EXPECT_EQ(vensNaTela(), esperado);
}

TEST_F(QuadroTeste, TheFiveSecondReloadKeepsSelectionRowAndConfirmation) {
    vendas(3);
    venda(QTime(9, 0), {item("A"), item("B"), item("C")});
    abrir(12);
    logica->Executar([&] { logica->SelecionarArea(3); });
    logica->SelecionarLinha(3, 2);
    logica->Executar([&] { logica->ConfirmarBaixaPedido(1); });
    ASSERT_TRUE(logica->arrayCabecalho[1].StatusMenu);
    venda(QTime(9, 30));
    logica->Executar([&] { logica->tmrUpdateAllTimer(); });
    EXPECT_EQ(logica->nAreaSelecionada, 3);
    EXPECT_EQ(logica->linhaAtual[3], 2);
    EXPECT_TRUE(logica->arrayCabecalho[1].StatusMenu);
    EXPECT_EQ(areasComPedido(), 5);
    // The reloaded areas keep showing their times until the next tick.
    EXPECT_EQ(logica->tempos[0], QStringLiteral("02:00:00"));
    EXPECT_EQ(logica->tempos[4], QStringLiteral("00:30:00"));
}

TEST_F(QuadroTeste, HeaderRecordPerSaleType) {
    cenario->tipoVendaLoja(1, 7, QStringLiteral("Site"), QStringLiteral("iFood"));
    tools::NovoPedido pv;
    pv.data = kHoje;
    pv.hora = QTime(9, 0);
    pv.itens = {item("A")};
    pv.ctrlAleatorio = 4321;
    cenario->preVenda(pv);  // area 0
    pv.hora = QTime(9, 1);
    pv.tipoVendaSite = 7;
    pv.ctrlAleatorio = 55;
    cenario->preVenda(pv);  // area 1
    pv.hora = QTime(9, 2);
    pv.tipoVendaSite = 0;
    pv.ctrlAleatorio.reset();
    cenario->preVenda(pv);  // area 2: no random number
    tools::NovoPedido v;
    v.data = kHoje;
    v.itens = {item("B")};
    v.hora = QTime(9, 3);
    v.tipoVenda = 5;
    const auto manual = cenario->venda(v);  // area 3
    v.hora = QTime(9, 4);
    v.tipoVenda = 3;
    v.ctrlVenda2 = 12;
    cenario->venda(v);  // area 4: table 12
    v.hora = QTime(9, 5);
    v.tipoVenda = 4;
    v.ctrlVenda2 = 301;
    v.pager = 7;
    v.pdv = 2;
    v.viagem = true;
    cenario->venda(v);  // area 5: card 301, pager, take-away, long till name
    v.hora = QTime(9, 6);
    v.tipoVenda = 1;
    v.viagem = false;
    v.pager = 12345;
    v.pdv = 1;
    const auto balcao = cenario->venda(v);  // area 6: pager without take-away
    v.hora = QTime(9, 7);
    v.pager.reset();
    v.viagem = true;
    v.infAdicional = QStringLiteral("Sem cebola");
    cenario->venda(v);  // area 7: take-away without pager
    abrir(12);

    struct Caso {
        int area;
        QString tipo;
        std::int64_t controle;
    };
    const Caso casos[] = {
        {0, QStringLiteral("Papa-fila"), 4321},
        {1, QStringLiteral("iFood: "), 55},
        {2, QStringLiteral("Papa-fila"), 0},
        {3, QStringLiteral("NF MANUAL: "), manual.ctrlVenda},
        {4, QStringLiteral("MESA: "), 12},
        {5, QStringLiteral("CARTÃO: "), 301},
        {6, QStringLiteral("BALCÃO: "), balcao.ctrlVenda},
    };
    for (const Caso& c : casos) {
        const quadro::TCabecalho& h = logica->arrayCabecalho[static_cast<std::size_t>(c.area)];
        EXPECT_EQ(h.TipoVenda, c.tipo) << c.area;
        EXPECT_EQ(h.Controle, c.controle) << c.area;
    }
    const quadro::TCabecalho& cartao = logica->arrayCabecalho[5];
    EXPECT_EQ(cartao.PDV, QStringLiteral("2-Caixa Dois Com Nome Lon").left(17));
    EXPECT_TRUE(cartao.Viagem && cartao.PagerVisible);
    EXPECT_EQ(cartao.Pager, QStringLiteral("Pager: 7"));
    EXPECT_EQ(cartao.PagerLeft, 112);
    EXPECT_EQ(cartao.ViagemLeft, 177);
    const quadro::TCabecalho& semViagem = logica->arrayCabecalho[6];
    EXPECT_EQ(semViagem.Pager, QStringLiteral("Pager: 123"));
    EXPECT_EQ(semViagem.PagerLeft, 172);
    EXPECT_EQ(semViagem.PDV, QStringLiteral("1-Caixa 1"));
    const quadro::TCabecalho& semPager = logica->arrayCabecalho[7];
    EXPECT_FALSE(semPager.PagerVisible);
    EXPECT_EQ(semPager.ViagemLeft, 172);
    EXPECT_EQ(semPager.InfAdic, QStringLiteral("Sem cebola"));
    EXPECT_EQ(semPager.HrInicio, QDateTime(kHoje, QTime(9, 7)));
}

TEST_F(QuadroTeste, HeaderPicturesByAgeAndOpenPerEntrySale) {
    md.bCFG_BALTRPPORLANCTO = true;
    venda(QTime(9, 50));                        // 600 s: blue, but an open counter sale: grey
    venda(QTime(9, 49, 59));                    // 601 s: red
    venda(QTime(9, 55), {item("A")}, 2);        // delivery, no per-entry setting: blue
    tools::NovoPedido fechada;
    fechada.data = kHoje;
    fechada.hora = QTime(9, 56);
    fechada.situacaoVenda = QStringLiteral("F");
    fechada.itens = {item("B")};
    cenario->venda(fechada);                    // a closed counter sale: blue
    tools::NovoPedido ontem;                    // placed at 00:30 of the previous business day's date
    ontem.data = kHoje.addDays(-1);
    ontem.hora = QTime(0, 30);
    ontem.tipoVenda = 2;
    ontem.itens = {item("C")};
    cenario->venda(ontem);
    agora = QDateTime(kHoje, QTime(0, 35));
    abrir(12);
    // Taken as 00:30 of today: 5 minutes, blue, though a day and 5 minutes have gone by.
    ASSERT_EQ(logica->cdsClientAreas[0].front().CAI_DATA, kHoje.addDays(-1));
    EXPECT_EQ(logica->arrayCabecalho[0].idxImage, quadro::imagem::Azul);
    EXPECT_EQ(logica->tempos[0], QStringLiteral("00:05:00"));

    agora = QDateTime(kHoje, QTime(10, 0));
    logica->Executar([&] { logica->tmrHoraTimer(); });
    const int esperado[] = {quadro::imagem::Vermelha, quadro::imagem::Vermelha, quadro::imagem::Cinza,
                            quadro::imagem::Azul, quadro::imagem::Azul};
    // Areas in start-time order: 00:30 (yesterday, now past the limit), 9:49:59, 9:50, 9:55, 9:56.
    for (int a = 0; a < 5; ++a) EXPECT_EQ(logica->arrayCabecalho[static_cast<std::size_t>(a)].idxImage, esperado[a]) << a;
    EXPECT_EQ(logica->tempos[2], QStringLiteral("00:10:00"));
}

TEST_F(QuadroTeste, APerEntryOrderShowsANewRowWithinASecond) {
    md.bCFG_BALTRPPORLANCTO = true;
    const auto g = venda(QTime(9, 50), {item("X-Burger")});
    venda(QTime(9, 51), {item("Suco")}, 3);
    abrir(12);
    ASSERT_EQ(logica->cdsClientAreas[0].size(), 1u);
    tools::NovoPedido mais;
    mais.hora = QTime(9, 50);
    mais.itens = {item("Batata")};
    cenario->maisItensNaVenda(g, mais);
    logica->Executar([&] { logica->tmrHoraTimer(); });
    ASSERT_EQ(logica->cdsClientAreas[0].size(), 2u);
    EXPECT_EQ(logica->cdsClientAreas[0][1].TRP_DESCRICAO, QStringLiteral("Batata"));
    EXPECT_EQ(logica->cdsClientAreas[1].size(), 1u);
}

TEST_F(QuadroTeste, APerEntryOrderReadWithTheCountsDoesNotOverwriteTheOrderThatTookItsArea) {
    // Page 2's per-entry order (two rows) is completed by another terminal: the tick that
    // read its rows with the counts goes back to page 1, whose first order (one row)
    // takes area 1 and keeps its own rows.
    md.bCFG_BALTRPPORLANCTO = true;
    const auto g = vendas(12);
    const auto ultima = venda(QTime(9, 0), {item("Pizza"), item("Suco")});
    abrir(12);
    logica->Executar([&] { logica->ProximaPagina(); });
    ASSERT_EQ(logica->cdsClientAreas[0].size(), 2u);
    completar(ultima);
    logica->Executar([&] { logica->tmrHoraTimer(); });
    EXPECT_EQ(logica->indicadorPagina, QStringLiteral("1/1"));
    ASSERT_EQ(logica->cdsClientAreas[0].size(), 1u);
    EXPECT_EQ(ven(0), g[0].venControle);
    EXPECT_EQ(logica->cdsClientAreas[0][0].TRP_DESCRICAO, QStringLiteral("X-Burger"));
}

TEST_F(QuadroTeste, KeysReachTheirOperations) {
    venda(QTime(9, 0), {item("A"), item("B"), item("C")});
    venda(QTime(9, 1), {item("D")});
    abrir(8);
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Abaixo); });
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Abaixo); });
    EXPECT_EQ(logica->linhaAtual[0], 2);
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Acima); });
    EXPECT_EQ(logica->linhaAtual[0], 1);
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Ajuda); });
    EXPECT_EQ(tela.ajudas, 1);
    logica->Executar([&] { logica->Tecla(TeclaQuadro::Enter); });
    EXPECT_TRUE(logica->arrayCabecalho[0].StatusMenu);
    logica->Executar([&] { logica->CancelarConfirmacao(0); });
    EXPECT_FALSE(logica->arrayCabecalho[0].StatusMenu);
    // A touch on another area's grid only selects it.
    logica->Executar([&] { logica->ToqueGrade(1, 0); });
    EXPECT_EQ(logica->nAreaSelecionada, 1);
    // A touch on an empty area selects nothing.
    logica->Executar([&] { logica->ToqueArea(5); });
    EXPECT_EQ(logica->nAreaSelecionada, 1);
}

}  // namespace
