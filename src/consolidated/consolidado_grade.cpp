/*
 * Shows the consolidated totals in a QTableView. A private table model holds a copy of the rows
 * and turns each one into four column texts. A delegate paints each cell in its row's colours,
 * shrinking the font of numbers to fit. A vertical header draws an arrow at the current row.
 * definirLinhas swaps the rows while restoring the scroll position, column widths and current row.
 * The definindo_ flag holds back linhaAlterada during these changes, so only user moves and paging
 * reach listeners. Paging moves the scroll bar by whole visible pages and moves the current row by
 * the same count.
 */
#include "consolidated/consolidado_grade.h"

#include "core/pedidos_reabertos.h"
#include "core/grade_itens.h"
#include "ui/fontes.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace trp {

namespace {

// kVerdeClaro and kLinhasGrade repeat the stylesheet's #D3E7D3 and #A0A0A0 set in the constructor,
// so painted cells and the area below the last row have the same colours.
const QColor kVerdeClaro(0xD3, 0xE7, 0xD3);
const QColor kAzulMarinho(0x00, 0x00, 0x80);
const QColor kLinhasGrade(0xA0, 0xA0, 0xA0);
const QColor kFaceIndicador(0xF0, 0xF0, 0xF0);

// Widths of the design (1024 pixels wide screen).
constexpr int kLargurasColunas[TGradeConsolidado::nColunas] = {126, 559, 109, 132};
// Width of the vertical header, applied both by setFixedWidth in the constructor and by
// Indicador::sizeHint.
constexpr int kLarguraIndicador = 11;
// Horizontal padding on each side of a cell's text; the fit width is the column width minus twice
// this, e.g. 126 - 6 = 120 pixels for the code column at scale 1.
constexpr int kMargemTexto = 3;

// Code and quantity are the numeric columns: they alone are right-aligned and get a font shrunk to
// fit.
bool numero(int coluna) { return coluna == TGradeConsolidado::colCodigo || coluna == TGradeConsolidado::colQuantidade; }

Qt::Alignment alinhamento(int coluna) {
    // Numbers right-aligned, texts left-aligned, as a data grid shows its fields.
    return (numero(coluna) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

// Descriptions and units keep the grid font and are cut by the delegate's clip instead; only
// numbers go through ui::FonteQueCabe with the padded width.
QFont FonteCelulaConsolidado(const QFont& fonte, int coluna, const QString& texto, int larguraColuna) {
    return numero(coluna) ? ui::FonteQueCabe(fonte, texto, larguraColuna - 2 * kMargemTexto) : fonte;
}

// Selection wins over parity: a selected even row is navy, not green. Unselected rows get blue
// text; rows 0, 2, 4 are light green and rows 1, 3, 5 are white.
CoresConsolidado CoresLinhaConsolidado(int linha, bool selecionada) {
    if (selecionada) return {kAzulMarinho, Qt::white};
    return {linha % 2 == 0 ? kVerdeClaro : QColor(Qt::white), Qt::blue};
}

class ModeloConsolidado : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset tells attached views that every row changed. Views drop their current index then,
    // which is why definirLinhas guards the call with definindo_ and reselects afterwards.
    void definir(const std::vector<LinhaConsolidado>& linhas) {
        beginResetModel();
        linhas_ = linhas;
        endResetModel();
    }

    // A flat table: a valid parent has no children.
    int rowCount(const QModelIndex& pai = {}) const override {
        return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
    }
    int columnCount(const QModelIndex& pai = {}) const override {
        return pai.isValid() ? 0 : TGradeConsolidado::nColunas;
    }

    // Shared by data() and textoCelula, so tests read exactly what is drawn. A row out of range
    // gives an empty string. A null quantity shows as an empty cell rather than as zero. A
    // reopened row's description is prefixed with reabertos::kLegenda and " - ".
    QString texto(int linha, int coluna) const {
        if (linha < 0 || linha >= rowCount()) return {};
        const LinhaConsolidado& l = linhas_[static_cast<std::size_t>(linha)];
        switch (coluna) {
        case TGradeConsolidado::colCodigo: return QString::number(l.TRP_CODPRODUTO);
        case TGradeConsolidado::colDescricao:
            return l.reaberto ? reabertos::kLegenda + QStringLiteral(" - ") + l.TRP_DESCRICAO : l.TRP_DESCRICAO;
        case TGradeConsolidado::colUnidade: return l.TRP_UNIDADE;
        case TGradeConsolidado::colQuantidade: return l.qtdeNula ? QString() : TextoQuantidade(l.TRP_QTDE);
        default: return {};
        }
    }

    // Only display text and alignment come from the model; colours and fonts are chosen by
    // PintorConsolidado.
    QVariant data(const QModelIndex& indice, int papel) const override {
        if (!indice.isValid()) return {};
        if (papel == Qt::DisplayRole) return texto(indice.row(), indice.column());
        if (papel == Qt::TextAlignmentRole) return QVariant::fromValue(alinhamento(indice.column()));
        return {};
    }

    // Every section gets empty text: the horizontal header is hidden, and the vertical one is
    // painted by Indicador, which ignores this text.
    QVariant headerData(int, Qt::Orientation, int papel) const override {
        return papel == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }

private:
    std::vector<LinhaConsolidado> linhas_;
};

namespace {

// Paints each cell in its row's colours, then its text the default way.
class PintorConsolidado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base paint is not called, so no style selection frame is drawn. The selected state comes
    // from the view, and with SelectRows every cell of the current row reports it.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        const CoresConsolidado cores =
            CoresLinhaConsolidado(indice.row(), opcao.state.testFlag(QStyle::State_Selected));
        // save/restore keeps this cell's pen, font and clip from leaking into the next cell
        // painted.
        p->save();
        p->fillRect(opcao.rect, cores.fundo);
        p->setPen(cores.texto);
        const QRect area = opcao.rect.adjusted(kMargemTexto, 0, -kMargemTexto, 0);
        const QString texto = indice.data(Qt::DisplayRole).toString();
        p->setFont(FonteCelulaConsolidado(opcao.font, indice.column(), texto, opcao.rect.width()));
        // The clip keeps long descriptions inside their cell, since the text rectangle alone does
        // not stop drawing past it.
        p->setClipRect(opcao.rect);
        p->drawText(area, static_cast<int>(alinhamento(indice.column())) | kTextoQuebrado, texto);
        p->restore();
    }
};

// The indicator column: a button-face strip with a black arrow at the current row.
class Indicador : public QHeaderView {
public:
    // The grid is kept so paintSection can read its current index. Sections are fixed and not
    // clickable, so the strip neither resizes rows nor selects them.
    explicit Indicador(QTableView* grade) : QHeaderView(Qt::Vertical, grade), grade_(grade) {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
    }

