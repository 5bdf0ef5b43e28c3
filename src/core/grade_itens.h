#pragma once
// The item grid of the single-order view (dbgConsulta): one row per item row of the
// displayed order, coloured by its situation, with the status mark, the description
// and the quantity. The grid reads no database: the form feeds it the rows of the
// view's item list and keeps its current row in step with the list's cursor.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace trp {

// What the grid shows of one item row.
struct LinhaGrade {
    QString TRP_SITUACAO;
    QString TRP_DESCRICAO;
    QString Qtde;  // the display value
};

// Columns of the grid.
namespace coluna_grade {
constexpr int Status = 0;     // the status mark, no data
constexpr int Descricao = 1;
constexpr int Qtde = 2;
}  // namespace coluna_grade

class TModeloItens : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void definirLinhas(std::vector<LinhaGrade> linhas);
    const std::vector<LinhaGrade>& linhas() const { return linhas_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;

private:
    std::vector<LinhaGrade> linhas_;
};

class TGradeItens : public QTableView {
    Q_OBJECT
public:
    // 770 wide, light blue, blue Tahoma of 12 points until definirFontePontos.
    explicit TGradeItens(QWidget* parent = nullptr);

    // Replaces the rows; the current row stays at its number when the new rows reach
    // it, else goes to the last row. Emits nothing.
    void definirLinhas(std::vector<LinhaGrade> linhas);
    const TModeloItens& modelo() const { return modelo_; }

    // The current row (0-based), -1 when the grid is empty.
    int linhaAtual() const;
    // Moves the current row without emitting linhaAlterada (the logic moved it).
    void definirLinhaAtual(int linha);
    // One visible page up or down, as the scroll buttons beside the grid do; returns
    // the new current row. Emits nothing.
    int paginarAcima();
    int paginarAbaixo();

    // The station's grid font size (iFontTRP), in points.
    void definirFontePontos(int pontos);

signals:
    // The user moved the current row (click, arrow keys).
    void linhaAlterada(int linha);
    void linhaDuploClique(int linha);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int linhasPorPagina() const;
    void moverPara(int linha);

    TModeloItens modelo_;
    bool silencioso_ = false;
};

// The row indicator at the left of the grid: a mark on the current row.
class TIndicadorLinha : public QHeaderView {
    Q_OBJECT
public:
    explicit TIndicadorLinha(QTableView* grade);

protected:
    void paintSection(QPainter* p, const QRect& area, int secao) const override;

private:
    QTableView* grade_;
};

// What the item grids of the views share: the row indicator, whole-row single
// selection, no editing, no scroll bars (the buttons beside the grid page it), one row
// per step, and blue text on the light blue background.
void ConfigurarGradeDeLinhas(QTableView* grade);

// A text that does not fit its column on one line wraps onto more: each row of the grid
// is as tall as the wrapped texts of those columns need, never less than the grid's row
// height, so every row can be read whole. The grids' painters draw those columns with
// kTextoQuebrado.
void AjustarAlturasDasLinhas(QTableView* grade, std::initializer_list<int> colunas);
constexpr int kTextoQuebrado = Qt::TextWordWrap;

// The captions above the grid: "Descrição Produto" and "Quantidade", white bold, over
// a transparent strip 806 x 34.
class TLegendasColunas : public QWidget {
    Q_OBJECT
public:
    explicit TLegendasColunas(QWidget* parent = nullptr);
};

}  // namespace trp
