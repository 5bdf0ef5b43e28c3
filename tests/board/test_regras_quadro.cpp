// The board's rules without a database: page counts, empty areas, the quantity shown,
// elapsed times, sale states, header pictures and grid colours.

#include "board/regras_quadro.h"
#include "ui/moldura_foco.h"

#include <gtest/gtest.h>

using namespace trp::quadro;

// Each case is orders, areas per page and expected pages, so pages are the orders divided by the
// areas and rounded up, with at least one page: 13/12 gives 2, 25/12 gives 3, 17/8 gives 3, and
// 0/12 still gives 1.
TEST(RegrasQuadro, PageCount) {
    struct {
        int pedidos, areas, paginas;
    } casos[] = {{0, 12, 1}, {5, 12, 1}, {12, 12, 1}, {13, 12, 2}, {20, 12, 2}, {24, 12, 2}, {25, 12, 3}, {17, 8, 3}};
    for (auto c : casos) EXPECT_EQ(PaginasPara(c.pedidos, c.areas), c.paginas) << c.pedidos << "/" << c.areas;
}

// Only the empty areas at the end are counted: {3, 1, 0, 0} gives 2, but {3, 0, 0, 1} gives 0
// because the last area holds something.
TEST(RegrasQuadro, EmptyAreasCountOnlyWhileTheLastIsEmpty) {
    EXPECT_EQ(AreasVazias({3, 1, 0, 0}), 2);
    EXPECT_EQ(AreasVazias({0, 0, 0, 0}), 4);
    EXPECT_EQ(AreasVazias({3, 0, 0, 1}), 0);
}

// On a composite ("S" first), only the row with seqAux 1 shows the quantity. A combined item ("S"
// second) shows it on seqAux 2 as well. Lower case counts like upper case, and an empty combined
// flag hides it.
TEST(RegrasQuadro, QuantityShownOnMainRowsOfCompositesCombinedAndPlainRows) {
    struct {
        const char *composto, *combinado;
        int seqAux;
        bool visivel;
    } casos[] = {{"S", "N", 1, true}, {"S", "N", 2, false}, {"N", "S", 2, true},
                 {"N", "N", 1, true}, {"s", "n", 1, true},  {"N", "", 1, false}};
    for (auto c : casos)
        EXPECT_EQ(QuantidadeVisivel(QString::fromLatin1(c.composto), QString::fromLatin1(c.combinado), c.seqAux),
                  c.visivel)
            << c.composto << c.combinado << c.seqAux;
    // The separator is passed in, a whole quantity drops its fraction, and both zero and a missing
    // quantity give an empty text.
    EXPECT_EQ(TextoQtde(2.5, QLatin1Char(',')), QStringLiteral("2,5"));
    EXPECT_EQ(TextoQtde(3.0, QLatin1Char(',')), QStringLiteral("3"));
    EXPECT_EQ(TextoQtde(0.0, QLatin1Char(',')), QString());
    EXPECT_EQ(TextoQtde(std::nullopt, QLatin1Char(',')), QString());
}

// The difference wraps within one day: 23:50 to 00:10 across midnight gives 00:20:00, and 10:00
// one day to 10:01 the next gives 00:01:00, so whole days are dropped.
TEST(RegrasQuadro, ElapsedTimeRestartsAfterADay) {
    const QDate d(2024, 5, 10);
    EXPECT_EQ(TempoDecorrido(QDateTime(d, QTime(10, 0)), QDateTime(d, QTime(9, 58, 30))), QStringLiteral("00:01:30"));
    EXPECT_EQ(TempoDecorrido(QDateTime(d, QTime(0, 10)), QDateTime(d.addDays(-1), QTime(23, 50))),
              QStringLiteral("00:20:00"));
    EXPECT_EQ(TempoDecorrido(QDateTime(d, QTime(10, 1)), QDateTime(d.addDays(-1), QTime(10, 0))),
              QStringLiteral("00:01:00"));
}

