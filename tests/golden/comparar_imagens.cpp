/*
 * Compares two pictures pixel by pixel after converting both to 32-bit RGB. A pixel counts as
 * different when any of its red, green or blue channels differs by more than the threshold.
 * Pictures of unequal size are not scanned at all: they come back at once as 100 % different, with
 * no map. While scanning, it also paints a map the size of the expected picture.
 */
#include "comparar_imagens.h"

#include <QColor>
#include <cstdlib>

namespace trp::test {

Diferenca CompararImagens(const QImage& obtida, const QImage& esperada, int limiarCanal) {
    Diferenca d;
    // The size check must come first, because the scan below indexes both pictures with b's width
    // and height.
    if (obtida.size() != esperada.size()) {
        d.mesmoTamanho = false;
        d.percentual = 100;
        return d;
    }
    const QImage a = obtida.convertToFormat(QImage::Format_RGB32);
    const QImage b = esperada.convertToFormat(QImage::Format_RGB32);
    d.mapa = QImage(b.size(), QImage::Format_RGB32);
    d.pixels = qint64(b.width()) * b.height();
    for (int y = 0; y < b.height(); ++y) {
        const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        QRgb* lm = reinterpret_cast<QRgb*>(d.mapa.scanLine(y));
        for (int x = 0; x < b.width(); ++x) {
            const int dr = std::abs(qRed(la[x]) - qRed(lb[x]));
            const int dg = std::abs(qGreen(la[x]) - qGreen(lb[x]));
            const int db = std::abs(qBlue(la[x]) - qBlue(lb[x]));
            // The test is strictly greater, so a shift of exactly limiarCanal levels still counts
            // as matching.
            if (dr > limiarCanal || dg > limiarCanal || db > limiarCanal) {
                ++d.pixelsDiferentes;
                lm[x] = qRgb(255, 0, 0);
            } else {
                // Matching pixels take the expected pixel's grey squeezed into 160..255, so the
                // map stays pale and red stands out: black becomes 160, white 255.
                const int cinza = 160 + qGray(lb[x]) * 95 / 255;
                lm[x] = qRgb(cinza, cinza, cinza);
            }
        }
    }
    // A zero-sized picture gives 0 % instead of dividing by zero.
    d.percentual = d.pixels ? 100.0 * double(d.pixelsDiferentes) / double(d.pixels) : 0;
    return d;
}

QString TamanhoTexto(const QImage& img) { return QStringLiteral("%1x%2").arg(img.width()).arg(img.height()); }

}  // namespace trp::test
