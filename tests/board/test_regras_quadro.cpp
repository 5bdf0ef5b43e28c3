// The board's rules without a database: page counts, empty areas, the quantity shown,
// elapsed times, sale states, header pictures and grid colours.

#include "board/regras_quadro.h"

#include <gtest/gtest.h>

using namespace trp::quadro;

TEST(RegrasQuadro, PageCount) {
    struct {
        int pedidos, areas, paginas;
    } casos[] = {{0, 12, 1}, {5, 12, 1}, {12, 12, 1}, {13, 12, 2}, {20, 12, 2}, {24, 12, 2}, {25, 12, 3}, {17, 8, 3}};
    for (auto c : casos) EXPECT_EQ(PaginasPara(c.pedidos, c.areas), c.paginas) << c.pedidos << "/" << c.areas;
}

TEST(RegrasQuadro, EmptyAreasCountOnlyWhileTheLastIsEmpty) {
    EXPECT_EQ(AreasVazias({3, 1, 0, 0}), 2);
    EXPECT_EQ(AreasVazias({0, 0, 0, 0}), 4);
    EXPECT_EQ(AreasVazias({3, 0, 0, 1}), 0);
}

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
    EXPECT_EQ(TextoQtde(2.5, QLatin1Char(',')), QStringLiteral("2,5"));
    EXPECT_EQ(TextoQtde(3.0, QLatin1Char(',')), QStringLiteral("3"));
    EXPECT_EQ(TextoQtde(0.0, QLatin1Char(',')), QString());
    EXPECT_EQ(TextoQtde(std::nullopt, QLatin1Char(',')), QString());
}

TEST(RegrasQuadro, ElapsedTimeRestartsAfterADay) {
    const QDate d(2024, 5, 10);
    EXPECT_EQ(TempoDecorrido(QDateTime(d, QTime(10, 0)), QDateTime(d, QTime(9, 58, 30))), QStringLiteral("00:01:30"));
    EXPECT_EQ(TempoDecorrido(QDateTime(d, QTime(0, 10)), QDateTime(d.addDays(-1), QTime(23, 50))),
              QStringLiteral("00:20:00"));
    EXPECT_EQ(TempoDecorrido(QDateTime(d, QTime(10, 1)), QDateTime(d.addDays(-1), QTime(10, 0))),
              QStringLiteral("00:01:00"));
}

TEST(RegrasQuadro, SaleStillReceivingItemsAndHeaderPicture) {
    EXPECT_TRUE(VendaAberta(1, QStringLiteral("A")));
    EXPECT_FALSE(VendaAberta(1, std::nullopt));
    EXPECT_TRUE(VendaAberta(2, QStringLiteral("T")));
    EXPECT_FALSE(VendaAberta(4, QStringLiteral("A")));
    EXPECT_TRUE(VendaAberta(3, std::nullopt));
    EXPECT_FALSE(VendaAberta(3, QStringLiteral("F")));
    EXPECT_FALSE(VendaAberta(5, QStringLiteral("A")));

    EXPECT_EQ(ImagemCabecalho(false, true, 600, 600), imagem::Azul);
    EXPECT_EQ(ImagemCabecalho(false, true, 601, 600), imagem::Vermelha);
    EXPECT_EQ(ImagemCabecalho(true, true, 601, 600), imagem::Vermelha);
    EXPECT_EQ(ImagemCabecalho(true, true, 10, 600), imagem::Cinza);
    EXPECT_EQ(ImagemCabecalho(false, false, 9999, 600), imagem::Azul);
}

TEST(RegrasQuadro, CellColoursBySituation) {
    EXPECT_EQ(CoresDaCelula(QStringLiteral("F"), false, 0).fundo, QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(CoresDaCelula(QStringLiteral("F"), true, 0).fundo, QColor(0x00, 0x80, 0x00));
    EXPECT_TRUE(CoresDaCelula(QStringLiteral("C"), false, 0).riscado);
    EXPECT_EQ(CoresDaCelula(QStringLiteral("C"), true, 0).fundo, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(CoresDaCelula(QStringLiteral("A"), false, 0).fundo, QColor(Qt::white));
    EXPECT_EQ(CoresDaCelula(QStringLiteral("A"), false, 1).fundo, QColor(0xFF, 0xFF, 0xD5));
    EXPECT_EQ(CoresDaCelula(QStringLiteral("E"), true, 1).fundo, QColor(0x00, 0x00, 0xFF));
}
