/*
 * Paints a borderless bar button itself, on top of QAbstractButton's click and toggle handling.
 * The setters store a look value and repaint, and the enter and leave events keep hot_ for the
 * hover look. paintEvent draws the face, then the bevel, then the picture and text, faded on a
 * disabled button when greying is on.
 */
#include "ui/flat_button.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>

namespace trp::ui {

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);  // bar buttons never take the focus from the screen's grid
    setAttribute(Qt::WA_Hover);
}

void FlatButton::setFaceColor(const QColor& cor) { faceColor_ = cor; update(); }
void FlatButton::setFontColor(const QColor& cor) { fontColor_ = cor; update(); }
void FlatButton::setPicture(const QPixmap& figura) { picture_ = figura; update(); }
void FlatButton::setLightFrame(bool moldura) { lightFrame_ = moldura; update(); }
void FlatButton::setGreyWhenDisabled(bool acinzentar) { greyWhenDisabled_ = acinzentar; update(); }

QSize FlatButton::sizeHint() const {
    const QSize texto = QFontMetrics(font()).size(Qt::TextShowMnemonic, text());
    const QSize fig = picture_.isNull() ? QSize() : picture_.deviceIndependentSize().toSize();
    // The height is the tallest of the text, the picture and 16 pixels, plus 8. For example,
    // 13-pixel text with no picture gives 24.
    return QSize(texto.width() + fig.width() + 16, std::max({texto.height(), fig.height(), 16}) + 8);
}

void FlatButton::enterEvent(QEnterEvent* e) {
    hot_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void FlatButton::leaveEvent(QEvent* e) {
    hot_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool cinza = !isEnabled() && greyWhenDisabled_;
    const bool baixo = isDown() || (isCheckable() && isChecked());
    // The half-pixel inset puts the antialiased one-pixel lines on pixel centres, so they stay
    // sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    if (faceColor_.isValid()) {
        // Pressing darkens the face, and hovering lightens it only while the button is enabled.
        QColor face = baixo ? faceColor_.darker(115) : (hot_ && isEnabled() ? faceColor_.lighter(110) : faceColor_);
        p.fillRect(r, face);
    } else if (baixo) {
        p.fillRect(r, QColor(0, 0, 0, 40));
    } else if (hot_ && isEnabled()) {
        p.fillRect(r, QColor(255, 255, 255, 70));
    }
    // When the button is pressed or under the pointer, the bevel is drawn even with lightFrame
    // off, and its colours become more opaque.
    if (lightFrame_ || baixo || hot_) {
        // Raised: light above and left, shade below and right; sunken the other way round.
        const QColor luz(255, 255, 255, hot_ || baixo ? 230 : 170);
        const QColor sombra(0, 0, 0, hot_ || baixo ? 120 : 70);
        p.setPen(QPen(baixo ? sombra : luz, 1));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QPen(baixo ? luz : sombra, 1));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }

    QRect area = rect().adjusted(2, 1, -2, -1);
    // While pressed, the picture and text shift one pixel down and right.
    if (baixo) area.translate(1, 1);
    if (cinza) p.setOpacity(0.45);
    if (!picture_.isNull()) {
        const QSize tam = picture_.deviceIndependentSize().toSize();
        // A picture on its own is centred. With text, it sits at the left, vertically centred, and
        // the text area starts 4 pixels past it.
        const QPoint origem = text().isEmpty() ? area.center() - QPoint(tam.width() / 2, tam.height() / 2) + QPoint(1, 1)
                                               : QPoint(area.left() + 2, area.top() + (area.height() - tam.height()) / 2);
        p.drawPixmap(QRect(origem, tam), picture_);
        if (!text().isEmpty()) area.setLeft(area.left() + tam.width() + 4);
    }
    if (!text().isEmpty()) {
        p.setPen(fontColor_);
        p.setFont(font());
        p.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
}

}  // namespace trp::ui
