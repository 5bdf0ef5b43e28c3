/*
 * Paints a panel filled with one colour or with a top-to-bottom gradient, optionally edged by a
 * bevel, with an optional word-wrapped caption. Each setter stores its value and repaints.
 * paintEvent draws the fill, then the bevel, then the caption, so the caption stays on top.
 * aplicarPadraoDasTelas applies the screens' common look through the same setters.
 */
#include "ui/quenzo_panel_color.h"

#include "ui/fontes.h"

#include <QLinearGradient>
#include <QPainter>

namespace trp::ui {

// Starts from the palette's window colour, so until setColor is called the panel looks like a
// plain widget.
QuenzoPanelColor::QuenzoPanelColor(QWidget* parent) : QWidget(parent), color_(palette().color(QPalette::Window)) {}

void QuenzoPanelColor::setColor(const QColor& cor) {
    color_ = cor;
    update();
}

void QuenzoPanelColor::setColorTo(const QColor& cor) {
    colorTo_ = cor;
    update();
}

void QuenzoPanelColor::setBevel(bool relevo) {
    bevel_ = relevo;
    update();
}

void QuenzoPanelColor::setCaption(const QString& texto) {
    caption_ = texto;
    update();
}

void QuenzoPanelColor::setFontColor(const QColor& cor) {
    fontColor_ = cor;
    update();
}

void QuenzoPanelColor::setCaptionAlignment(Qt::Alignment alinhamento) {
    alignment_ = alinhamento;
    update();
}

void QuenzoPanelColor::aplicarPadraoDasTelas() {
    setColor(Qt::black);
    // An invalid QColor turns the gradient off and leaves a solid fill.
    setColorTo(QColor());
    setBevel(false);
    setFont(fontePontos(8));
}

void QuenzoPanelColor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (colorTo_.isValid()) {
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, color_);
        g.setColorAt(1, colorTo_);
        p.fillRect(rect(), g);
    } else {
        p.fillRect(rect(), color_);
    }
    if (bevel_) {
        const QRect r = rect().adjusted(0, 0, -1, -1);
        // The bevel's shades come from color_ alone, even over a gradient. The top and left edges
        // are lighter and the bottom and right edges darker, which gives a raised look.
        p.setPen(color_.lighter(160));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(color_.darker(170));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    if (!caption_.isEmpty()) {
        p.setPen(fontColor_);
        p.setFont(font());
        // The caption is inset two pixels from each edge and always wraps, whatever alignment is
        // set.
        p.drawText(rect().adjusted(2, 2, -2, -2), int(alignment_) | Qt::TextWordWrap, caption_);
    }
}

}  // namespace trp::ui
