#pragma once
// The item grid of one board area (GridArea1 ... GridArea12): no title row, no row
// indicator, rows 24 pixels high, the whole current row highlighted, a state column
// (green tick for a produced row, red cross for a cancelled one), the quantity and the
// description, coloured by the row's situation. The scroll strip under it and the
// keys move through it; it paints only the rows on screen.

#include "board/regras_quadro.h"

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
    int linhasVisiveis() const;
    // A screen of rows down or up, the current row kept in view.
    void rolar(bool paraBaixo);
    int linhaEm(const QPoint& ponto) const;

    void definirFontePontos(int pontos);
    int fontePontos() const { return pontos_; }

    static constexpr int kAlturaLinha = 24;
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
    void ajustarTopo();

    std::vector<quadro::ItemQuadro> itens_;
    QChar visao_ = QLatin1Char('A');
    int atual_ = -1;
    int topo_ = 0;
    int pontos_ = 8;
};

// The header pictures (275 × 65: blue gradient, red, grey) and the state marks (16 × 16).
QPixmap FiguraCabecalhoQuadro(int indice);
QPixmap FiguraMarcaQuadro(int marca);

}  // namespace trp
