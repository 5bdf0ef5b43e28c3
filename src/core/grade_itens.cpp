/*
 * Implements the item grid: a three-column model over LinhaGrade rows, a delegate that paints each
 * cell in its situation's colours, the row-indicator header and the caption strip. The form calls
 * definirLinhas and definirLinhaAtual. Both raise silencioso_ while they move the selection, so
 * only the user's own moves reach linhaAlterada. Row heights come from AjustarAlturasDasLinhas,
 * which runs again whenever the rows or the font change, since both alter how the description
 * wraps. Paging moves the current row by the number of default-height rows that fit in the
 * viewport.
 */
#include "core/grade_itens.h"

#include "ui/construtores.h"
#include "ui/fontes.h"
#include "core/exibicao_pedido.h"
#include "core/exibicao_pedido_figuras.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace trp {

namespace {

const QColor kFundoGrade(0xB0, 0xE2, 0xFF);
constexpr int kLarguraIndicador = 12;

// Paints each cell in its row's colours; the status column shows only its mark.
class PintorItens : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        // Only TGradeItens installs this delegate, and its model is a TModeloItens, so the cast
        // matches the model the index comes from.
        const auto* modelo = static_cast<const TModeloItens*>(indice.model());
        const LinhaGrade& linha = modelo->linhas()[static_cast<size_t>(indice.row())];
        const bool selecionada = opcao.state & QStyle::State_Selected;
        // The selected state is passed in, so a selected row takes its own colours from
        // CoresDaLinha rather than the style's highlight.
        const CoresLinha cores = CoresDaLinha(linha.TRP_SITUACAO, selecionada);
        p->save();
        p->fillRect(opcao.rect, cores.fundo);
        if (indice.column() == coluna_grade::Status) {
            // The status column has no model data: its mark is chosen from the situation. A null
            // pixmap leaves just the background.
            const QPixmap icone = IconeStatus(IconeDaSituacao(linha.TRP_SITUACAO));
            if (!icone.isNull()) p->drawPixmap(opcao.rect.left() + 6, opcao.rect.top() + 5, icone);
        } else {
            p->setFont(opcao.font);
            // When the colours ask for highlight text, the palette's highlighted-text colour
            // replaces the row's own text colour.
            p->setPen(cores.textoDeDestaque ? opcao.palette.color(QPalette::HighlightedText) : cores.texto);
            const bool numero = indice.column() == coluna_grade::Qtde;
            const Qt::Alignment alinhamento = numero ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
            // Text is inset 2 pixels on each side of the cell.
            const QRect area = opcao.rect.adjusted(2, 0, -2, 0);
            const QString texto = indice.data().toString();
            // A quantity wider than its column is drawn smaller, never cut.
            if (numero) p->setFont(ui::FonteQueCabe(opcao.font, texto, area.width()));
            p->drawText(area, alinhamento | kTextoQuebrado, texto);
        }
        p->restore();
    }
};

}  // namespace

// ---- Model ----------------------------------------------------------------------

void TModeloItens::definirLinhas(std::vector<LinhaGrade> linhas) {
    // TGradeItens::definirLinhas saves the current row before this reset and sets it again
    // afterwards.
    beginResetModel();
    linhas_ = std::move(linhas);
    endResetModel();
}

int TModeloItens::rowCount(const QModelIndex& pai) const {
    // The table is flat: a valid parent has no children.
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

// The three columns are status, description and quantity.
int TModeloItens::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : 3; }

QVariant TModeloItens::data(const QModelIndex& indice, int papel) const {
    // Only the display text is answered. Colours, alignment and wrapping all come from the
    // delegate.
    if (!indice.isValid() || papel != Qt::DisplayRole) return {};
    const LinhaGrade& l = linhas_[static_cast<size_t>(indice.row())];
    if (indice.column() == coluna_grade::Descricao) return l.TRP_DESCRICAO;
    if (indice.column() == coluna_grade::Qtde) return l.Qtde;
    // The status column returns no data.
    return {};
}

// ---- Grid -----------------------------------------------------------------------

