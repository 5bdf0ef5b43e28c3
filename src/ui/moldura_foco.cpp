/*
 * Computes relative luminance and contrast ratio, picks the focus frame's colour with the
 * strongest worst-case contrast against a button's face, and paints the two-ring frame in the
 * colour CorDoFoco chose.
 */
#include "ui/moldura_foco.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace trp::ui {

double luminancia(const QColor& cor) {
    // Linearises one sRGB channel given in 0..1: small values scale linearly, larger ones follow
    // the 2.4 power curve.
    const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}

double contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    // The 0.05 keeps the ratio finite for black: black against white gives (1 + 0.05) / (0 + 0.05)
    // = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor CorDoFoco(std::initializer_list<QColor> face) {
    const auto piorContraste = [&](const QColor& moldura) {
        double pior = std::numeric_limits<double>::max();
        for (const QColor& c : face)
            if (c.isValid()) pior = std::min(pior, contraste(moldura, c));
        return pior;
    };
    QColor melhor = kCorFocoAmarela;
    // Only a strictly better worst contrast replaces the choice, so yellow wins ties, then black
    // before white.
    for (const QColor& c : {kCorFocoPreta, kCorFocoBranca})
        if (piorContraste(c) > piorContraste(melhor)) melhor = c;
    return melhor;
}

void DesenharMolduraFoco(QPainter& p, const QRectF& caixa, qreal raio, const QColor& cor) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);  // solid pixels, no blend with the face
    p.setBrush(Qt::NoBrush);
    const auto anel = [&](const QColor& c, qreal de, qreal largura) {
        p.setPen(QPen(c, largura, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // A pen is centred on its path, so the path is inset by half the width to start the ring
        // at de: the edge covers pixels 0..2 inside caixa and the band 2..6.
        const qreal meio = de + largura / 2;
        p.drawRoundedRect(caixa.adjusted(meio, meio, -meio, -meio), raio, raio);
    };
    anel(cor == kCorFocoPreta ? kCorFocoAmarela : kCorFocoPreta, 0, kLarguraFocoBorda);
    anel(cor, kLarguraFocoBorda, kLarguraFoco);
    p.restore();
}

}  // namespace trp::ui
