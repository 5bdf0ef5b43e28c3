#pragma once
// Builders of the pieces every form repeats: the black panel the screens frame their
// parts with, the white bold caption over it, the blue button of the button bars and
// the arrow buttons. Each sets what the screens rely on (object name, font, colour,
// focus), so that a form only says what differs: the text and the place.
// A piece's name may be empty: a control that no code looks up by name has none.

#include "ui/fontes.h"
#include "ui/quenzo_botoes.h"

#include <QAnyStringView>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace trp::ui {

class QuenzoPanelColor;

// The black frame without bevel (QuenzoPanelColor::aplicarPadraoDasTelas); placed at
// geometria when one is given, otherwise left for the form's layout code.
QuenzoPanelColor* Quadro(QWidget* pai, QAnyStringView nome, const QRect& geometria = QRect());

// A caption in white bold, sized to its text. Plain text always: some captions show
// texts read from the database, which are never markup. pixels: the character height.
QLabel* Legenda(QWidget* pai, QAnyStringView nome, const QString& texto, int pixels = 16);

// The box of a value the cook reads from the pass (an order number, a time, an
// address): white bold plain text on fundo. Values come from the database: a text
// such as "<b>" is shown as it is written.
QLabel* CaixaValor(QWidget* pai, QAnyStringView nome, const QColor& fundo, Qt::Alignment alinhamento);
// Where a value box stands for the font button's size: the design's box is 19 pixels
// high at 12 points (16-pixel text) and begins at topoLinha; a larger text gets a box
// as much taller, centred on the same row.
QRect GeometriaCaixaValor(int x, int topoLinha, int largura, int pontos);
// The design top of the row a value box stands on, whatever its size.
int TopoDaLinhaDaCaixa(const QRect& caixa);

// The blue button of a button bar: white legend in fonte. The touch views' buttons
// never take the focus (a touch leaves it in the grid); the dialogs' take it, so that
// Tab and Enter reach them: foco says which. geometria: as for Quadro.
QuenzoBtnbar* BotaoBarra(QWidget* pai, QAnyStringView nome, const QString& legenda, const QRect& geometria,
                         const QFont& fonte = fontePontos(12, true), Qt::FocusPolicy foco = Qt::NoFocus);

// An arrow button (up, down, left, right) that scrolls a list or moves between orders.
// foco and geometria: as for BotaoBarra.
QuenzoBtnNavigation* Seta(QWidget* pai, QAnyStringView nome, QuenzoBtnNavigation::KeyType tipo,
                          const QRect& geometria = QRect(), Qt::FocusPolicy foco = Qt::NoFocus);

}  // namespace trp::ui