void ConfigurarGradeDeLinhas(QTableView* g) {
    // The new header is parented to the grid, so the grid owns it.
    g->setVerticalHeader(new TIndicadorLinha(g));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setShowGrid(true);
    g->setWordWrap(false);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the scroll buttons beside the grid page it
    // Scrolling per item lands the view on row boundaries.
    g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    g->setAutoFillBackground(true);
    QPalette p = g->palette();
    p.setColor(QPalette::Base, kFundoGrade);
    p.setColor(QPalette::Window, kFundoGrade);
    p.setColor(QPalette::Text, Qt::blue);
    g->setPalette(p);
}

void AjustarAlturasDasLinhas(QTableView* g, std::initializer_list<int> colunas) {
    QHeaderView* h = g->verticalHeader();
    // For TGradeItens, the minimum is the default row height set by definirFontePontos.
    const int minima = h->defaultSectionSize();
    const QFontMetrics fm(g->font());
    // For example, a default height of 24 with a font height of 18 leaves 6.
    const int folga = minima - fm.height();  // above and below the text of a one-line row
    const QAbstractItemModel* modelo = g->model();
    // Every row is recomputed, so a row whose text no longer wraps shrinks back to the minimum.
    for (int r = 0; r < modelo->rowCount(); ++r) {
        int altura = minima;
        for (int c : colunas) {
            const QString texto = modelo->index(r, c).data().toString();
            const int largura = std::max(1, g->columnWidth(c) - 6);  // the painters' margins
            // Text that fits on one line keeps the minimum height and skips the wrapped measure
            // below.
            if (fm.horizontalAdvance(texto) <= largura) continue;
            // The very tall rectangle leaves the height unlimited. Two wrapped lines of 18 pixels
            // with a gap of 6 give a 42-pixel row.
            const QRect r0 = fm.boundingRect(QRect(0, 0, largura, 1 << 20), Qt::AlignLeft | kTextoQuebrado, texto);
            altura = std::max(altura, r0.height() + folga);
        }
        // Only rows whose height changed are resized.
        if (h->sectionSize(r) != altura) h->resizeSection(r, altura);
    }
}

TGradeItens::TGradeItens(QWidget* parent) : QTableView(parent) {
    // The model is set first, so the three columns exist when their widths are set below.
    setModel(&modelo_);
    setItemDelegate(new PintorItens(this));
    horizontalHeader()->hide();  // no title row
    ConfigurarGradeDeLinhas(this);
    setColumnWidth(coluna_grade::Status, 30);
    setColumnWidth(coluna_grade::Descricao, 598);
    setColumnWidth(coluna_grade::Qtde, 100);
    resize(770, height());
    definirFontePontos(12);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex&) {
                // Repaints the indicator so its arrow follows the new current row.
                verticalHeader()->viewport()->update();
                // While silencioso_ is raised, moves made by definirLinhas or definirLinhaAtual do
                // not echo back to the form.
                if (!silencioso_ && atual.isValid()) emit linhaAlterada(atual.row());
            });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& indice) { emit linhaDuploClique(indice.row()); });
}

void TGradeItens::definirFontePontos(int pontos) {
    QFont f = ui::fontePontos(pontos);
    setFont(f);
    // Room for the status mark (16 high, 5 from the top) and the text.
    const int altura = std::max(QFontMetrics(f).height() + 6, 24);
    verticalHeader()->setMinimumSectionSize(altura);
    verticalHeader()->setDefaultSectionSize(altura);
    // Rows are re-measured with the new font's metrics.
    AjustarAlturasDasLinhas(this, {coluna_grade::Descricao});
}

void TGradeItens::definirLinhas(std::vector<LinhaGrade> linhas) {
    // This is -1 on an empty grid, which the clamp below turns into row 0.
    const int antes = linhaAtual();
    silencioso_ = true;
    modelo_.definirLinhas(std::move(linhas));
    silencioso_ = false;
    AjustarAlturasDasLinhas(this, {coluna_grade::Descricao});
    // For example, row 7 with 5 new rows goes to row 4. With no rows, there is no current row.
    if (modelo_.rowCount() > 0) definirLinhaAtual(std::clamp(antes, 0, modelo_.rowCount() - 1));
}