    QSize sizeHint() const override { return {kLarguraIndicador, QHeaderView::sizeHint().height()}; }

protected:
    // Each section gets the face colour plus its bottom and right grid lines. Only the section
    // matching the grid's current row gets the arrow: a 5 × 8 triangle pointing right, centred
    // vertically. At the 11-pixel width, x = left + max(2, (11 - 5) / 2) = left + 3, so the
    // triangle spans left+3 to left+8.
    void paintSection(QPainter* p, const QRect& area, int secao) const override {
        p->save();
        p->fillRect(area, kFaceIndicador);
        p->setPen(kLinhasGrade);
        p->drawLine(area.bottomLeft(), area.bottomRight());
        p->drawLine(area.topRight(), area.bottomRight());
        if (grade_->currentIndex().isValid() && grade_->currentIndex().row() == secao) {
            const int meio = area.center().y();
            const int x = area.left() + std::max(2, (area.width() - 5) / 2);
            QPainterPath seta;
            seta.moveTo(x, meio - 4);
            seta.lineTo(x + 5, meio);
            seta.lineTo(x, meio + 4);
            seta.closeSubpath();
            p->setRenderHint(QPainter::Antialiasing);
            p->fillPath(seta, Qt::black);
        }
        p->restore();
    }

private:
    QTableView* grade_;
};

}  // namespace

// Both scroll bars are hidden, but the vertical one still holds the scroll position that paging
// and definirLinhas read and set. With ScrollPerItem its value counts rows, so adding a page's row
// count scrolls by exactly that many rows.
TGradeConsolidado::TGradeConsolidado(QWidget* parent) : QTableView(parent), modelo_(new ModeloConsolidado(this)) {
    setObjectName(QStringLiteral("dbgConsulta"));
    setModel(modelo_);
    setItemDelegate(new PintorConsolidado(this));
    setVerticalHeader(new Indicador(this));
    verticalHeader()->setFixedWidth(kLarguraIndicador);
    horizontalHeader()->hide();  // no title row: the caption strip above names the columns
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the scroll buttons page it
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setStyleSheet(QStringLiteral("QTableView { background-color: #D3E7D3; gridline-color: #A0A0A0; border: 1px solid #404040; }"));
    // Design widths and the default 22 points until the form calls definirLarguras and
    // definirFontePontos with its own values.
    definirLarguras(1.0);
    definirFontePontos(22);

    // Repainting the header viewport moves the arrow with the current row. The signal goes out
    // only for moves that no reload or silent selection is making.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex&) {
                verticalHeader()->viewport()->update();
                if (!definindo_ && atual.isValid()) emit linhaAlterada(atual.row());
            });
}

