#include "ui/key_preview.h"

#include <QApplication>
#include <QKeyEvent>

namespace trp::ui {

KeyPreview::KeyPreview(QWidget* form, Handler handler) : QObject(form), form_(form), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    if (qApp) qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress || !form_ || !alvo->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(alvo);
    if (widget->window() != form_) return false;
    // A key travels from the control with the focus up through its parents, passing
    // this filter at each stop: the form previews it at its first stop only, the
    // control with the focus (the form itself when no control has it).
    QWidget* primeiro = QApplication::focusWidget();
    if (!primeiro || primeiro->window() != form_) primeiro = form_->focusWidget();
    if (!primeiro) primeiro = form_;
    if (widget != primeiro) return false;
    return handler_(static_cast<QKeyEvent*>(evento));
}

}  // namespace trp::ui