int TGradeItens::linhaAtual() const {
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

void TGradeItens::definirLinhaAtual(int linha) {
    silencioso_ = true;
    moverPara(linha);
    silencioso_ = false;
}

void TGradeItens::moverPara(int linha) {
    // With no rows there is nothing to select.
    if (modelo_.rowCount() == 0) return;
    linha = std::clamp(linha, 0, modelo_.rowCount() - 1);
    const QModelIndex indice = modelo_.index(linha, coluna_grade::Descricao);
    // ClearAndSelect with Rows keeps a single whole-row selection, and scrollTo brings that row
    // into view.
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(indice);
}

int TGradeItens::linhasPorPagina() const {
    const int altura = verticalHeader()->defaultSectionSize();
    // The count uses the default row height, and it is at least 1. A 480-pixel viewport with
    // 24-pixel rows gives 20.
    return std::max(1, viewport()->height() / std::max(1, altura));
}

int TGradeItens::paginarAcima() {
    // With no current row, paging starts from row 0. moverPara clamps the result, so row 5 with a
    // page of 20 lands on row 0.
    definirLinhaAtual(std::max(0, linhaAtual()) - linhasPorPagina());
    return linhaAtual();
}

int TGradeItens::paginarAbaixo() {
    // Going past the last row clamps to the last row.
    definirLinhaAtual(std::max(0, linhaAtual()) + linhasPorPagina());
    return linhaAtual();
}

void TGradeItens::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    // An empty grid still shows its one selected, empty row.
    if (modelo_.rowCount() == 0) {
        // This runs after the base paint, so the strip is drawn over the empty viewport.
        QPainter p(viewport());
        p.fillRect(QRect(0, 0, viewport()->width(), verticalHeader()->defaultSectionSize()),
                   palette().color(QPalette::HighlightedText));
    }
}

// ---- Row indicator --------------------------------------------------------------

TIndicadorLinha::TIndicadorLinha(QTableView* grade) : QHeaderView(Qt::Vertical, grade), grade_(grade) {
    // Fixed sections cannot be dragged by the user, but resizeSection from AjustarAlturasDasLinhas
    // still sets their heights.
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedWidth(kLarguraIndicador);
    setSectionsClickable(false);
}

void TIndicadorLinha::paintSection(QPainter* p, const QRect& area, int secao) const {
    p->save();
    // Each section gets a button-coloured background with a Mid-coloured line on its bottom and
    // right edges.
    p->fillRect(area, palette().color(QPalette::Button));
    p->setPen(palette().color(QPalette::Mid));
    p->drawLine(area.bottomLeft(), area.bottomRight());
    p->drawLine(area.topRight(), area.bottomRight());
    // The arrow follows the grid's current row; the grid repaints this header whenever that row
    // changes.
    if (grade_->currentIndex().isValid() && grade_->currentIndex().row() == secao) {
        // A small black triangle pointing at the row.
        const int meio = area.center().y();
        QPainterPath seta;
        // The triangle is 5 pixels wide and 8 tall, starting 3 pixels from the section's left
        // edge.
        seta.moveTo(area.left() + 3, meio - 4);
        seta.lineTo(area.left() + 8, meio);
        seta.lineTo(area.left() + 3, meio + 4);
        seta.closeSubpath();
        p->setRenderHint(QPainter::Antialiasing);
        p->fillPath(seta, Qt::black);
    }
    p->restore();
}

// ---- Column captions ------------------------------------------------------------

TLegendasColunas::TLegendasColunas(QWidget* parent) : QWidget(parent) {
    resize(806, 34);
    auto legenda = [this](const QString& texto, int x) {
        QLabel* l = ui::Legenda(this, {}, texto);
        // Each caption is centred vertically in the 34-pixel strip.
        l->move(x, (34 - l->height()) / 2);
    };
    legenda(QStringLiteral("Descrição Produto"), 57);
    legenda(QStringLiteral("Quantidade"), 646);
}

}  // namespace trp
