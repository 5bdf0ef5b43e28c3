#pragma once
// A flat button for bars: a face colour or none, a light frame, an optional picture,
// and an optional toggle (down) state.

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace trp::ui {

class FlatButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);

    // Invalid: transparent, the bar shows through.
    QColor faceColor() const { return faceColor_; }
    void setFaceColor(const QColor& cor);
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& cor);
    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& figura);
    // A light frame around the face (always shown; stronger under the pointer).
    bool lightFrame() const { return lightFrame_; }
    void setLightFrame(bool moldura);
    // When false, a disabled button is drawn as an enabled one.
    bool greyWhenDisabled() const { return greyWhenDisabled_; }
    void setGreyWhenDisabled(bool acinzentar);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QColor faceColor_;
    QColor fontColor_ = Qt::black;
    QPixmap picture_;
    bool lightFrame_ = true;
    bool greyWhenDisabled_ = true;
    bool hot_ = false;
};

}  // namespace trp::ui
