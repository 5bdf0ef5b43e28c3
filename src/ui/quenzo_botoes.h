#pragma once
// The kit's buttons built on the glow button: the blue action button, the keyboard
// key and the arrow button. Their defaults are set when they are created, so a
// screen's own colours and font set afterwards win.

#include "ui/quenzo_glow_button.h"

namespace trp::ui {

// Action button: appearance A, white Tahoma 9 bold.
class QuenzoBtnbar : public QuenzoGlowButton {
    Q_OBJECT
public:
    explicit QuenzoBtnbar(QWidget* parent = nullptr);
};

// Action button or on-screen keyboard key; KeyType gives a key its caption and pictures.
class QuenzoBtnKeyboard : public QuenzoGlowButton {
    Q_OBJECT
public:
    enum KeyType { bkNone, bkComma, bkSpace, bkEnter, bkBackspace, bkClear, bkCancel };

    explicit QuenzoBtnKeyboard(QWidget* parent = nullptr);

    KeyType keyType() const { return keyType_; }
    // A different value applies its caption, pictures and placement; the same value
    // again changes nothing.
    void setKeyType(KeyType tipo);

private:
    KeyType keyType_ = bkNone;
};

// Paging or arrow button: appearance N, a picture and no caption.
class QuenzoBtnNavigation : public QuenzoGlowButton {
    Q_OBJECT
public:
    enum KeyType { bnNone, bnUP, bnDown, bnLeft, bnRight };

    explicit QuenzoBtnNavigation(QWidget* parent = nullptr);

    KeyType keyType() const { return keyType_; }
    void setKeyType(KeyType tipo);

private:
    KeyType keyType_ = bnNone;
};

}  // namespace trp::ui