// Sale type 1 needs "A" and is closed when the state is missing, type 3 is open unless the state
// is "F", and types 4 and 5 are closed even with "A".
TEST(RegrasQuadro, SaleStillReceivingItemsAndHeaderPicture) {
    EXPECT_TRUE(VendaAberta(1, QStringLiteral("A")));
    EXPECT_FALSE(VendaAberta(1, std::nullopt));
    EXPECT_TRUE(VendaAberta(2, QStringLiteral("T")));
    EXPECT_FALSE(VendaAberta(4, QStringLiteral("A")));
    EXPECT_TRUE(VendaAberta(3, std::nullopt));
    EXPECT_FALSE(VendaAberta(3, QStringLiteral("F")));
    EXPECT_FALSE(VendaAberta(5, QStringLiteral("A")));

    // The limit is not exceeded at equality: 600 against 600 stays blue and 601 turns red. The
    // first flag gives grey only under the limit, and with the second flag false the picture stays
    // blue even at 9999.
    EXPECT_EQ(ImagemCabecalho(false, true, 600, 600), imagem::Azul);
    EXPECT_EQ(ImagemCabecalho(false, true, 601, 600), imagem::Vermelha);
    EXPECT_EQ(ImagemCabecalho(true, true, 601, 600), imagem::Vermelha);
    EXPECT_EQ(ImagemCabecalho(true, true, 10, 600), imagem::Cinza);
    EXPECT_EQ(ImagemCabecalho(false, false, 9999, 600), imagem::Azul);
}

