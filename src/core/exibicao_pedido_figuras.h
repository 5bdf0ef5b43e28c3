#pragma once
// The single-order view's own pictures, compiled into the program: the header
// pictures and the status marks of the item grid.

#include <QPixmap>

namespace trp {

// Registers the compiled pictures. The functions below run it by themselves the first
// time; calling it again does nothing.
void InicializarRecursosExibicao();

// The header picture of idxImage (imagem_cabecalho::Azul or Vermelha), 1024 x 92; a
// null picture for any other index (the header then shows its black background).
QPixmap FiguraCabecalho(int idxImage);

// The status icon list of the item grid (16 x 16): 1 the red mark of a cancelled row,
// 3 the green mark of a produced one; a null picture for any other index.
QPixmap IconeStatus(int indice);

}  // namespace trp
