#pragma once
// The area view's pictures, drawn when first asked for: the marks of the panels' first
// column and the pictures of the order menu's buttons.

#include <QPixmap>

namespace trp::area {

// Indexes of the mark list: 1 the red cross (a cancelled line), 3 the green check mark
// (a produced line).
namespace figura_marca {
constexpr int CruzVermelha = 1;
constexpr int VistoVerde = 3;
}  // namespace figura_marca

// The mark of that index, lado × lado pixels (16 in the grids); a null picture for any
// other index.
QPixmap FiguraMarcaArea(int indice, int lado = 16);

}  // namespace trp::area
