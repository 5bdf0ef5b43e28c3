#pragma once
// A picture control: shows a picture stretched over its area or at its natural size,
// drawing nothing where the picture is transparent or absent.

#include <QPixmap>
#include <QWidget>

namespace trp::ui {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QPixmap& figura);
    const QPixmap& picture() const { return figura_; }
    // Stretched fills the whole control; otherwise the picture keeps its size.
    void setStretch(bool esticar);
    bool stretch() const { return esticar_; }
    // Without stretching: centred in the control, or at its top left.
    void setCenter(bool centrar);
    bool center() const { return centrar_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap figura_;
    bool esticar_ = false;
    bool centrar_ = false;
};

// Puts a screen's background picture under everything else on it, stretched over the
// area given (the whole screen, following its size, when the area is empty). Without
// a picture nothing is added and the screen shows its plain colour; returns the
// control or nullptr.
PictureBox* aplicarFundo(QWidget* tela, const QPixmap* figura, const QRect& area = QRect());

}  // namespace trp::ui
