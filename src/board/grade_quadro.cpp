/*
 * Measures, scrolls and draws one area's item grid. definirItens stores the rows. medir wraps each
 * description to the grid's width and picks each row's height and pixel size. ajustarTopo keeps
 * the current row in view, and paintEvent draws from topo_ downward. The measured vectors
 * (alturas_, descricoes_, pixelsLinha_) run parallel to itens_ and are rebuilt whenever the items,
 * the font or the size change, so every method that walks rows relies on medir having run first.
 * Presses report the row under the pointer through linhaPressionada, and the header and state-mark
 * pictures are painted in code rather than loaded.
 */
#include "board/grade_quadro.h"

#include "board/textos_quadro.h"
#include "ui/fontes.h"

#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace trp {

// The name carries the area 1-based and the "Tag" property 0-based. StrongFocus lets the grid take
// focus, which paintEvent needs to highlight the current row. The opaque-paint attribute holds
// because paintEvent fills the whole rect first.
TGradeQuadro::TGradeQuadro(int area, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GridArea%1").arg(area + 1));
    setProperty("Tag", area);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    definirFontePontos(8);
}

// Wrapping and row heights depend on the font's metrics, so a new size re-measures and then
// re-clamps the top row before repainting.
void TGradeQuadro::definirFontePontos(int pontos) {
    pontos_ = pontos;
    setFont(ui::fontePontos(pontos, true));
    medir();
    ajustarTopo();
    update();
}

QFont TGradeQuadro::fonteLinha(int i) const {
    QFont f = font();
    // An index outside the measured rows returns the grid's own font unchanged; otherwise the font
    // takes the pixel size medir settled on for that row.
    if (i >= 0 && i < static_cast<int>(pixelsLinha_.size())) f.setPixelSize(pixelsLinha_[static_cast<std::size_t>(i)]);
    return f;
}

// Each row's lines and height at the grid's width (the design's until the form sizes
// the grid) and the quantity column's width.
void TGradeQuadro::medir() {
    // Before layout gives the grid a width, the three design columns plus 1 are used: 20 + 35 +
    // 190 + 1 = 246.
    const int largura = width() > 0 ? width() : kColunaSituacao + kColunaQtde + kColunaDescricao + 1;
    const QChar separador = QLocale().decimalPoint().at(0);
    const QFontMetrics fm(font());
    larguraQtde_ = kColunaQtde;
    // The column grows to the widest quantity text plus 4 pixels of padding and never goes below
    // 35, so every figure fits on one line.
    for (const quadro::ItemQuadro& item : itens_)
        larguraQtde_ = std::max(larguraQtde_, quadro::LarguraTexto(fm, quadro::TextoQtde(item.TRP_QTDE, separador)) + 4);
    // With the fallback width and no wider quantity: 246 − 20 − 35 − 4 = 187 pixels for the
    // description, never less than 20.
    const int larguraDescricao = std::max(20, largura - kColunaSituacao - larguraQtde_ - 4);
    // An unsized grid measures against one minimum row of 24 pixels.
    const int limite = height() > 0 ? height() : kAlturaLinha;
    alturas_.clear();
    descricoes_.clear();
    pixelsLinha_.clear();
    for (const quadro::ItemQuadro& item : itens_) {
        // A row taller than the grid could never be read whole: its font shrinks first.
        QFont f = font();
        // Each pass wraps with the current font and keeps the result once the row fits or the font
        // has reached quadro::kMenorPixels; otherwise it tries again one pixel smaller.
        for (;;) {
            const QFontMetrics m(f);
            QStringList linhas = quadro::QuebrarLinhas(item.TRP_DESCRICAO, m, larguraDescricao);
            // An empty description still counts as one line. For example, 3 lines at a spacing of
            // 16 give 48 + 2 × 3 = 54, and a single line gives max(24, 16 + 6) = 24.
            const int altura =
                std::max(kAlturaLinha, static_cast<int>(std::max<qsizetype>(1, linhas.size())) * m.lineSpacing() + 2 * kMargemLinha);
            if (altura <= limite || f.pixelSize() <= quadro::kMenorPixels) {
                alturas_.push_back(altura);
                descricoes_.push_back(std::move(linhas));
                pixelsLinha_.push_back(f.pixelSize());
                break;
            }
            f.setPixelSize(f.pixelSize() - 1);
        }
    }
}

int TGradeQuadro::alturaConteudo() const {
    int soma = 0;
    for (int h : alturas_) soma += h;
    return soma;
}

