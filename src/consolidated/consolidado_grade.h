#pragma once
// The totals grid of the consolidated products view (dbgConsulta): code, description,
// unit and quantity, rows alternately light green and white, the current row white on
// navy, bold blue Verdana, an indicator column that marks the current row.

#include "consolidated/trp_quenzo_consolidado.h"

#include <QColor>
#include <QTableView>
#include <vector>

namespace trp {

// The colours of a row by its number (from 0): the first row and every second one
// after it light green, the others white, the selected row white on navy.
struct CoresConsolidado {
    QColor fundo;
    QColor texto;
};
CoresConsolidado CoresLinhaConsolidado(int linha, bool selecionada);

class ModeloConsolidado;

// The font a cell is drawn in: the grid's, or, for a code or a total wider than its
// column, a smaller one: a number is never cut.
QFont FonteCelulaConsolidado(const QFont& fonte, int coluna, const QString& texto, int larguraColuna);

class TGradeConsolidado : public QTableView {
    Q_OBJECT
public:
    // Columns in their order on the screen.
    enum Coluna { colCodigo, colDescricao, colUnidade, colQuantidade, nColunas };

    explicit TGradeConsolidado(QWidget* parent = nullptr);

    // Replaces the rows and selects a row (from 0; -1 for none), without emitting
    // linhaAlterada.
    void definirLinhas(const std::vector<LinhaConsolidado>& linhas, int linhaAtual);
    int linhaAtual() const;  // from 0, -1 when empty
    int quantidadeLinhas() const;
    // The text of a cell as drawn (row from 0).
    QString textoCelula(int linha, Coluna coluna) const;
    // The first row on screen (from 0; -1 when empty).
    int primeiraVisivel() const { return quantidadeLinhas() ? rowAt(0) : -1; }

    // One visible page up or down, the current row following; returns the new row.
    int paginarAcima();
    int paginarAbaixo();
    // The rows that fit in the visible area (at least 1).
    int linhasPorPagina() const;

    // Point size of the bold Verdana text; the row height follows it.
    void definirFontePontos(int pontos);
    int fontePontos() const { return pontos_; }
    // Column widths in pixels of the design, stretched by the given factor.
    void definirLarguras(double escala);

signals:
    // The user moved the current row (click, keys); from 0.
    void linhaAlterada(int linha);

private:
    void selecionar(int linha, bool avisar);
    int paginar(int paginas);

    ModeloConsolidado* modelo_;
    int pontos_ = 0;
    int larguras_[nColunas] = {};
    bool definindo_ = false;
};

}  // namespace trp
