// The area view's rules without a database: header composition, item lines, the
// panels' layout, line colours and the list order.

#include "area/linha_area.h"

#include "core/regras_pedido.h"

#include <gtest/gtest.h>

using namespace trp;
using namespace trp::area;

namespace {

// Checks the area view's pure functions against fixed inputs and expected outputs. The fixed time
// kAgora is the "now" for every elapsed-time expectation. The balcao helper builds header data
// that each header case then changes. Most tests run a table of cases through the function and
// stream the case name into the failure message. The tests share no state beyond kAgora and the
// helper.
const QDateTime kAgora(QDate(2024, 5, 10), QTime(10, 0));

// Fixes sale type 1, control 88 and a 09:50 start, so most header cases show 00:10:00 against
// kAgora. The description is read as UTF-8 because it can carry accented letters.
DadosCabecalho balcao(const char* descricao, const char* numero, std::int64_t ven) {
    DadosCabecalho d;
    d.descricao = QString::fromUtf8(descricao);
    d.tipo = QStringLiteral("Balcão");
    d.numero = QString::fromLatin1(numero);
    d.tipoVendaLider = 1;
    d.ven = ven;
    d.ctrlVendaLider = 88;
    d.horaLider = QTime(9, 50);
    return d;
}

// Each expected vector has one string when the header fits the grid width and two when it wraps.
// In "Papa-fila Nº 1234   00:10:00", ven 0 under sale type 1 replaces the description with
// "Papa-fila". Comparing widths 370 and 530, and fonts 12 and 14, shows where the text breaks.
TEST(CabecalhoArea, TextByKindOfOrderFontAndGridWidth) {
    DadosCabecalho delivery = balcao("DELIVERY", "45", 12);
    delivery.tipo = QStringLiteral("Delivery");
    delivery.tipoVendaLider = 2;
    delivery.pager = QStringLiteral("7");
    DadosCabecalho preVendaComPager = delivery;  // a counter pre-sale read under another sale type
    preVendaComPager.tipoVendaLider = 1;
    // Sale type 1 with ven 0 turns the delivery copy into a pre-sale. The pager form then shows
    // control 88 in place of order number 45.
    preVendaComPager.ven = 0;
    DadosCabecalho longo = balcao("BALCÃO EXPRESSO DA LOJA", "1234", 1234);
    longo.pager = QStringLiteral("15");
    DadosCabecalho noite = balcao("MESA", "9", 3);
    // Started at 23:50 and read at 00:10 the next day, the expected 00:20:00 means elapsed time
    // must span the date change.
    noite.horaLider = QTime(23, 50);

    const struct {
        const char* caso;
        DadosCabecalho d;
        QDateTime agora;
        int fonte;
        int grade;
        std::vector<QString> esperado;
    } casos[] = {
        {"four-digit pre-sale number shown whole", balcao("BALCÃO", "1234", 0), kAgora, 12, 530,
         {"Papa-fila Nº 1234   00:10:00"}},
        {"three digits fill the column", balcao("BALCÃO", "123", 0), kAgora, 12, 530, {"Papa-fila Nº 123  00:10:00"}},
        {"two-digit number and a space", balcao("BALCÃO", "12", 0), kAgora, 12, 530, {"Papa-fila Nº 12   00:10:00"}},
        {"sale keeps its description", balcao("BALCÃO", "12", 5), kAgora, 12, 530, {"BALCÃO Nº 12   00:10:00"}},
        {"delivery with pager", delivery, kAgora, 12, 370, {"DELIVERY Ped: 45 Pager: 7  00:10:00"}},
        {"pre-sale with pager shows its control", preVendaComPager, kAgora, 12, 370,
         {"Papa-fila Ped: 88 Pager: 7  00:10:00"}},
        {"long header, four panels at 1280", longo, kAgora, 12, 370,
         {"BALCÃO EXPRESSO DA L Nº 1234 Pager: 15  ", "00:10:00"}},
        {"long header at 1920", longo, kAgora, 12, 530, {"BALCÃO EXPRESSO DA L Nº 1234 Pager: 15  00:10:00"}},
        {"big font moves the pager to the time", longo, kAgora, 14, 370,
         {"BALCÃO EXPRESSO DA L Nº 1234 ", "Pager: 15 00:10:00"}},
        {"elapsed across midnight", noite, QDateTime(QDate(2024, 5, 11), QTime(0, 10)), 12, 530,
         {"MESA Nº 9    00:20:00"}},
    };
    // The streamed case name tells which table row failed.
    for (const auto& c : casos) EXPECT_EQ(TextoCabecalho(c.d, c.agora, c.fonte, c.grade), c.esperado) << c.caso;
}

// Quantities are thousandths with exponent -3: 2000 prints "2" and 500 prints "0,5" with the comma
// passed in. Zero prints no quantity. A component (composto "S", not combined, seqAux 2) also
// prints none.
TEST(CabecalhoArea, ItemLinesWithTheirQuantity) {
    const auto texto = [](std::int64_t milesimos, const char* composto, const char* combinado, int seqAux) {
        LinhaItem i;
        i.TRP_QTDE = db::Decimal{milesimos, -3};
        i.TRP_COMPOSTO = QString::fromLatin1(composto);
        i.TRP_COMBINADO = QString::fromLatin1(combinado);
        i.TRP_SEQAUX = seqAux;
        return TextoItem(FormatarQtde(i, QLatin1Char(',')), QStringLiteral("X-Burger"));
    };
    EXPECT_EQ(texto(2000, "N", "N", 1), QStringLiteral("   2    X-Burger "));
    EXPECT_EQ(texto(500, "N", "N", 1), QStringLiteral("   0,5    X-Burger "));
    EXPECT_EQ(texto(0, "N", "N", 1), QStringLiteral("       X-Burger "));
    EXPECT_EQ(texto(1000, "S", "N", 2), QStringLiteral("       X-Burger ")) << "a dish's component";
    // The lowercase "s" still counts as the dish itself, so the quantity appears. The check on
    // composto is case-sensitive.
    EXPECT_EQ(texto(1000, "s", "N", 1), QStringLiteral("   1    X-Burger ")) << "the dish itself";
    EXPECT_EQ(texto(1000, "S", "S", 2), QStringLiteral("   1    X-Burger ")) << "a combined line";
}

// One panel sits centred at half the width: 640 wide at x 320 on a 1280 screen, with no header.
// Every panel starts below the 31-pixel top and is 1024 − 31 = 993 high.
TEST(LayoutArea, PanelsAcrossTheScreen) {
    const auto um = LayoutPaineis(QSize(1280, 1024), 31, 1);
    ASSERT_EQ(um.size(), 1u);
    EXPECT_EQ(um[0].moldura, QRect(320, 31, 640, 993));
    EXPECT_FALSE(um[0].comCabecalho);

    const auto tres = LayoutPaineis(QSize(1280, 1024), 31, 3);
    ASSERT_EQ(tres.size(), 3u);
    // 1280 / 3 gives 426 per panel, so the panels start at x 0, 426 and 852.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tres[i].moldura, QRect(426 * i, 31, 426, 993));
    EXPECT_EQ(tres[0].larguraGrade, 476);

    EXPECT_EQ(LayoutPaineis(QSize(1280, 1024), 31, 4)[0].larguraGrade, 370);
    EXPECT_EQ(LayoutPaineis(QSize(1920, 1080), 31, 4)[0].larguraGrade, 530);
    // Asking for zero panels yields an empty layout and no division.
    EXPECT_TRUE(LayoutPaineis(QSize(1280, 1024), 31, 0).empty());
}

// The header started at 09:50 has run 600 s at kAgora. A 600 s limit keeps it blue, so only time
// beyond the limit turns it red. With a 599 s limit it is red when the third argument is true and
// blue when that argument is false.
TEST(CoresArea, HeadersTurnRedPastTheLimitAndItemsFollowTheirSituation) {
    LinhaArea cab;
    cab.TIPO = kTipoCabecalho;
    cab.DATA = kAgora.date();
    cab.TEMPO = QTime(9, 50);
    EXPECT_EQ(CoresDaLinha(cab, false, true, 600, kAgora).fundo, QStringLiteral("#000080")) << "600 s: still blue";
    EXPECT_EQ(CoresDaLinha(cab, true, true, 599, kAgora).fundo, QStringLiteral("#FF0000"));
    EXPECT_EQ(CoresDaLinha(cab, false, false, 599, kAgora).fundo, QStringLiteral("#000080"));

    LinhaArea it;
    it.TIPO = kTipoItem;
    // Situations A, F and C each have a plain and a highlighted colour pair. The mark depends only
    // on the situation: none for A, 3 for F, 1 for C.
    const struct {
        const char* sit;
        bool destacada;
        QString texto, fundo;
        std::optional<int> marca;
    } casos[] = {
        {"A", false, "#000000", "#D8E4F8", std::nullopt}, {"A", true, "#FFFFFF", "#0000FF", std::nullopt},
        {"F", false, "#008080", "#C0DCC0", 3},            {"F", true, "#FFFFFF", "#008000", 3},
        {"C", false, "#000000", "#C0C0C0", 1},            {"C", true, "#FFFFFF", "#808080", 1},
    };
    for (const auto& c : casos) {
        it.SITUACAO = QString::fromLatin1(c.sit);
        const CoresLinha cores = CoresDaLinha(it, c.destacada, true, 0, kAgora);
        EXPECT_EQ(cores.texto, c.texto) << c.sit << c.destacada;
        EXPECT_EQ(cores.fundo, c.fundo) << c.sit << c.destacada;
        EXPECT_EQ(MarcaDaLinha(it), c.marca) << c.sit;
    }
}

// Rows sort by production start first, so the 09:00 order leads even though it was written last.
// Within an order, the seq 0 lines come before seq 5. The two equal-key heads keep their written
// order.
TEST(OrdemArea, ByStartOrderAndSequenceKeepingTheWrittenOrderOfEqualKeys) {
    const auto l = [](int h, std::int64_t ctrl, int seq, int lancto, const char* texto, std::optional<int> ordem = {}) {
        LinhaArea x;
        x.HRPRODUCAOINI = QTime(h, 0);
        x.CONTROLE = ctrl;
        x.SEQ = seq;
        x.NUMLANCTO = lancto;
        x.LINHA = QString::fromLatin1(texto);
        x.ORDEM = ordem;
        return x;
    };
    std::vector<LinhaArea> v = {l(10, 2, 5, 1, "b-item", 1), l(10, 2, 0, 0, "b-head1", 1),
                                l(10, 2, 0, 0, "b-head2", 1), l(10, 2, 0, 3, "b-info", 1),
                                l(9, 7, 1, 1, "a-item", 2),   l(9, 7, 0, 0, "a-head", 2)};
    Ordenar(v, OrdemLista::PorControle);
    QStringList r;
    for (const auto& x : v) r << x.LINHA;
    EXPECT_EQ(r, (QStringList{"a-head", "a-item", "b-head1", "b-head2", "b-info", "b-item"}));

    // Two pre-sales sent in the same second: both carry sale 0, their controls part them.
    auto pv = [&](std::int64_t controleVenda, int seq, const char* texto) {
        // Both pre-sales share start, control 0 and their seq values. Only CONTROLEVENDA separates
        // them, so 40 sorts ahead of 41 although 41 was written first.
        LinhaArea x = l(11, 0, seq, seq, texto);
        x.CONTROLEVENDA = controleVenda;
        return x;
    };
    std::vector<LinhaArea> p = {pv(41, 0, "41-head"), pv(40, 0, "40-head"), pv(41, 7, "41-item"), pv(40, 6, "40-item")};
    Ordenar(p, OrdemLista::PorControle);
    r.clear();
    for (const auto& x : p) r << x.LINHA;
    EXPECT_EQ(r, (QStringList{"40-head", "40-item", "41-head", "41-item"}));
}

}  // namespace

// The till keeps its 800 pixels of the monitor whatever the program's scale: on
// 1280 × 1024 at 1.25 the strip starts at the program's pixel 640, the monitor's 800.
TEST(JanelaMontagem, StartsWhereTheTillsPixelsEndAtAnyScale) {
    // At the default scale the strip starts at pixel 800 and takes the remaining 1024 − 800 = 224.
    EXPECT_EQ(area::JanelaMontagem(QRect(0, 0, 1024, 768)), QRect(800, 0, 224, 768));
    EXPECT_EQ(area::JanelaMontagem(QRect(0, 0, 1024, 819), 1.25), QRect(640, 0, 384, 819));
    // 800 / 1.4 ≈ 571.4 gives a start of 571 and a width of 1371 − 571 = 800.
    EXPECT_EQ(area::JanelaMontagem(QRect(0, 0, 1371, 771), 1.4), QRect(571, 0, 800, 771));
}
