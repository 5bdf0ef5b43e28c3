/*
 * Turns Enter into a Tab-like move. Starting from the focused widget, or from the form when
 * nothing has focus, it walks the circular focus chain and focuses the first widget inside the
 * form that is visible, enabled and accepts Tab focus.
 */
#include "core/funcoes_texto_foco.h"

#include <QKeyEvent>
#include <QWidget>

namespace trp {

namespace {
bool recebeTab(const QWidget* form, const QWidget* w) {
    // The form itself and widgets outside it are skipped, so focus never leaves the form.
    return w != form && form->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}
}  // namespace

bool EnterProximoCampo(QWidget* form, QKeyEvent* key) {
    if (!form || !key) return false;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The key is consumed even when no control qualifies, and true is returned either way.
    key->accept();
    QWidget* inicio = form->focusWidget() ? form->focusWidget() : form;
    // The focus chain is circular: one turn at most.
    for (QWidget* w = inicio->nextInFocusChain(); w && w != inicio; w = w->nextInFocusChain()) {
        if (recebeTab(form, w)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

}  // namespace trp
