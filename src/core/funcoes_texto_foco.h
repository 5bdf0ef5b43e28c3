#pragma once
// Enter as Tab: the search dialogs move from field to field with Enter.

class QKeyEvent;
class QWidget;

namespace trp {

// When the key is Enter (either key), consumes it and moves the focus to the next
// control of the form that Tab would reach. Returns whether the key was consumed.
bool EnterProximoCampo(QWidget* form, QKeyEvent* key);

}  // namespace trp
