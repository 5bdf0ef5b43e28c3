#pragma once
// Two screenshots compared as a person would: a pixel counts as different only when a
// colour channel moved by more than a threshold (anti-aliasing and rounding move a
// few levels), and the pictures differ when more than a share of the pixels did.

#include <QImage>
#include <QString>

namespace trp::test {

struct Diferenca {
    bool mesmoTamanho = true;
    qint64 pixelsDiferentes = 0;
    qint64 pixels = 0;
    double percentual = 0;  // of the pixels, 0 to 100
    // The expected picture faded to grey with the differing pixels in red.
    QImage mapa;
};

inline constexpr int kLimiarCanal = 48;
inline constexpr double kPercentualAceito = 0.5;

Diferenca CompararImagens(const QImage& obtida, const QImage& esperada, int limiarCanal = kLimiarCanal);

inline bool Aceita(const Diferenca& d) { return d.mesmoTamanho && d.percentual <= kPercentualAceito; }

// "1024x768" and the like, for messages.
QString TamanhoTexto(const QImage& img);

}  // namespace trp::test
