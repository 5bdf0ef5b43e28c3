/*
 * Paints the glow button from a table of five looks, one per state. Each look gives a border, a
 * gradient for the upper half (face), another for the lower half (mirror) and an optional text
 * colour. currentState picks the state by fixed priority. paintEvent draws that look, then a white
 * sheen or a dark sink, the border and the focus frame, and finally picture and caption as one
 * centred block. aplicarAparenciaA and aplicarAparenciaN overwrite all five looks, so the
 * constructor's grey looks only show on buttons that get neither.
 */
#include "ui/quenzo_glow_button.h"

#include "ui/moldura_foco.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace trp::ui {

namespace {

constexpr int kEspaco = 4;   // between picture and caption
constexpr int kMargem = 6;

// Both gradients run from face to face, a flat colour; a default-constructed text colour is
// invalid, so the caption falls back to the font colour.
StateLook solido(QColor borda, QColor face, QColor texto = QColor()) {
    return {borda, {face, face}, {face, face}, texto};
}

QLinearGradient gradiente(const QRectF& r, const FaceColors& cores) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, cores.from);
    // An invalid end colour repeats the start, giving a flat fill.
    g.setColorAt(1, cores.to.isValid() ? cores.to : cores.from);
    return g;
}

}  // namespace

QuenzoGlowButton::QuenzoGlowButton(QWidget* parent) : QAbstractButton(parent), fontColor_(Qt::black) {
    // A quiet grey face of its own; the kit's buttons put their appearance over it.
    looks_[int(State::Normal)] = {QColor(0xA0, 0xA0, 0xA0), {QColor(0xF7, 0xF7, 0xF7), QColor(0xEC, 0xEC, 0xEC)},
                                  {QColor(0xDE, 0xDE, 0xDE), QColor(0xEE, 0xEE, 0xEE)}, QColor()};
    looks_[int(State::Hot)] = {QColor(0x3C, 0x7F, 0xB1), {QColor(0xEA, 0xF6, 0xFD), QColor(0xD9, 0xF0, 0xFC)},
                               {QColor(0xBE, 0xE6, 0xFD), QColor(0xA7, 0xD9, 0xF5)}, QColor()};
    looks_[int(State::Pressed)] = {QColor(0x2C, 0x62, 0x8B), {QColor(0xE5, 0xF4, 0xFC), QColor(0xC4, 0xE5, 0xF6)},
                                   {QColor(0x98, 0xD1, 0xEF), QColor(0x68, 0xB3, 0xDB)}, QColor()};
    // Checked starts as a copy of Pressed; setLook can give it its own.
    looks_[int(State::Checked)] = looks_[int(State::Pressed)];
    looks_[int(State::Disabled)] = solido(QColor(0xAD, 0xB2, 0xB5), QColor(0xF4, 0xF4, 0xF4), QColor(0x83, 0x83, 0x83));
    setAttribute(Qt::WA_Hover);
}

// The state's integer value indexes looks_, and the whole look is replaced.
void QuenzoGlowButton::setLook(State estado, const StateLook& aparencia) {
    looks_[static_cast<int>(estado)] = aparencia;
    update();
}

void QuenzoGlowButton::setFontColor(const QColor& cor) {
    fontColor_ = cor;
    update();
}

void QuenzoGlowButton::setPicture(const QPixmap& figura) {
    picture_ = figura;
    updateGeometry();
    update();
}

void QuenzoGlowButton::setDisabledPicture(const QPixmap& figura) {
    disabledPicture_ = figura;
    update();
}

void QuenzoGlowButton::setPicturePosition(PicturePosition posicao) {
    picturePosition_ = posicao;
    updateGeometry();
    update();
}

void QuenzoGlowButton::setShowCaption(bool mostrar) {
    showCaption_ = mostrar;
    updateGeometry();
    update();
}

void QuenzoGlowButton::setRounding(int raio) {
    rounding_ = raio;
    update();
}

// Order matters: disabled outranks everything, and a held press shows over checked. Hover only
// shows on an enabled, unpressed, unchecked button.
QuenzoGlowButton::State QuenzoGlowButton::currentState() const {
    if (!isEnabled()) return State::Disabled;
    if (isDown()) return State::Pressed;
    if (isCheckable() && isChecked()) return State::Checked;
    if (hot_) return State::Hot;
    return State::Normal;
}

