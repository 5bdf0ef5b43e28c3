/*
 * Paints a footer statistic as its caption and figure, split at the last ": " of the label's text,
 * each in its own font on one shared baseline. larguraNecessaria measures the same split with the
 * same fonts, and definirFontes stores both fonts and repaints.
 */
#include "board/rotulo_estatistica.h"

#include "board/textos_quadro.h"

#include <QPainter>

namespace trp {

TRotuloEstatistica::TRotuloEstatistica(const QString& texto, QWidget* parent)
    : QLabel(texto, parent), legenda_(font()), figura_(font()) {
    setTextFormat(Qt::PlainText);
}

void TRotuloEstatistica::definirFontes(const QFont& legenda, const QFont& figura) {
    legenda_ = legenda;
    figura_ = figura;
    setFont(legenda);
    update();
}

int TRotuloEstatistica::larguraNecessaria() const {
    return quadro::LarguraEstatistica(quadro::SepararEstatistica(text(), 0), legenda_, figura_);
}

void TRotuloEstatistica::paintEvent(QPaintEvent*) {
    const quadro::Estatistica e = quadro::SepararEstatistica(text(), 0);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fmLegenda(legenda_), fmFigura(figura_);
    const int ascendente = std::max(fmLegenda.ascent(), fmFigura.ascent());
    const int altura = ascendente + std::max(fmLegenda.descent(), fmFigura.descent());
    // The text box is centred: a 20-pixel label with largest ascent 12 and largest descent 4 puts
    // the baseline at (20 - 16) / 2 + 12 = 14.
    const int linhaBase = (height() - altura) / 2 + ascendente;
    p.setFont(legenda_);
    p.drawText(QPoint(0, linhaBase), e.legenda);
    p.setFont(figura_);
    p.drawText(QPoint(quadro::LarguraTexto(fmLegenda, e.legenda) - 2, linhaBase), e.figura);
}

}  // namespace trp
