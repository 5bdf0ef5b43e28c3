#include "consolidated/consolidado_marca.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace trp {

QPixmap FiguraMarcaOrdem() {
    QPixmap figura(31, 19);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);

    // A downward arrowhead, gold on the dark strip, with a thin dark outline.
    QPainterPath seta;
    seta.moveTo(6.5, 4.5);
    seta.lineTo(24.5, 4.5);
    seta.lineTo(15.5, 15.5);
    seta.closeSubpath();
    QLinearGradient face(0, 4, 0, 16);
    face.setColorAt(0.0, QColor(0xFF, 0xE0, 0x6A));
    face.setColorAt(1.0, QColor(0xE0, 0x9A, 0x10));
    p.fillPath(seta, face);
    p.setPen(QPen(QColor(0x6B, 0x45, 0x00), 1.0));
    p.drawPath(seta);
    return figura;
}

}  // namespace trp
