#pragma once
// How many characters a grid drew in one of its cells, read from its picture: the runs of
// columns that hold ink, apart from the cell's background. A number cut at the cell's
// edge shows fewer runs than it has characters. Meant for texts whose characters stand
// apart (digits and a point).

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>

namespace trp::test {

inline int CaracteresNaCelula(const QImage& imagem, const QRect& celula) {
    const QColor fundo = imagem.pixelColor(celula.left() + 1, celula.top() + 1);
    const auto diferenca = [&](int x, int y) {
        const QColor c = imagem.pixelColor(x, y);
        return std::abs(c.red() - fundo.red()) + std::abs(c.green() - fundo.green()) + std::abs(c.blue() - fundo.blue());
    };
    // Ink is what stands near the text's own colour: the softened pixels between two
    // close characters do not join them.
    int maior = 0;
    for (int y = celula.top() + 2; y < celula.bottom() - 1; ++y)
        for (int x = celula.left(); x < celula.right() - 1; ++x) maior = std::max(maior, diferenca(x, y));
    const auto tinta = [&](int x) {
        for (int y = celula.top() + 2; y < celula.bottom() - 1; ++y)
            if (diferenca(x, y) * 10 > maior * 7) return true;
        return false;
    };
    int caracteres = 0;
    bool antes = false;
    for (int x = celula.left(); x < celula.right() - 1; ++x) {
        const bool agora = tinta(x);
        if (agora && !antes) ++caracteres;
        antes = agora;
    }
    return caracteres;
}

}  // namespace trp::test
