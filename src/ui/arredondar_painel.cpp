/*
 * Masks the panel to the polygon of a rounded rectangle over its rect, with a radius of half
 * TamanhoCanto, then repaints it.
 */
#include "ui/arredondar_painel.h"

#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace trp::ui {

void ArredondarPainel(QWidget* Painel, int TamanhoCanto) {
    if (!Painel) return;
    QPainterPath forma;
    const qreal raio = TamanhoCanto / 2.0;
    forma.addRoundedRect(QRectF(Painel->rect()), raio, raio);
    Painel->setMask(QRegion(forma.toFillPolygon().toPolygon()));
    Painel->update();
}

}  // namespace trp::ui
