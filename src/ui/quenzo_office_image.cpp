/*
 * Draws one picture as a clickable button. The setters store the picture or stretch flag and
 * repaint. The enter and leave events keep a hot flag for the hover halo. paintEvent then combines
 * the hot, enabled, stretch and pressed states in a single pass. sizeHint follows the picture, so
 * a new picture also calls updateGeometry to let layouts resize the control.
 */
#include "ui/quenzo_office_image.h"

#include <QEnterEvent>
#include <QPainter>

namespace trp::ui {

QuenzoOfficeImage::QuenzoOfficeImage(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void QuenzoOfficeImage::setPicture(const QPixmap& figura) {
    picture_ = figura;
    updateGeometry();
    update();
}

void QuenzoOfficeImage::setStretch(bool esticar) {
    stretch_ = esticar;
    update();
}

QSize QuenzoOfficeImage::sizeHint() const {
    // Uses the device-independent size, so a 200x100 pixmap with a device pixel ratio of 2 hints
    // 100x50.
    return picture_.isNull() ? QSize(16, 16) : picture_.deviceIndependentSize().toSize();
}

void QuenzoOfficeImage::enterEvent(QEnterEvent* e) {
    hot_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void QuenzoOfficeImage::leaveEvent(QEvent* e) {
    hot_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void QuenzoOfficeImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (hot_ && isEnabled()) {  // a faint halo shows the picture can be touched
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 45));
        // The half-pixel inset keeps the antialiased edge of the halo inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    if (picture_.isNull()) return;
    if (!isEnabled()) p.setOpacity(0.4);
    QRect alvo = rect();
    if (!stretch_) {
        const QSize tam = picture_.deviceIndependentSize().toSize();
        // When centred at its own size, a 16x16 picture in a 40x30 control lands at (12, 7).
        alvo = QRect(QPoint((width() - tam.width()) / 2, (height() - tam.height()) / 2), tam);
    }
    // While the button is held, the picture moves one pixel down and right to show the press.
    if (isDown()) alvo.translate(1, 1);
    p.drawPixmap(alvo, picture_);
}

}  // namespace trp::ui
