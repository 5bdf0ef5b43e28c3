// The comparison the golden pictures are held by: small colour shifts pass, a changed
// region fails, a picture of another size fails.

#include "comparar_imagens.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace trp::test;

TEST(CompararImagens, CountsOnlyPixelsThatMovedPastTheThreshold) {
    QImage base(100, 100, QImage::Format_RGB32);
    base.fill(QColor(100, 100, 100));

    QImage leve = base;
    leve.fill(QColor(100 + kLimiarCanal, 100, 100 - kLimiarCanal));  // anti-aliasing's shift
    EXPECT_EQ(CompararImagens(leve, base).pixelsDiferentes, 0);

    QImage mancha = base;
    QPainter(&mancha).fillRect(QRect(0, 0, 10, 10), QColor(100, 100 + kLimiarCanal + 1, 100));
    const Diferenca d = CompararImagens(mancha, base);
    EXPECT_EQ(d.pixelsDiferentes, 100);
    EXPECT_DOUBLE_EQ(d.percentual, 1.0);
    EXPECT_FALSE(Aceita(d));
    EXPECT_EQ(d.mapa.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_NE(d.mapa.pixel(50, 50), qRgb(255, 0, 0));

    QImage ponto = base;  // one changed digit's worth of pixels passes
    QPainter(&ponto).fillRect(QRect(0, 0, 7, 7), Qt::white);
    EXPECT_TRUE(Aceita(CompararImagens(ponto, base)));

    const Diferenca outra = CompararImagens(base.scaled(100, 90), base);
    EXPECT_FALSE(outra.mesmoTamanho);
    EXPECT_FALSE(Aceita(outra));
}
