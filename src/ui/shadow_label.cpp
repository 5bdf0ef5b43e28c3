/*
 * Paints a label's text twice: first the shadow, displaced by shadowOffset_, then the text over
 * it, each in its own colour. The size hint grows by the offset so both copies fit, and changing
 * the offset updates the geometry.
 */
#include "ui/shadow_label.h"

#include <QPainter>

namespace trp::ui {

ShadowLabel::ShadowLabel(QWidget* parent) : QLabel(parent) {}

void ShadowLabel::setTextColor(const QColor& cor) { textColor_ = cor; update(); }
void ShadowLabel::setShadowColor(const QColor& cor) { shadowColor_ = cor; update(); }
void ShadowLabel::setShadowOffset(const QPoint& deslocamento) {
    shadowOffset_ = deslocamento;
    updateGeometry();
    update();
}

QSize ShadowLabel::sizeHint() const {
    // With an offset of (-1, -1), a 50x14 hint becomes 51x15.
    return QLabel::sizeHint() + QSize(std::abs(shadowOffset_.x()), std::abs(shadowOffset_.y()));
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    // The text sits away from the shadow's side, so neither is cut at the edge.
    const QPoint texto(std::max(0, -shadowOffset_.x()), std::max(0, -shadowOffset_.y()));
    // Both copies share a rect shrunk by the offset's size. For (-1, -1) the text starts at (1, 1)
    // and the shadow at (0, 0).
    const QRect base = rect().adjusted(0, 0, -std::abs(shadowOffset_.x()), -std::abs(shadowOffset_.y()));
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    p.setPen(shadowColor_);
    p.drawText(base.translated(texto + shadowOffset_), flags, text());
    p.setPen(textColor_);
    p.drawText(base.translated(texto), flags, text());
}

}  // namespace trp::ui