// Reads the scroll position before the reset, which moves it to the top. The flag stays set across
// the reset, because dropping the current index would otherwise look like a user move.
void TGradeConsolidado::definirLinhas(const std::vector<LinhaConsolidado>& linhas, int linhaAtual) {
    // The rows the cook was looking at stay on screen across refreshes.
    const int topo = verticalScrollBar()->value();
    definindo_ = true;
    modelo_->definir(linhas);
    for (int c = 0; c < nColunas; ++c) setColumnWidth(c, larguras_[c]);  // as they were before the reset
    AjustarAlturasDasLinhas(this, {colDescricao});
    definindo_ = false;
    // Restored after the flag is cleared; setting the scroll bar changes no current row, so no
    // signal can follow.
    verticalScrollBar()->setValue(topo);
    selecionar(linhaAtual, false);
}

// An empty grid or a negative row changes nothing, so -1 leaves no row selected. A row past the
// end is clamped: 15 in a 10-row grid selects row 9. With avisar false, definindo_ holds back
// linhaAlterada for this change.
void TGradeConsolidado::selecionar(int linha, bool avisar) {
    const int n = quantidadeLinhas();
    if (n == 0 || linha < 0) return;
    linha = std::min(linha, n - 1);
    definindo_ = !avisar;
    const QModelIndex indice = modelo_->index(linha, 0);
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(indice);
    definindo_ = false;
}

int TGradeConsolidado::linhaAtual() const {
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

int TGradeConsolidado::quantidadeLinhas() const { return modelo_->rowCount(); }

QString TGradeConsolidado::textoCelula(int linha, Coluna coluna) const { return modelo_->texto(linha, coluna); }

// Counts rows of the default height in the viewport, e.g. a 600-pixel viewport with 40-pixel rows
// gives 15. Both max calls keep the result at least 1 even before the view has a height.
int TGradeConsolidado::linhasPorPagina() const {
    const int altura = std::max(1, verticalHeader()->defaultSectionSize());
    return std::max(1, viewport()->height() / altura);
}

// Scrolls first, then moves the current row by the same count, clamped to the list. For example,
// row 3 with 15 rows per page and 12 rows in all goes to row 11. The selection notifies listeners,
// and scrollTo keeps the new row visible if the clamp left it off screen.
int TGradeConsolidado::paginar(int paginas) {
    if (quantidadeLinhas() == 0) return -1;
    // The whole page moves, the current row keeping its place on screen where it can.
    const int passo = paginas * linhasPorPagina();
    verticalScrollBar()->setValue(verticalScrollBar()->value() + passo);
    selecionar(std::clamp(linhaAtual() + passo, 0, quantidadeLinhas() - 1), true);
    return linhaAtual();
}

int TGradeConsolidado::paginarAcima() { return paginar(-1); }

int TGradeConsolidado::paginarAbaixo() { return paginar(1); }

// Row height is the font's line height plus 6. It is set as both the minimum and the default, so
// no row is drawn shorter than the text.
void TGradeConsolidado::definirFontePontos(int pontos) {
    pontos_ = pontos;
    QFont fonte;
    // Verdana where installed; DejaVu Sans, drawn after it, takes its place elsewhere.
    fonte.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    fonte.setBold(true);
    ui::definirPontos(fonte, pontos);
    setFont(fonte);
    // The height is taken from the font asked for, before the widget resolves it.
    const int altura = QFontMetrics(fonte).height() + 6;
    verticalHeader()->setMinimumSectionSize(altura);
    verticalHeader()->setDefaultSectionSize(altura);
    AjustarAlturasDasLinhas(this, {colDescricao});
}

// Each width is the design width times the factor, rounded to the nearest pixel: at 1.25, 126
// becomes 158 and 559 becomes 699. The widths are kept in larguras_ so definirLinhas can put them
// back after a reset.
void TGradeConsolidado::definirLarguras(double escala) {
    for (int c = 0; c < nColunas; ++c) {
        larguras_[c] = static_cast<int>(std::lround(kLargurasColunas[c] * escala));
        setColumnWidth(c, larguras_[c]);
    }
    AjustarAlturasDasLinhas(this, {colDescricao});
}

}  // namespace trp