// A look's own valid text colour wins over the one set with setFontColor.
QColor QuenzoGlowButton::currentTextColor() const {
    const QColor& propria = look(currentState()).text;
    return propria.isValid() ? propria : fontColor_;
}

const QPixmap& QuenzoGlowButton::currentPicture() const {
    // The disabled picture is used only when one was set; otherwise the normal picture is drawn
    // even when disabled.
    if (!isEnabled() && !disabledPicture_.isNull()) return disabledPicture_;
    return picture_;
}

QSize QuenzoGlowButton::sizeHint() const {
    const QFontMetrics fm(font());
    const bool legenda = showCaption_ && !text().isEmpty();
    const QSize texto = legenda ? fm.size(Qt::TextShowMnemonic, text()) : QSize(0, 0);
    const QSize fig = picture_.isNull() ? QSize(0, 0) : picture_.deviceIndependentSize().toSize();
    QSize conteudo;
    // With the picture on top, widths take the larger and heights add; beside it, widths add and
    // heights take the larger. kEspaco counts only when both a caption and a picture exist.
    if (picturePosition_ == PicturePosition::Top)
        conteudo = QSize(std::max(texto.width(), fig.width()),
                         texto.height() + fig.height() + (legenda && !fig.isEmpty() ? kEspaco : 0));
    else
        conteudo = QSize(texto.width() + fig.width() + (legenda && !fig.isEmpty() ? kEspaco : 0),
                         std::max(texto.height(), fig.height()));
    // Four margins of 6 on the width and two on the height. For example, a 50 × 16 caption without
    // a picture asks for 74 × 28; the hint uses the normal picture, not the disabled one.
    return conteudo + QSize(4 * kMargem, 2 * kMargem);
}

