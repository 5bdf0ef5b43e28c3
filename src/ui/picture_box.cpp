/*
 * Paints a pixmap in a widget, either stretched, centred or at the top left, and emits clicked on
 * a left release inside it. aplicarFundo builds one as a screen's background and lowers it under
 * its siblings. When no area is given, a helper filter on the screen keeps it the screen's size.
 */
#include "ui/picture_box.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace trp::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QPixmap& figura) {
    figura_ = figura;
    update();
}

void PictureBox::setStretch(bool esticar) {
    esticar_ = esticar;
    update();
}

void PictureBox::setCenter(bool centrar) {
    centrar_ = centrar;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (figura_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (esticar_) {
        p.drawPixmap(rect(), figura_);
        return;
    }
    // The device-independent size draws a high-DPI pixmap at its logical size, not its pixel
    // count.
    const QSize tamanho = figura_.deviceIndependentSize().toSize();
    QPoint origem(0, 0);
    // A picture larger than the control gives a negative origin, so it is cut evenly on both
    // sides.
    if (centrar_) origem = QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2);
    p.drawPixmap(QRect(origem, tamanho), figura_);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    // A release outside the control emits nothing; the base handler runs either way.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(e);
}

namespace {
// Keeps a background control as large as its screen.
class SeguirTamanho : public QObject {
public:
    // Parented to the background, so the filter is deleted with it; it watches the screen's
    // events.
    SeguirTamanho(QWidget* tela, QWidget* fundo) : QObject(fundo), fundo_(fundo) { tela->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // Sizes to fundo_'s parent, the screen given to aplicarFundo. Returns false so the screen
        // still handles its own resize.
        if (e->type() == QEvent::Resize) fundo_->setGeometry(0, 0, fundo_->parentWidget()->width(),
                                                             fundo_->parentWidget()->height());
        return false;
    }

private:
    QWidget* fundo_;
};
}  // namespace

PictureBox* aplicarFundo(QWidget* tela, const QPixmap* figura, const QRect& area) {
    if (!tela || !figura || figura->isNull()) return nullptr;
    auto* fundo = new PictureBox(tela);
    fundo->setObjectName(QStringLiteral("imgFundo"));
    fundo->setPicture(*figura);
    fundo->setStretch(true);
    if (area.isEmpty()) {
        fundo->setGeometry(tela->rect());
        new SeguirTamanho(tela, fundo);
    } else {
        fundo->setGeometry(area);
    }
    // Lowered so the screen's other controls stay above it.
    fundo->lower();
    fundo->show();
    return fundo;
}

}  // namespace trp::ui
