/*
 * Creates each widget on its parent and applies the shared name, font, palette and focus settings.
 * It places the widget only when given a valid rectangle. The value-box helpers derive a box's
 * height from the font's point size and keep the box centred on its design row.
 */
#include "ui/construtores.h"

#include "ui/quenzo_panel_color.h"

#include <QLabel>

#include <algorithm>

namespace trp::ui {

namespace {
// A default QRect is invalid, so a builder called without a geometry leaves the widget for the
// layout code.
void posicionarSeDada(QWidget* w, const QRect& geometria) {
    if (geometria.isValid()) w->setGeometry(geometria);
}
}  // namespace

QuenzoPanelColor* Quadro(QWidget* pai, QAnyStringView nome, const QRect& geometria) {
    auto* p = new QuenzoPanelColor(pai);
    p->setObjectName(nome);
    p->aplicarPadraoDasTelas();
    posicionarSeDada(p, geometria);
    return p;
}

namespace {
constexpr int kAlturaCaixaValor = 19;
// The box is the text's pixel height plus 3, and never shorter than the design's 19.
int alturaCaixaValor(int pontos) { return std::max(kAlturaCaixaValor, pontosParaPixels(pontos) + 3); }
}  // namespace

QLabel* CaixaValor(QWidget* pai, QAnyStringView nome, const QColor& fundo, Qt::Alignment alinhamento) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fontePixels(16, true));
    l->setAutoFillBackground(true);
    QPalette cores = l->palette();
    cores.setColor(QPalette::Window, fundo);
    cores.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(cores);
    l->setAlignment(alinhamento);
    return l;
}

QRect GeometriaCaixaValor(int x, int topoLinha, int largura, int pontos) {
    const int altura = alturaCaixaValor(pontos);
    // The extra height is split above and below the row. At 18 points the text is 24 pixels, the
    // box 27, and its top 4 pixels above topoLinha. At 12 points the box is 16 + 3 = 19, with no
    // shift.
    return QRect(x, topoLinha - (altura - kAlturaCaixaValor) / 2, largura, altura);
}

// Undoes the shift of GeometriaCaixaValor with the same integer halving, so a 27-pixel box at y 96
// gives back row 100.
int TopoDaLinhaDaCaixa(const QRect& caixa) { return caixa.y() + (caixa.height() - kAlturaCaixaValor) / 2; }

QLabel* Legenda(QWidget* pai, QAnyStringView nome, const QString& texto, int pixels) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setTextFormat(Qt::PlainText);
    l->setText(texto);
    l->setFont(fontePixels(pixels, true));
    QPalette cores = l->palette();
    cores.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(cores);
    l->adjustSize();
    return l;
}

QuenzoBtnbar* BotaoBarra(QWidget* pai, QAnyStringView nome, const QString& legenda, const QRect& geometria,
                         const QFont& fonte, Qt::FocusPolicy foco) {
    auto* b = new QuenzoBtnbar(pai);
    b->setObjectName(nome);
    b->setText(legenda);
    b->setFont(fonte);
    b->setFontColor(Qt::white);
    b->setFocusPolicy(foco);
    posicionarSeDada(b, geometria);
    return b;
}

QuenzoBtnNavigation* Seta(QWidget* pai, QAnyStringView nome, QuenzoBtnNavigation::KeyType tipo,
                          const QRect& geometria, Qt::FocusPolicy foco) {
    auto* b = new QuenzoBtnNavigation(pai);
    b->setObjectName(nome);
    b->setKeyType(tipo);
    b->setFocusPolicy(foco);
    posicionarSeDada(b, geometria);
    return b;
}

}  // namespace trp::ui
