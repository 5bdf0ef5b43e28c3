#pragma once
// The sort mark of the consolidated view's caption strip: a 31 × 19 picture drawn by
// the program, so the view needs no file of its own.

#include <QPixmap>

namespace trp {

QPixmap FiguraMarcaOrdem();

}  // namespace trp
