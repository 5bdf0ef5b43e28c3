#pragma once
// A transparent label whose text carries a one-colour shadow.

#include <QColor>
#include <QLabel>
#include <QPoint>

namespace trp::ui {

class ShadowLabel : public QLabel {
    Q_OBJECT
public:
    explicit ShadowLabel(QWidget* parent = nullptr);

    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& cor);
    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor& cor);
    // Where the shadow falls from the text; (-1, -1) is one pixel towards the top left.
    QPoint shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const QPoint& deslocamento);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor textColor_ = Qt::black;
    QColor shadowColor_ = Qt::white;
    QPoint shadowOffset_{-1, -1};
};

}  // namespace trp::ui
