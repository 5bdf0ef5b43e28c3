#pragma once
// The push button of the touch screens: a face in two parts (the upper face and the
// lower "mirror"), each a colour or a vertical gradient, with its own colours for the
// states normal, hot (pointer over it), pressed, checked and disabled; an optional
// picture, with a separate one for the disabled state, left of or above the caption.

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <array>

namespace trp::ui {

// A vertical gradient from the top colour to the bottom one (equal for a solid face).
struct FaceColors {
    QColor from;
    QColor to;
    bool operator==(const FaceColors&) const = default;
};

// How the button looks in one state.
struct StateLook {
    QColor border;
    FaceColors face;    // upper part
    FaceColors mirror;  // lower part
    QColor text;        // caption colour; invalid means the font colour
    bool operator==(const StateLook&) const = default;
};

class QuenzoGlowButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class State { Normal, Hot, Pressed, Checked, Disabled };
    enum class PicturePosition { Left, Top };

    explicit QuenzoGlowButton(QWidget* parent = nullptr);

    const StateLook& look(State estado) const { return looks_[static_cast<int>(estado)]; }
    void setLook(State estado, const StateLook& aparencia);

    // The caption's colour when the state does not give its own.
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& cor);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& figura);
    const QPixmap& disabledPicture() const { return disabledPicture_; }
    void setDisabledPicture(const QPixmap& figura);
    PicturePosition picturePosition() const { return picturePosition_; }
    void setPicturePosition(PicturePosition posicao);

    // A hidden caption is not drawn (arrow buttons show only their picture).
    bool showCaption() const { return showCaption_; }
    void setShowCaption(bool mostrar);
    void setRounding(int raio);

    // What the button shows now: its state, caption colour and picture.
    State currentState() const;
    QColor currentTextColor() const;
    const QPixmap& currentPicture() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    std::array<StateLook, 5> looks_;
    QColor fontColor_;
    QPixmap picture_;
    QPixmap disabledPicture_;
    PicturePosition picturePosition_ = PicturePosition::Left;
    bool showCaption_ = true;
    bool hot_ = false;
    int rounding_ = 3;
};

// Appearance A (blue) and appearance N (light blue) of the kit's buttons.
void aplicarAparenciaA(QuenzoGlowButton& botao);
void aplicarAparenciaN(QuenzoGlowButton& botao);

}  // namespace trp::ui
