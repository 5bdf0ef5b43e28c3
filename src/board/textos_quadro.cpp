/*
 * Fits the board's header and footer texts into fixed design places. QuebrarLinhas wraps a text to
 * a width. LayoutDoCabecalho places the header's three bands, shrinking a line's font one pixel at
 * a time through menor until its whole texts fit, and grows the height to hold the wrapped
 * additional information. For the footer, SepararEstatistica splits a statistic and
 * DistribuirEstatisticas sets the statistics left to right, shrinking captions and then figures
 * until the row ends by fim.
 */
#include "board/textos_quadro.h"

#include <algorithm>

namespace trp::quadro {

namespace {

// The places of the 8-point design inside a 246 × 58 header.
constexpr int kFimTempo = 240;
constexpr int kFimLinha = 244;
constexpr int kAlturaLinha = 13;
constexpr QRect kInfAdic(49, 26, 140, 28);
constexpr int kEspaco = 4;
constexpr QSize kBotao(49, 25);
constexpr int kEsquerdaEspera = -4;
constexpr int kEsquerdaBaixa = 193;

QFont menor(QFont f) {
    // Qt reports pixelSize -1 for a font sized in points, so the first shrink of such a font sets
    // it to kMenorPixels.
    f.setPixelSize(std::max(kMenorPixels, f.pixelSize() - 1));
    return f;
}

}  // namespace

QStringList QuebrarLinhas(const QString& texto, const QFontMetrics& fm, int largura) {
    QStringList linhas;
    QString atual;
    const auto cabe = [&](const QString& s) { return LarguraTexto(fm, s) <= largura; };
    // simplified collapses runs of blanks, so an empty or blank text yields no words and no lines.
    for (const QString& palavra : texto.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString junto = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
        if (cabe(junto)) {
            atual = junto;
            continue;
        }
        // The line built so far is closed, and the word that did not fit starts the next one.
        if (!atual.isEmpty()) linhas << atual;
        atual = palavra;
        // A word wider than a line goes on in pieces, at least a letter each.
        while (atual.size() > 1 && !cabe(atual)) {
            // The longest prefix that fits is cut off. With room for three letters, "ABCDEFG"
            // gives "ABC" and "DEF", and "G" stays open for the next word. n never drops below 1,
            // so a letter too wide for the line still goes alone.
            int n = static_cast<int>(atual.size()) - 1;
            while (n > 1 && !cabe(atual.left(n))) --n;
            linhas << atual.left(n);
            atual = atual.mid(n);
        }
    }
    if (!atual.isEmpty()) linhas << atual;
    return linhas;
}

LayoutCabecalho LayoutDoCabecalho(const TextosCabecalho& t, const QFont& fonte) {
    LayoutCabecalho l;

    // First line: the sale type elided before the number; number and time whole.
    QFont f1 = fonte;
    // Only the number must fit beside the time. The font shrinks a pixel at a time until it does
    // or until it reaches kMenorPixels.
    for (;;) {
        const QFontMetrics fm(f1);
        const int livre = kFimTempo - LarguraTexto(fm, t.tempo) - kEspaco - 2;
        if (LarguraTexto(fm, t.numero) <= livre || f1.pixelSize() <= kMenorPixels) break;
        f1 = menor(f1);
    }
    const QFontMetrics fm1(f1);
    const int larguraTempo = LarguraTexto(fm1, t.tempo);
    // With a 50-pixel time, livre is 240 - 50 - 4 - 2 = 184, and a 30-pixel number leaves 184 - 30
    // - 2 = 152 for the sale type.
    const int livre = kFimTempo - larguraTempo - kEspaco - 2;
    const int paraTipo = std::max(0, livre - LarguraTexto(fm1, t.numero) - 2);
    const QString tipo = LarguraTexto(fm1, t.tipoVenda + t.numero) <= livre
                             ? t.tipoVenda
                             : fm1.elidedText(t.tipoVenda, Qt::ElideRight, paraTipo);
    const int h1 = fm1.height();
    // Sale type and number share one rectangle starting at x 2, and the time's rectangle ends at
    // kFimTempo.
    l.tipoVenda = {QRect(2, 0, livre, h1), tipo + t.numero, f1};
    l.tempo = {QRect(kFimTempo - larguraTempo, 0, larguraTempo, h1), t.tempo, f1};

    // Second line: the travel marker and the pager whole at their places (further left
    // when grown), the till in what is left.
    const int y2 = std::max(kAlturaLinha, h1);
    QFont f2 = fonte;
    int esquerdaPager = 0, esquerdaViagem = 0, fimPdv = kFimLinha;
    // The travel marker and the pager are placed right to left, each at its design left or further
    // left so that it ends before the next. The till keeps what is left, and the font shrinks
    // until the till has at least 2 + kEspaco or the size reaches kMenorPixels.
    for (;;) {
        const QFontMetrics fm(f2);
        int fim = kFimLinha;
        if (t.viagem) {
            esquerdaViagem = std::min(t.viagemLeft, fim - LarguraTexto(fm, kTextoViagem));
            fim = esquerdaViagem - kEspaco;
        }
        if (!t.pager.isEmpty()) {
            esquerdaPager = std::min(t.pagerLeft, fim - LarguraTexto(fm, t.pager));
            fim = esquerdaPager - kEspaco;
        }
        fimPdv = fim;
        if (fim >= 2 + kEspaco || f2.pixelSize() <= kMenorPixels) break;
        f2 = menor(f2);
    }
    const QFontMetrics fm2(f2);
    const int h2 = fm2.height();
    const int larguraPdv = std::max(0, fimPdv - 2);
    // The till's text is elided 2 pixels inside its rectangle.
    l.pdv = {QRect(2, y2, larguraPdv, h2), fm2.elidedText(t.pdv, Qt::ElideRight, larguraPdv - 2), f2};
    // Both rectangles are set even when nothing is shown there: with viagem false the marker's
    // left stays 0, and an empty pager gives a zero width.
    l.viagem = {QRect(esquerdaViagem, y2, LarguraTexto(fm2, kTextoViagem), h2), kTextoViagem, f2};
    l.pager = {QRect(esquerdaPager, y2, LarguraTexto(fm2, t.pager), h2), t.pager, f2};

    // The additional information, centred between the buttons, on as many lines as it
    // needs; the buttons keep their place beside it.
    const int y3 = y2 + std::max(kAlturaLinha, h2);
    // The additional information keeps the unshrunk font.
    const QFontMetrics fm3(fonte);
    const QStringList linhas = QuebrarLinhas(t.infAdic, fm3, kInfAdic.width());
    // The block is never shorter than the design's: 3 lines at a line spacing of 12 take 38
    // pixels, which beats 28.
    const int alturaInf = std::max(kInfAdic.height(), static_cast<int>(linhas.size()) * fm3.lineSpacing() + 2);
    l.infAdic = {QRect(kInfAdic.left(), y3, kInfAdic.width(), alturaInf), linhas.join(QLatin1Char('\n')), fonte};
    const int yBotoes = y3 + 3;
    l.btnEspera = QRect(QPoint(kEsquerdaEspera, yBotoes), kBotao);
    l.btnBaixa = QRect(QPoint(kEsquerdaBaixa, yBotoes), kBotao);
    // The header is the design's height or taller, reaching down to the bottom of the text block
    // or of the buttons, whichever is lower.
    l.altura = std::max({kAlturaCabecalho, y3 + alturaInf + 2, yBotoes + kBotao.height() + 4});
    return l;
}

Estatistica SepararEstatistica(const QString& texto, int esquerda) {
    // The split is at the last ": ", so "Média: hora: 5" gives the caption "Média: hora: " and the
    // figure "5". A text with no ": " is all caption.
    const qsizetype fim = texto.lastIndexOf(QLatin1String(": "));
    if (fim < 0) return {texto, QString(), esquerda};
    return {texto.left(fim + 2), texto.mid(fim + 2), esquerda};
}

int LarguraEstatistica(const Estatistica& e, const QFont& legenda, const QFont& figura) {
    return LarguraTexto(QFontMetrics(legenda), e.legenda) + LarguraTexto(QFontMetrics(figura), e.figura);
}

RodapeDistribuido DistribuirEstatisticas(const QFont& legenda, const QFont& figura,
                                         const std::vector<Estatistica>& estatisticas, int fim, int espaco) {
    RodapeDistribuido r{legenda, figura, {}};
    for (;;) {
        const int altura = std::max(QFontMetrics(r.fonteLegenda).height(), QFontMetrics(r.fonteFigura).height());
        r.lugares.clear();
        // depois starts at -espaco, so the first statistic may start as far left as 0.
        int depois = -espaco;
        for (const Estatistica& e : estatisticas) {
            const int esquerda = std::max(e.esquerda, depois + espaco);
            r.lugares.emplace_back(esquerda, 0, LarguraEstatistica(e, r.fonteLegenda, r.fonteFigura), altura);
            depois = esquerda + r.lugares.back().width();
        }
        // Captions shrink to kMenorPixels before the figures shrink at all. With both at the
        // minimum, the row is returned even past fim. Each pass recomputes the height from the
        // current fonts.
        if (depois <= fim) return r;
        if (r.fonteLegenda.pixelSize() > kMenorPixels) r.fonteLegenda = menor(r.fonteLegenda);
        else if (r.fonteFigura.pixelSize() > kMenorPixels) r.fonteFigura = menor(r.fonteFigura);
        else return r;
    }
}

}  // namespace trp::quadro