void QuenzoGlowButton::enterEvent(QEnterEvent* e) {
    hot_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void QuenzoGlowButton::leaveEvent(QEvent* e) {
    hot_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void QuenzoGlowButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const State estado = currentState();
    const StateLook& a = look(estado);

    const QRectF caixa = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath contorno;
    contorno.addRoundedRect(caixa, rounding_, rounding_);

    // Face: the upper part and its "mirror" below, each with its gradient.
    p.save();
    p.setClipPath(contorno);
    // The face is split at its middle: the face gradient fills the top half and the mirror
    // gradient the bottom, both clipped to the rounded outline.
    const qreal meio = caixa.top() + caixa.height() / 2;
    const QRectF cima(caixa.left(), caixa.top(), caixa.width(), meio - caixa.top());
    const QRectF baixo(caixa.left(), meio, caixa.width(), caixa.bottom() - meio);
    p.fillRect(cima, gradiente(cima, a.face));
    p.fillRect(baixo, gradiente(baixo, a.mirror));
    // The glow: a soft light over the upper part; pressed and checked sink instead.
    QLinearGradient brilho(cima.topLeft(), cima.bottomLeft());
    const bool afundado = estado == State::Pressed || estado == State::Checked;
    // White fades from alpha 70 to 18 over the upper half, or from 10 to 0 when sunk. Pressed then
    // adds black at alpha 45 and checked at 28, so a press looks darker than a checked state.
    brilho.setColorAt(0, QColor(255, 255, 255, afundado ? 10 : 70));
    brilho.setColorAt(1, QColor(255, 255, 255, afundado ? 0 : 18));
    p.fillRect(cima, brilho);
    if (afundado) p.fillRect(caixa, QColor(0, 0, 0, estado == State::Pressed ? 45 : 28));
    p.restore();

    p.setPen(QPen(a.border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(contorno);
    if (estado == State::Checked) {  // an inner line tells a checked button from a pressed one
        p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
        // Inset 2.5 with a radius one less so the inner line follows the outline; max keeps the
        // radius from going negative when rounding_ is 0.
        p.drawRoundedRect(caixa.adjusted(2.5, 2.5, -2.5, -2.5), std::max(0, rounding_ - 1), std::max(0, rounding_ - 1));
    }
    if (hasFocus() && focusPolicy() != Qt::NoFocus)
        DesenharMolduraFoco(p, caixa, rounding_, CorDoFoco({a.face.from, a.face.to, a.mirror.from, a.mirror.to}));

    // Content: picture and caption as one block, centred; pressed moves it one pixel.
    const QPixmap& fig = currentPicture();
    const QSize tamFig = fig.isNull() ? QSize(0, 0) : fig.deviceIndependentSize().toSize();
    const bool legenda = showCaption_ && !text().isEmpty();
    // The content area lies 6 pixels in at the sides and 3 at top and bottom.
    QRect area = rect().adjusted(kMargem, kMargem / 2, -kMargem, -kMargem / 2);
    if (estado == State::Pressed) area.translate(1, 1);
    const QFontMetrics fm(font());
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;

    QRect areaTexto = area;
    if (!fig.isNull()) {
        QPoint origem;
        if (!legenda) {
            // A picture without a caption is centred, then moved one pixel right and down.
            origem = area.center() - QPoint(tamFig.width() / 2, tamFig.height() / 2) + QPoint(1, 1);
        } else if (picturePosition_ == PicturePosition::Top) {
            // The caption's wrapped height within the area sizes the block, and max pins a block
            // taller than the area to its top. For example, a 32-pixel picture and a 15-pixel
            // caption make a 51-pixel block, which starts 4 pixels down in a 60-pixel area.
            const QRect t = fm.boundingRect(area, flags, text());
            const int bloco = tamFig.height() + kEspaco + t.height();
            const int topo = area.top() + std::max(0, (area.height() - bloco) / 2);
            origem = QPoint(area.left() + (area.width() - tamFig.width()) / 2, topo);
            areaTexto = QRect(area.left(), topo + tamFig.height() + kEspaco, area.width(), t.height());
        } else {
            // The caption's width ignores the mnemonic '&' and is capped at the room beside the
            // picture. For example, in a 100-pixel area a 24-pixel picture leaves 72, so a
            // 90-pixel caption gets a 73-pixel rectangle and wraps there.
            const int larguraTexto = std::min(fm.horizontalAdvance(QString(text()).remove(QLatin1Char('&'))),
                                              area.width() - tamFig.width() - kEspaco);
            const int bloco = tamFig.width() + kEspaco + larguraTexto;
            const int esquerda = area.left() + std::max(0, (area.width() - bloco) / 2);
            origem = QPoint(esquerda, area.top() + (area.height() - tamFig.height()) / 2);
            areaTexto = QRect(esquerda + tamFig.width() + kEspaco, area.top(), larguraTexto + 1, area.height());
        }
        p.drawPixmap(QRect(origem, tamFig), fig);
    }
    if (legenda) {
        QColor cor = currentTextColor();
        if (estado == State::Disabled && !a.text.isValid()) cor.setAlpha(150);  // the font colour, faded
        p.setPen(cor);
        p.setFont(font());
        p.drawText(areaTexto, flags, text());
    }
}

// Appearance A: a flat blue face in every state, lighter blue while hovered. Only the hovered and
// pressed looks fix the caption in white; the others fall back to the font colour, faded when
// disabled.
void aplicarAparenciaA(QuenzoGlowButton& botao) {
    using S = QuenzoGlowButton::State;
    const QColor azul(0x33, 0x99, 0xFF);
    const QColor azulHot(0x5E, 0xAE, 0xFF);
    const QColor branco(Qt::white);
    botao.setLook(S::Normal, solido(azul, azul));
    botao.setLook(S::Hot, {azul, {azulHot, azulHot}, {azulHot, azulHot}, branco});
    botao.setLook(S::Pressed, solido(azul, azul, branco));
    botao.setLook(S::Checked, solido(azul, azul));
    botao.setLook(S::Disabled, solido(azul, azul));
}

// Appearance N: each half runs from light blue at the top to white, with the border in the
// gradient's top colour; hovering deepens both.
void aplicarAparenciaN(QuenzoGlowButton& botao) {
    using S = QuenzoGlowButton::State;
    const QColor borda(0xA8, 0xDE, 0xFF);
    const QColor bordaHot(0x80, 0xCF, 0xFF);
    const QColor branco(Qt::white);
    // The same FaceColors serves as face and mirror, so the lower half repeats the upper half's
    // gradient.
    const FaceColors face{borda, branco};
    const FaceColors faceHot{bordaHot, branco};
    botao.setLook(S::Normal, {borda, face, face, QColor()});
    botao.setLook(S::Hot, {bordaHot, faceHot, faceHot, branco});
    botao.setLook(S::Pressed, {borda, face, face, branco});
    botao.setLook(S::Checked, {borda, face, face, QColor()});
    botao.setLook(S::Disabled, {borda, face, face, QColor()});
}

}  // namespace trp::ui
