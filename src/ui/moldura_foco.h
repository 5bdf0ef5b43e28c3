#pragma once
// The mark of the button that has the keyboard's focus, seen from the pass: a thick
// frame inside the button's border, yellow on a dark face, black on a light one and
// white on a dark face with a bright shine, so it stands out from every face a button
// takes in every state.

#include <QColor>
#include <QRectF>
#include <initializer_list>

class QPainter;

namespace trp::ui {

// The frame's width in pixels: the band against the face, and the edge around it in the
// opposite tone (black beside yellow or white, yellow beside black), so the mark stands
// out from a dark dialog or a light screen around the button as well as from its face.
constexpr qreal kLarguraFoco = 4;
constexpr qreal kLarguraFocoBorda = 2;
// The colours the frame takes, the first preferred when several do equally well.
inline const QColor kCorFocoAmarela(0xFF, 0xD4, 0x00);
inline const QColor kCorFocoPreta(Qt::black);
inline const QColor kCorFocoBranca(Qt::white);

// Relative luminance and contrast ratio of two colours (the accessibility rule of the
// web: 1 for equal colours, 21 for black on white).
double luminancia(const QColor& cor);
double contraste(const QColor& a, const QColor& b);

// The frame's colour for a face painted in these colours (the ends of its gradients):
// the one whose weakest contrast with them is the strongest. Against a single colour
// black or yellow always reach 3.8:1.
QColor CorDoFoco(std::initializer_list<QColor> face);

// Draws the frame inside caixa (the button's outline) with corners of raio: the edge in
// the opposite tone, then the band in cor.
void DesenharMolduraFoco(QPainter& p, const QRectF& caixa, qreal raio, const QColor& cor);

}  // namespace trp::ui
