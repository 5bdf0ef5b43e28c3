#pragma once
// A small clickable picture (a sort-order arrow, for instance).

#include <QAbstractButton>
#include <QPixmap>

namespace trp::ui {

class QuenzoOfficeImage : public QAbstractButton {
    Q_OBJECT
public:
    explicit QuenzoOfficeImage(QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& figura);
    // Stretched over the control, or centred at its own size.
    bool stretch() const { return stretch_; }
    void setStretch(bool esticar);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QPixmap picture_;
    bool stretch_ = false;
    bool hot_ = false;
};

}  // namespace trp::ui
