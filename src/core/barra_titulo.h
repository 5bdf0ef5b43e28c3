#pragma once
// The strip at the top of every screen (icon, caption, font button, program name,
// "Senhas", "Consolidado", clock icon, date, close button), the footer picture, and
// the handlers of the bar's buttons.

#include "services/tmd.h"

#include <QString>

class QLabel;

class QAbstractButton;
class QWidget;

namespace trp {

// Builds the bar on the screen's title panel (about 30 pixels high), which must have
// its final width already. Every screen passes ComFechar true and ComMinimizar false.
// Named controls on the panel: "btnFontePedido", "btnSenhas", "imgRelogioTitulo",
// "lblDataTitulo", "lblSemConexao" (MarcaConexao), and also "imgBarraTitulo", "imgIconeTitulo", "lblCaptionTitulo",
// "lblNomeSistema", "btnFecharTitulo", "btnMinimizarTitulo", "btnConsolidado".
void MontarBarraTitulo(TMD& md, QWidget* Painel, bool ComFechar, bool ComMinimizar, const QString& Caption);

// Fills a footer panel with the bar picture and, when asked, a silver divider at 650, 2.
void MontarRodape(QWidget* Painel, bool ComDivisor);

// The views' clock "hh:nn" just right of the bar's clock icon, showing the local time
// until the view sets it.
QLabel* MontarRelogioTitulo(QWidget* Painel);

// The font button's tag: the screen kind whose grids it sizes, from the first letter
// of the station's display mode (P 1, T 2, A 3, M 4, C 5, any other 1).
int TagFonteTRP(const QString& sTRP_TIPO);

// Click of the font button: switches the font size its tag names, resizes the open
// screen's grids and saves the size in the station's local file.
void AlterarFonteTRP(TMD& md, QAbstractButton* Sender);
// Clicks of "Senhas" and "Consolidado": open the registered screens (telas_da_barra.h)
// and return when they close; nothing happens while none is registered.
void ExibirSenhas(TMD& md, QWidget* Sender);
void ExibirConsolidado(TMD& md, QWidget* Sender);
// Click of the close button: closes the form the button is on.
void CloseForm(QWidget* Sender);

}  // namespace trp
