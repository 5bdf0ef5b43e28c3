/*
 * Declares the glass button: a QAbstractButton with its colours, corner radius and picture as
 * plain properties. Each setter stores the value and repaints, and its hot state follows the
 * pointer.
 */
#pragma once
// A button with a glossy "glass" face; the screens give it its caption and colours.

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace trp::ui {

class QuenzoGlassButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit QuenzoGlassButton(QWidget* parent = nullptr);

    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& cor);
    QColor foreColor() const { return foreColor_; }  // caption
    void setForeColor(const QColor& cor);
    QColor glowColor() const { return glowColor_; }  // light under the pointer
    void setGlowColor(const QColor& cor);
    QColor shineColor() const { return shineColor_; }
    void setShineColor(const QColor& cor);
    QColor outerBorderColor() const { return outerBorderColor_; }
    void setOuterBorderColor(const QColor& cor);
    QColor innerBorderColor() const { return innerBorderColor_; }
    void setInnerBorderColor(const QColor& cor);
    int cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(int raio);
    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& figura);

    bool isHot() const { return hot_; }
    // Caption and picture side by side, with fixed padding.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QColor backColor_ = Qt::black;
    QColor foreColor_ = Qt::white;
    QColor glowColor_ = QColor(0x8D, 0xBD, 0xFF);
    QColor shineColor_ = Qt::white;
    QColor outerBorderColor_ = Qt::white;
    QColor innerBorderColor_ = Qt::black;
    // Radius of the inner border; the outer border is drawn with one pixel more.
    int cornerRadius_ = 6;
    QPixmap picture_;
    // True while the pointer is over the button; set by enterEvent and leaveEvent, read by
    // paintEvent and isHot.
    bool hot_ = false;
};

}  // namespace trp::ui
