#pragma once
// A panel with a solid (or vertically graded) background colour, an optional raised
// bevel and an optional centred caption: the frames the screens put over their
// background picture.

#include <QColor>
#include <QWidget>

namespace trp::ui {

class QuenzoPanelColor : public QWidget {
    Q_OBJECT
public:
    explicit QuenzoPanelColor(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& cor);
    // Invalid: a solid colour; otherwise a vertical gradient from color() to it.
    QColor colorTo() const { return colorTo_; }
    void setColorTo(const QColor& cor);
    bool bevel() const { return bevel_; }
    void setBevel(bool relevo);

    QString caption() const { return caption_; }
    void setCaption(const QString& texto);
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& cor);
    Qt::Alignment captionAlignment() const { return alignment_; }
    void setCaptionAlignment(Qt::Alignment alinhamento);

    // What every screen sets on its panels: black, no bevel, Tahoma 8.
    void aplicarPadraoDasTelas();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_;
    QColor colorTo_;
    bool bevel_ = true;
    QString caption_;
    QColor fontColor_ = Qt::black;
    Qt::Alignment alignment_ = Qt::AlignCenter;
};

}  // namespace trp::ui
