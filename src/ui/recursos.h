#pragma once
// The pictures compiled into the program: the keyboard keys' and arrows' PNGs, the
// title bar's pictures and the information icon.

#include <QPixmap>
#include <QString>

namespace trp::ui {

// Registers the compiled pictures. Runs by itself the first time a picture is asked
// for; calling it again does nothing.
void inicializarRecursos();

// A picture by its resource name ("ENTER", "SETAD", "BTNUP", "BARRA", ...); a null
// picture when there is none of that name.
QPixmap figura(const QString& nome);

}  // namespace trp::ui