// The second argument is the highlight and the third the row shade: "A" is white on shade 0 and
// pale yellow on shade 1. A highlighted "F" turns from pale to dark green, and "C" is struck
// through.
TEST(RegrasQuadro, CellColoursBySituation) {
    EXPECT_EQ(CoresDaCelula(QStringLiteral("F"), false, 0).fundo, QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(CoresDaCelula(QStringLiteral("F"), true, 0).fundo, QColor(0x00, 0x80, 0x00));
    EXPECT_TRUE(CoresDaCelula(QStringLiteral("C"), false, 0).riscado);
    EXPECT_EQ(CoresDaCelula(QStringLiteral("C"), true, 0).fundo, QColor(0xA0, 0x00, 0x00));
    EXPECT_EQ(CoresDaCelula(QStringLiteral("A"), false, 0).fundo, QColor(Qt::white));
    EXPECT_EQ(CoresDaCelula(QStringLiteral("A"), false, 1).fundo, QColor(0xFF, 0xFF, 0xD5));
    EXPECT_EQ(CoresDaCelula(QStringLiteral("E"), true, 1, QLatin1Char('E')).fundo, QColor(0x00, 0x00, 0xFF));
    // A held row among the open ones stands apart from them, highlighted or not.
    EXPECT_EQ(CoresDaCelula(QStringLiteral("E"), false, 1, QLatin1Char('A')).fundo, QColor(0xFF, 0xE8, 0xC0));
    EXPECT_EQ(CoresDaCelula(QStringLiteral("E"), true, 1, QLatin1Char('A')).fundo, QColor(0xA0, 0x5A, 0x00));
}

// The current row reads from the pass on every row colour: its text at 4.5:1 on its
// colour, its colour at 3:1 from the rows around it (of its own situation and the
// plain rows of either shade).
TEST(RegrasQuadro, TheCurrentRowStandsOutAndReadsOnEveryRowColour) {
    // Four situations times three views times two shades make 24 current rows. Each one is checked
    // against both shades of its own situation and of "A".
    for (const char* s : {"A", "E", "F", "C"})
        for (const char visao : {'A', 'E', 'F'})
            for (int linha : {0, 1}) {
                SCOPED_TRACE(std::string(s) + " in view " + visao + " row " + std::to_string(linha));
                const QChar v = QLatin1Char(visao);
                const CoresCelula atual = CoresDaCelula(QString::fromLatin1(s), true, linha, v);
                EXPECT_GE(trp::ui::contraste(atual.texto, atual.fundo), 4.5);
                for (const char* vizinha : {s, "A"})
                    for (int l : {0, 1})
                        EXPECT_GE(trp::ui::contraste(atual.fundo, CoresDaCelula(QString::fromLatin1(vizinha), false, l, v).fundo), 3.0)
                            << "beside " << vizinha;
            }
}

// A default EstadoVisoes is the open view. A hold view reached from the completed view differs
// only in its fourth field, and from it either button returns to open.
TEST(RegrasQuadro, ViewTransitionsOfTheToolbar) {
    const EstadoVisoes aberto;
    const EstadoVisoes espera{QLatin1Char('E'), kEmEspera, kAbertos, kBaixado, true};
    const EstadoVisoes baixados{QLatin1Char('F'), kBaixados, kEmEspera, kAbertos, false};
    const EstadoVisoes esperaVindoDosBaixados{QLatin1Char('E'), kEmEspera, kAbertos, kAbertos, true};
    const EstadoVisoes baixadosVindoDaEspera{QLatin1Char('F'), kBaixados, kAbertos, kAbertos, false};
    enum Botao { EmEspera, Baixado };
    struct {
        const char* caso;
        EstadoVisoes de;
        Botao botao;
        EstadoVisoes para;
    } casos[] = {
        {"open, Em Espera", aberto, EmEspera, espera},
        {"open, Baixado", aberto, Baixado, baixados},
        {"hold, Abertos", espera, EmEspera, aberto},
        {"hold, Baixado", espera, Baixado, baixadosVindoDaEspera},
        {"hold reached from completed, Abertos (completed button)", esperaVindoDosBaixados, Baixado, aberto},
        {"hold reached from completed, Abertos (hold button)", esperaVindoDosBaixados, EmEspera, aberto},
        {"completed, Abertos", baixados, Baixado, aberto},
        {"completed, Em Espera", baixados, EmEspera, esperaVindoDosBaixados},
        {"completed reached from hold, Abertos (hold button)", baixadosVindoDaEspera, EmEspera, aberto},
    };
    for (const auto& c : casos) {
        // Only the resulting state is compared. The Em Espera button goes through
        // TransicaoTelaEspera, and every other button through TransicaoTelaBaixados.
        const Transicao t = c.botao == EmEspera ? TransicaoTelaEspera(c.de) : TransicaoTelaBaixados(c.de);
        EXPECT_EQ(t.estado, c.para) << c.caso;
    }
}

// The counts are open, waiting and completed orders. The switch flag is set only when the shown
// view has nothing left and another does: the open view with 0 open and 1 waiting, or the hold
// view with 0 waiting and 2 open. It stays unset when nothing is open anywhere.
TEST(RegrasQuadro, ButtonStatesAndTheAutomaticSwitch) {
    const EstadoVisoes aberto;
    const EstadoVisoes espera{QLatin1Char('E'), kEmEspera, kAbertos, kBaixado, true};
    const EstadoVisoes baixados{QLatin1Char('F'), kBaixados, kEmEspera, kAbertos, false};
    struct {
        const char* caso;
        EstadoVisoes visao;
        std::int64_t a, e, f;
        EstadoBotao emEspera, baixado;
        bool troca;
    } casos[] = {
        {"open, nothing anywhere", aberto, 0, 0, 0, {false, false}, {false, false}, false},
        {"open, orders waiting", aberto, 2, 1, 0, {true, true}, {false, false}, false},
        {"open, produced orders", aberto, 2, 0, 3, {false, false}, {true, false}, false},
        {"open, only orders waiting", aberto, 0, 1, 0, {true, true}, {false, false}, true},
        {"hold, open orders", espera, 2, 1, 0, {true, true}, {false, false}, false},
        {"hold, the last one released", espera, 2, 0, 0, {true, true}, {false, false}, true},
        {"hold, nothing open either", espera, 0, 0, 0, {false, false}, {false, false}, false},
        {"completed, open orders", baixados, 1, 0, 3, {false, false}, {true, true}, false},
        {"completed, orders waiting, none open", baixados, 0, 2, 3, {true, true}, {false, false}, false},
    };
    for (const auto& c : casos) {
        const EstadoBotoes b = BotoesDasContagens(c.visao, c.a, c.e, c.f);
        EXPECT_EQ(b.emEspera, c.emEspera) << c.caso;
        EXPECT_EQ(b.baixado, c.baixado) << c.caso;
        EXPECT_EQ(b.trocarVisao, c.troca) << c.caso;
    }
    // Numeric-pad 1.
    EXPECT_EQ(BotaoDaTeclaVisao(QLatin1Char('A'), true, true), BotaoVisao::EmEspera);
    EXPECT_EQ(BotaoDaTeclaVisao(QLatin1Char('A'), false, true), BotaoVisao::Baixado);
    EXPECT_EQ(BotaoDaTeclaVisao(QLatin1Char('E'), true, true), BotaoVisao::Baixado);
    EXPECT_EQ(BotaoDaTeclaVisao(QLatin1Char('E'), true, false), BotaoVisao::EmEspera);
    EXPECT_EQ(BotaoDaTeclaVisao(QLatin1Char('F'), true, true), BotaoVisao::EmEspera);
    EXPECT_EQ(BotaoDaTeclaVisao(QLatin1Char('F'), false, false), BotaoVisao::Nenhum);
}

TEST(RegrasQuadro, AnItemsGroupAndWhetherACompletionStillHasWork) {
    // The helper builds a row from seq, seqAux and situation, with "A" as the default situation.
    const auto linha = [](int seq, int seqAux, const char* sit = "A") {
        ItemQuadro i;
        i.TRP_SEQ = seq;
        i.TRP_SEQAUX = seqAux;
        i.TRP_SITUACAO = QString::fromLatin1(sit);
        return i;
    };
    const std::vector<ItemQuadro> itens{linha(1, 1), linha(12, 1, "F"), linha(13, 2, "F"), linha(14, 3, "F"),
                                        linha(15, 1, "C")};
    EXPECT_EQ(SeqsDoItem(itens, 0), QStringLiteral("1"));
    // The main row with seq 12 collects the rows after it with seqAux above 1, giving 12 to 14.
    // Index 3 is one of those components and returns the same group, while seq 15 with seqAux 1
    // stands alone.
    EXPECT_EQ(SeqsDoItem(itens, 1), QStringLiteral("12,13,14"));
    EXPECT_EQ(SeqsDoItem(itens, 3), QStringLiteral("12,13,14")) << "a component: its main row's group";
    EXPECT_EQ(SeqsDoItem(itens, 4), QStringLiteral("15"));
    // Only the single "A" row counts for the open view; the "F" and "C" rows do not.
    EXPECT_EQ(ContarItensAbertos(itens, QLatin1Char('A')), 1);
}

TEST(RegrasQuadro, AveragesCountEachSaleOnceWithItsFirstRow) {
    // 100, 100 and 101 seconds; sale 7 has a second order (its later row is ignored);
    // sale 0 never counts.
    const std::vector<LinhaTempo> linhas{{0, 9, 500}, {5, 9, 100}, {6, 10, 100}, {7, 9, 101}, {7, 10, 900}};
    // Sale 0 is skipped and sale 7 counts only its first row. The day average is (100 + 100 + 101)
    // / 3, which truncates to 100. Hour 9 keeps sales 5 and 7, so the count is 2 and the average
    // is (100 + 101) / 2, which truncates to 100.
    const Medias m = CalcularMedias(linhas, 9);
    EXPECT_EQ(m.nTempoMedioDia, 100);
    EXPECT_EQ(m.nQtdeBaixadosHora, 2);
    EXPECT_EQ(m.nTempoMedioHora, 100);
    const Medias vazio = CalcularMedias({}, 9);
    EXPECT_EQ(vazio.nTempoMedioDia, 0);
    EXPECT_EQ(vazio.nQtdeBaixadosHora, 0);
    // A zero statistic draws in navy and a nonzero one in full blue.
    EXPECT_EQ(CorEstatistica(0), QColor(0, 0, 0x80));
    EXPECT_EQ(CorEstatistica(1), QColor(0, 0, 0xFF));
}
