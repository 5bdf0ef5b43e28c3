#pragma once
// The item grid of one board area (GridArea1 ... GridArea12): no title row, no row
// indicator, the whole current row highlighted, a state column (green tick
// for a produced row, red cross for a cancelled one), the quantity and the description,
// coloured by the row's situation. Rows are 24 pixels high at least: a description
// wraps onto as many lines as it needs, the quantity column widens to its longest
// figure, and a row too tall for the grid takes a smaller font, so every row can be
// read whole. The scroll strip under it and the keys move through it.

#include "board/regras_quadro.h"

#include <QStringList>
#include <QWidget>
#include <vector>

namespace trp {

class TGradeQuadro : public QWidget {
    Q_OBJECT
public:
    // area: 0-based; the grid is named GridArea1 ... and tagged with the index.
    explicit TGradeQuadro(int area, QWidget* parent = nullptr);

    // visao: the board's view, for the look of held rows (quadro::CoresDaCelula).
    void definirItens(const std::vector<quadro::ItemQuadro>& itens, int linhaAtual, QChar visao = QLatin1Char('A'));
    const std::vector<quadro::ItemQuadro>& itens() const { return itens_; }
    int linhaAtual() const { return atual_; }
    int topo() const { return topo_; }
    // The rows wholly in view from the top row (at least 1).
    int linhasVisiveis() const;
    // Where row i lies, in the grid's coordinates (from the top row; outside the grid
    // when it is not in view), and the height all rows need.
    QRect retanguloLinha(int i) const;
    int alturaConteudo() const;
    // The columns' places in a row: the quantity's and the description's.
    QRect colunaQtde(int y, int altura) const;
    QRect colunaDescricao(int y, int altura) const;
    // The description of row i as drawn, line by line, and the row's font.
    const QStringList& linhasDescricao(int i) const { return descricoes_[static_cast<std::size_t>(i)]; }
    QFont fonteLinha(int i) const;
    // A screen of rows down or up, the current row kept in view.
    void rolar(bool paraBaixo);
    int linhaEm(const QPoint& ponto) const;

    void definirFontePontos(int pontos);
    int fontePontos() const { return pontos_; }

    static constexpr int kAlturaLinha = 24;  // the least a row is high
    static constexpr int kMargemLinha = 3;   // above and below a row's text
    static constexpr int kColunaSituacao = 20;
    static constexpr int kColunaQtde = 35;
    static constexpr int kColunaDescricao = 190;

signals:
    // A press on the grid: the row under it, -1 below the last row.
    void linhaPressionada(int linha);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void medir();
    void ajustarTopo();
    int ultimoTopo() const;

    std::vector<quadro::ItemQuadro> itens_;
    QChar visao_ = QLatin1Char('A');
    int atual_ = -1;
    int topo_ = 0;
    int pontos_ = 8;
    // Measured by medir(): each row's height, its description's lines and its font's
    // character height, and the quantity column's width.
    std::vector<int> alturas_;
    std::vector<QStringList> descricoes_;
    std::vector<int> pixelsLinha_;
    int larguraQtde_ = kColunaQtde;
};

// The header pictures (275 × 65: blue gradient, red, grey) and the state marks (16 × 16).
QPixmap FiguraCabecalhoQuadro(int indice);
QPixmap FiguraMarcaQuadro(int marca);

}  // namespace trp