int TGradeQuadro::linhasVisiveis() const {
    const int n = static_cast<int>(alturas_.size());
    int y = 0, visiveis = 0;
    // Only rows whose bottom stays inside the grid count. The result is at least 1, so a row
    // taller than the grid still makes scrolling move.
    for (int i = topo_; i < n && y + alturas_[static_cast<std::size_t>(i)] <= height(); ++i, ++visiveis)
        y += alturas_[static_cast<std::size_t>(i)];
    return std::max(1, visiveis);
}

QRect TGradeQuadro::retanguloLinha(int i) const {
    int y = 0;
    // Rows above the top row get negative y. i must index a measured row.
    if (i >= topo_)
        for (int k = topo_; k < i; ++k) y += alturas_[static_cast<std::size_t>(k)];
    else
        for (int k = i; k < topo_; ++k) y -= alturas_[static_cast<std::size_t>(k)];
    return QRect(0, y, width(), alturas_[static_cast<std::size_t>(i)]);
}

QRect TGradeQuadro::colunaQtde(int y, int altura) const {
    return QRect(kColunaSituacao + 2, y, larguraQtde_ - 4, altura);
}

QRect TGradeQuadro::colunaDescricao(int y, int altura) const {
    const int esquerda = kColunaSituacao + larguraQtde_ + 2;
    // The description starts after the state column, the quantity column and 2 pixels of padding.
    return QRect(esquerda, y, std::max(20, width() - esquerda - 2), altura);
}

// The top row that shows the last rows whole: the grid scrolls no further.
int TGradeQuadro::ultimoTopo() const {
    // Walks up from the end while rows still fit. For example, with 10 rows of 24 pixels in a
    // 100-pixel grid, 4 fit, giving 6. If the last row alone is too tall, the loop adds nothing
    // and the min gives n − 1. With no rows it gives 0.
    int topo = static_cast<int>(alturas_.size());
    int y = 0;
    while (topo > 0 && y + alturas_[static_cast<std::size_t>(topo - 1)] <= height())
        y += alturas_[static_cast<std::size_t>(--topo)];
    return std::min(topo, std::max(0, static_cast<int>(alturas_.size()) - 1));
}

int TGradeQuadro::linhaEm(const QPoint& p) const {
    // Heights are summed from the top row, so the first row whose bottom passes the point is the
    // one hit; a point above the grid or below the last row gives −1.
    if (p.y() < 0) return -1;
    int y = 0;
    for (int i = topo_; i < static_cast<int>(alturas_.size()); ++i) {
        y += alturas_[static_cast<std::size_t>(i)];
        if (p.y() < y) return i;
    }
    return -1;
}

void TGradeQuadro::definirItens(const std::vector<quadro::ItemQuadro>& itens, int linhaAtual, QChar visao) {
    // The same order keeps the place the cook scrolled to; another starts at its top.
    if (itens.empty() || itens_.empty() || !(itens.front().chave() == itens_.front().chave())) topo_ = 0;
    itens_ = itens;
    visao_ = visao;
    const int n = static_cast<int>(itens_.size());
    // For example, row 9 asked for with 5 rows becomes 4, and an empty list leaves no current row
    // (−1).
    atual_ = n == 0 ? -1 : std::clamp(linhaAtual, 0, n - 1);
    // ajustarTopo reads alturas_, so the measurement must come first.
    medir();
    ajustarTopo();
    update();
}

void TGradeQuadro::rolar(bool paraBaixo) {
    const int n = static_cast<int>(itens_.size());
    if (n == 0) return;
    if (paraBaixo) {
        // Moves forward by the rows wholly in view, capped at ultimoTopo. For example, top 0 with
        // 4 visible and a last top of 6 gives 4, and the next press gives min(8, 6) = 6.
        topo_ = std::min(topo_ + linhasVisiveis(), ultimoTopo());
    } else {
        // Back by a screen: the rows above the top that fill the grid.
        int y = 0, topo = topo_;
        while (topo > 0 && y + alturas_[static_cast<std::size_t>(topo - 1)] <= height())
            y += alturas_[static_cast<std::size_t>(--topo)];
        // When not even the row just above fits (it is taller than the grid), the loop moves
        // nothing, so the top steps back one row and "up" always moves while topo_ > 0.
        topo_ = topo == topo_ ? std::max(0, topo_ - 1) : topo;
    }
    // The current row is pulled into the new screen: no earlier than the top row, no later than
    // the last row wholly visible.
    atual_ = std::clamp(atual_, topo_, std::min(n - 1, topo_ + linhasVisiveis() - 1));
    update();
}

void TGradeQuadro::ajustarTopo() {
    const int n = static_cast<int>(itens_.size());
    if (atual_ >= 0 && atual_ < n) {
        // A current row above the top becomes the top. A row below advances the top one row at a
        // time until the row's bottom pixel lies inside the grid, stopping at the row itself so an
        // over-tall row shows from its top.
        if (atual_ < topo_) topo_ = atual_;
        while (topo_ < atual_ && retanguloLinha(atual_).bottom() >= height()) ++topo_;
    }
    topo_ = std::clamp(topo_, 0, ultimoTopo());
}

