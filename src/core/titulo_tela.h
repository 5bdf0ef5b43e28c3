#pragma once
// The title strip across the top of a screen: the panel "pnlTitulo" as wide as the
// screen, with the title bar (barra_titulo.h) on it and, on the main views, the clock.

#include "services/tmd.h"

#include <QString>

class QLabel;
class QWidget;

namespace trp {

// The strip's height on every screen.
constexpr int AlturaPainelTitulo = 31;

// Builds the panel at the top of tela, which must have its final width already, and
// the bar on it (with the close button, without minimise).
QWidget* MontarPainelTitulo(TMD& md, QWidget* tela, const QString& Caption);

struct TituloComRelogio {
    QWidget* painel;
    QLabel* relogio;  // "lblHora": the local time until the view sets it
};

// The same with the views' clock just right of the bar's clock icon.
TituloComRelogio MontarTituloComRelogio(TMD& md, QWidget* tela, const QString& Caption);

}  // namespace trp
