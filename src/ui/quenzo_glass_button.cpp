/*
 * Paints a glass-style button entirely by hand, in this order. First a rounded face in the back
 * colour, then a radial glow from the bottom centre while hovered or down, and a shine gradient
 * over the upper half. Two one-pixel borders and the focus frame follow, then the picture and
 * caption. hot_ follows the pointer through enter and leave events. setPicture also updates the
 * geometry, because the picture enters the size hint.
 */
#include "ui/quenzo_glass_button.h"

#include "ui/moldura_foco.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace trp::ui {

QuenzoGlassButton::QuenzoGlassButton(QWidget* parent) : QAbstractButton(parent) { setAttribute(Qt::WA_Hover); }

void QuenzoGlassButton::setBackColor(const QColor& cor) { backColor_ = cor; update(); }
void QuenzoGlassButton::setForeColor(const QColor& cor) { foreColor_ = cor; update(); }
void QuenzoGlassButton::setGlowColor(const QColor& cor) { glowColor_ = cor; update(); }
void QuenzoGlassButton::setShineColor(const QColor& cor) { shineColor_ = cor; update(); }
void QuenzoGlassButton::setOuterBorderColor(const QColor& cor) { outerBorderColor_ = cor; update(); }
void QuenzoGlassButton::setInnerBorderColor(const QColor& cor) { innerBorderColor_ = cor; update(); }
void QuenzoGlassButton::setCornerRadius(int raio) { cornerRadius_ = raio; update(); }
void QuenzoGlassButton::setPicture(const QPixmap& figura) {
    picture_ = figura;
    updateGeometry();
    update();
}

QSize QuenzoGlassButton::sizeHint() const {
    const QSize texto = QFontMetrics(font()).size(Qt::TextShowMnemonic, text());
    const QSize fig = picture_.isNull() ? QSize() : picture_.deviceIndependentSize().toSize();
    // Picture and caption side by side, plus 24 pixels of width and 14 of height. For example, a
    // 60 × 15 caption with a 16 × 16 picture asks for 100 × 30.
    return QSize(texto.width() + fig.width() + 24, std::max(texto.height(), fig.height()) + 14);
}

void QuenzoGlassButton::enterEvent(QEnterEvent* e) {
    hot_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void QuenzoGlassButton::leaveEvent(QEvent* e) {
    hot_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void QuenzoGlassButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A disabled button is painted at half opacity throughout, picture and caption included.
    if (!isEnabled()) p.setOpacity(0.5);
    // A checked checkable button is drawn like a held-down one, darker face and weaker shine.
    const bool baixo = isDown() || (isCheckable() && isChecked());
    // Half-pixel insets put the one-pixel outer border on whole pixel rows under antialiasing; the
    // face and inner border sit one pixel further in.
    const QRectF externo = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF interno = externo.adjusted(1, 1, -1, -1);
    QPainterPath forma;
    forma.addRoundedRect(interno, cornerRadius_, cornerRadius_);

    // The glass: the colour, a glow from below under the pointer, a shine on the upper half.
    p.fillPath(forma, baixo ? backColor_.darker(130) : backColor_);
    p.save();
    p.setClipPath(forma);
    // The glow shows while down even with the pointer away, but never on a hovered disabled
    // button.
    if ((hot_ && isEnabled()) || baixo) {
        // Centred on the bottom edge with a radius of 60% of the width, fading from the glow
        // colour to transparent, clipped to the face.
        QRadialGradient luz(interno.center().x(), interno.bottom(), interno.width() * 0.6);
        QColor c = glowColor_;
        c.setAlpha(baixo ? 110 : 150);
        luz.setColorAt(0, c);
        c.setAlpha(0);
        luz.setColorAt(1, c);
        p.fillRect(interno, luz);
    }
    // The shine is its own rounded rectangle of half the height, so its lower corners are rounded
    // too.
    const QRectF brilhoArea(interno.left(), interno.top(), interno.width(), interno.height() / 2);
    QLinearGradient brilho(brilhoArea.topLeft(), brilhoArea.bottomLeft());
    QColor s = shineColor_;
    s.setAlpha(baixo ? 60 : 140);
    brilho.setColorAt(0, s);
    s.setAlpha(baixo ? 20 : 40);
    brilho.setColorAt(1, s);
    QPainterPath brilhoForma;
    brilhoForma.addRoundedRect(brilhoArea, cornerRadius_, cornerRadius_);
    p.fillPath(brilhoForma, brilho);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(innerBorderColor_, 1));
    p.drawRoundedRect(interno, cornerRadius_, cornerRadius_);
    p.setPen(QPen(outerBorderColor_, 1));
    p.drawRoundedRect(externo, cornerRadius_ + 1, cornerRadius_ + 1);
    // A button whose policy is NoFocus never shows the frame, even while it holds the focus.
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        // The face runs from its colour under the shine at the top to its own colour.
        const QColor face = baixo ? backColor_.darker(130) : backColor_;
        // Reproduces the shine's top alpha (140 or 60 of 255) to estimate the face's top colour,
        // so the frame is chosen against both ends. For example, a black face with white shine at
        // rest gives a top of about 0.55 grey.
        const double luz = (baixo ? 60 : 140) / 255.0;
        const auto mistura = [&](double a, double b) { return a + (b - a) * luz; };
        const QColor topo = QColor::fromRgbF(mistura(face.redF(), shineColor_.redF()),
                                             mistura(face.greenF(), shineColor_.greenF()),
                                             mistura(face.blueF(), shineColor_.blueF()));
        DesenharMolduraFoco(p, externo, cornerRadius_ + 1, CorDoFoco({face, topo}));
    }

    QRect area = rect().adjusted(6, 3, -6, -3);
    // Pressed content shifts one pixel right and down.
    if (baixo) area.translate(1, 1);
    if (!picture_.isNull()) {
        const QSize tam = picture_.deviceIndependentSize().toSize();
        // Without a caption the picture is centred. With one, it sits at the left and is
        // vertically centred, and the caption is centred in what remains after a 4-pixel gap.
        const QPoint origem = text().isEmpty() ? area.center() - QPoint(tam.width() / 2, tam.height() / 2)
                                               : QPoint(area.left(), area.top() + (area.height() - tam.height()) / 2);
        p.drawPixmap(QRect(origem, tam), picture_);
        if (!text().isEmpty()) area.setLeft(area.left() + tam.width() + 4);
    }
    p.setPen(foreColor_);
    p.setFont(font());
    p.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, text());
}

}  // namespace trp::ui