void TGradeQuadro::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A new size changes the wrap width and the height limit, so rows are re-measured.
    medir();
    ajustarTopo();
}

void TGradeQuadro::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The white fill also covers the space below the last row, as the opaque-paint attribute
    // requires.
    p.fillRect(rect(), Qt::white);
    const int n = static_cast<int>(itens_.size());
    // The current row is highlighted only while the grid has focus; without focus it is drawn like
    // its neighbours.
    const bool foco = hasFocus();
    const QChar separador = QLocale().decimalPoint().at(0);
    int y = 0;
    for (int i = topo_; i < n && y < height(); ++i) {
        const quadro::ItemQuadro& item = itens_[static_cast<std::size_t>(i)];
        const int altura = alturas_[static_cast<std::size_t>(i)];
        const quadro::CoresCelula cores = quadro::CoresDaCelula(item.TRP_SITUACAO, foco && i == atual_, i, visao_);
        const QRect linha(0, y, width(), altura);
        p.fillRect(linha, cores.fundo);
        if (const int marca = quadro::MarcaDaSituacao(item.TRP_SITUACAO)) {
            // The state column is cleared to white behind the 16 × 16 mark, which is inset 3
            // pixels.
            p.fillRect(QRect(0, y, kColunaSituacao, altura), Qt::white);
            p.drawPixmap(3, y + 3, FiguraMarcaQuadro(marca));
        }
        QFont f = fonteLinha(i);
        f.setBold(cores.negrito);
        f.setStrikeOut(cores.riscado);
        p.setFont(f);
        p.setPen(cores.texto);
        const QFontMetrics fm(f);
        const QStringList& linhas = descricoes_[static_cast<std::size_t>(i)];
        // A one-line row keeps its text in the middle, as in a grid of fixed rows.
        const int topoTexto = linhas.size() <= 1 ? y + (altura - fm.lineSpacing()) / 2 : y + kMargemLinha;
        // The quantity sits right-aligned beside the first text line, one line spacing high.
        p.drawText(colunaQtde(topoTexto, fm.lineSpacing()), Qt::AlignRight | Qt::AlignVCenter,
                   quadro::TextoQtde(item.TRP_QTDE, separador));
        for (int k = 0; k < linhas.size(); ++k)
            p.drawText(colunaDescricao(topoTexto + k * fm.lineSpacing(), fm.lineSpacing()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, linhas[k]);
        y += altura;
    }
}

void TGradeQuadro::mousePressEvent(QMouseEvent* e) {
    const int linha = linhaEm(e->position().toPoint());
    // −1 is emitted as well for a press below the last row, so receivers must handle it.
    emit linhaPressionada(linha);
}

// The second press of a double tap is the same touch: pressed again, it would undo
// what the first one did (an item produced, then opened again).
void TGradeQuadro::mouseDoubleClickEvent(QMouseEvent*) {}

QPixmap FiguraCabecalhoQuadro(int indice) {
    QPixmap px(275, 65);
    QPainter p(&px);
    QLinearGradient g(0, 0, 0, 65);
    // Vertical gradient over the 65-pixel height. Any index other than red or grey, blue included,
    // takes the default. The fill covers the whole pixmap, so the picture needs no prior fill.
    switch (indice) {
    case quadro::imagem::Vermelha:
        g.setColorAt(0, QColor(0xE8, 0x4A, 0x4A));
        g.setColorAt(1, QColor(0x9C, 0x10, 0x10));
        break;
    case quadro::imagem::Cinza:
        g.setColorAt(0, QColor(0xA8, 0xA8, 0xA8));
        g.setColorAt(1, QColor(0x60, 0x60, 0x60));
        break;
    default:
        g.setColorAt(0, QColor(0x2A, 0x94, 0xD0));
        g.setColorAt(1, QColor(0x04, 0x48, 0x78));
        break;
    }
    p.fillRect(px.rect(), g);
    return px;
}

QPixmap FiguraMarcaQuadro(int marca) {
    QPixmap px(16, 16);
    // A transparent background lets the white state column show through. Mark 1 draws a tick, mark
    // 2 a cross, and any other value leaves the picture empty.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    if (marca == 1) {
        p.setPen(QPen(QColor(0x00, 0x90, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath v;
        v.moveTo(2, 8);
        v.lineTo(6, 13);
        v.lineTo(14, 3);
        p.drawPath(v);
    } else if (marca == 2) {
        p.setPen(QPen(QColor(0xE0, 0x00, 0x00), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
    }
    return px;
}

}  // namespace trp
