/*
 * Provides the model and the view of the all-items grid. TModeloTodos keeps its rows sorted by
 * ChaveTodos and merges each reload into them. It sends only the remove, insert and change signals
 * the difference needs, so rows that stay keep their place, selection and scroll. It also judges a
 * row late from the server time, moved forward by the local time elapsed since that reading.
 * PintorTodos paints each cell in the colours CoresDaLinhaTodos picks. TGradeTodos sets
 * silencioso_ around its own moves, so linhaAlterada reports only the cook's moves. lacuna_ keeps
 * a gap between rows when none is chosen, and touches become linhaTocada on release.
 */
#include "all_items/grade_todos.h"

#include "ui/fontes.h"
#include "core/exibicao_pedido_figuras.h"
#include "core/grade_itens.h"
#include "core/pedidos_reabertos.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace trp {

namespace {

constexpr int kIconeCancelado = 1;  // the red mark of the status icon list
// Column widths in pixels by coluna_todos index; their sum, 813, is less than the 834 pixels left
// of the 60-pixel scroll strip.
constexpr int kLarguras[coluna_todos::Quantidade] = {30, 190, 90, 60, 350, 93};

bool alinhadaDireita(int coluna) { return coluna == coluna_todos::Pedido || coluna == coluna_todos::Qtde; }

// Paints each cell in its row's colours; the status column shows only the mark of a
// cancelled row over a cleared cell.
class PintorTodos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        // The delegate serves only this model, so the cast and the row index into its rows hold.
        const auto* modelo = static_cast<const TModeloTodos*>(indice.model());
        const LinhaTodos& linha = modelo->linhas()[static_cast<std::size_t>(indice.row())];
        const bool selecionada = opcao.state & QStyle::State_Selected;
        const CoresTodos cores = CoresDaLinhaTodos(linha.TRP_SITUACAO, modelo->vencida(linha), selecionada);
        p->save();
        // A cancelled row's status cell gets the base colour and the red mark; every other status
        // cell is painted in the row's colours with the empty text data gives it.
        if (indice.column() == coluna_todos::Status && linha.TRP_SITUACAO == QLatin1String("C")) {
            p->fillRect(opcao.rect, opcao.palette.color(QPalette::Base));
            const QPixmap icone = IconeStatus(kIconeCancelado);
            if (!icone.isNull()) p->drawPixmap(opcao.rect.left() + 6, opcao.rect.top() + 5, icone);
        } else {
            p->fillRect(opcao.rect, cores.fundo);
            p->setFont(opcao.font);
            // A selected row may ask for the palette's highlight-text colour instead of a fixed
            // one.
            p->setPen(cores.textoDeDestaque ? opcao.palette.color(QPalette::HighlightedText) : cores.texto);
            const bool numero = alinhadaDireita(indice.column());
            const Qt::Alignment alinhamento = (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            // Two pixels of padding on each side.
            const QRect area = opcao.rect.adjusted(2, 0, -2, 0);
            const QString texto = indice.data().toString();
            // An order number or a quantity wider than its column is drawn smaller, never cut.
            if (numero) p->setFont(ui::FonteQueCabe(opcao.font, texto, area.width()));
            p->drawText(area, alinhamento | kTextoQuebrado, texto);
        }
        p->restore();
    }
};

}  // namespace

// ---- Model ----------------------------------------------------------------------

void TModeloTodos::atualizar(const std::vector<LinhaTodos>& novas) {
    std::size_t i = 0;
    std::size_t j = 0;
    int inicioAlteradas = -1;
    auto fecharAlteradas = [&](std::size_t fim) {
        if (inicioAlteradas < 0) return;
        emit dataChanged(index(inicioAlteradas, 0), index(static_cast<int>(fim) - 1, coluna_todos::Quantidade - 1));
        inicioAlteradas = -1;
    };
    // i walks the old rows and j the new ones, both in key order. For example, old keys [1, 2, 4]
    // and new keys [2, 3, 4′] remove row 0, keep 2, insert 3 at row 1, and replace 4 with 4′,
    // which is reported by one dataChanged over row 2.
    while (i < linhas_.size() || j < novas.size()) {
        // The old key is smaller than the next new key, or the new rows are used up, so the old
        // row has left the list.
        const bool saiu = i < linhas_.size() && (j == novas.size() || linhas_[i].chave < novas[j].chave);
        if (saiu) {
            fecharAlteradas(i);
            std::size_t fim = i + 1;
            while (fim < linhas_.size() && (j == novas.size() || linhas_[fim].chave < novas[j].chave)) ++fim;
            beginRemoveRows({}, static_cast<int>(i), static_cast<int>(fim) - 1);
            // i stays where it is, because the next old row moves down into this position.
            linhas_.erase(linhas_.begin() + static_cast<std::ptrdiff_t>(i), linhas_.begin() + static_cast<std::ptrdiff_t>(fim));
            endRemoveRows();
            continue;
        }
        // The new key is smaller than the old key, or the old rows are used up: the new row enters
        // at position i.
        const bool entrou = i == linhas_.size() || novas[j].chave < linhas_[i].chave;
        if (entrou) {
            fecharAlteradas(i);
            std::size_t fim = j + 1;
            while (fim < novas.size() && (i == linhas_.size() || novas[fim].chave < linhas_[i].chave)) ++fim;
            const std::size_t quantas = fim - j;
            beginInsertRows({}, static_cast<int>(i), static_cast<int>(i + quantas) - 1);
            linhas_.insert(linhas_.begin() + static_cast<std::ptrdiff_t>(i),
                           novas.begin() + static_cast<std::ptrdiff_t>(j), novas.begin() + static_cast<std::ptrdiff_t>(fim));
            endInsertRows();
            // i skips past the inserted rows so it points at the same old row as before.
            i += quantas;
            j = fim;
            continue;
        }
        // Same key: an unchanged row ends any pending run of changes, and a changed one is copied
        // and starts or extends the run.
        if (linhas_[i] == novas[j]) {
            fecharAlteradas(i);
        } else {
            linhas_[i] = novas[j];
            if (inicioAlteradas < 0) inicioAlteradas = static_cast<int>(i);
        }
        ++i;
        ++j;
    }
    // Flushes a run of changes that reaches the end of the list.
    fecharAlteradas(i);
}

void TModeloTodos::definirRegraCor(bool mudarCor, std::int64_t limiteSegundos) {
    mudarCor_ = mudarCor;
    limite_ = limiteSegundos;
}

void TModeloTodos::definirRelogio(const QDateTime& servidor) {
    servidor_ = servidor;
    // The stopwatch restarts with each server time, so vencida adds only the time elapsed since
    // this reading.
    desdeRelogio_.start();
}

bool TModeloTodos::vencida(const LinhaTodos& linha) const {
    // Without the station's rule or a server time, no row is late.
    if (!mudarCor_ || !servidor_.isValid()) return false;
    const QDateTime agora = servidor_.addMSecs(desdeRelogio_.isValid() ? desdeRelogio_.elapsed() : 0);
    return LinhaVencida(linha.TRP_SITUACAO, mudarCor_,
                        TempoDecorridoPedido(agora, linha.chave.CAI_DATA, linha.TRP_HORA), limite_);
}

int TModeloTodos::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int TModeloTodos::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : coluna_todos::Quantidade; }

QVariant TModeloTodos::data(const QModelIndex& indice, int papel) const {
    // Only the display text comes from here; the delegate picks the colours.
    if (!indice.isValid() || papel != Qt::DisplayRole) return {};
    const LinhaTodos& l = linhas_[static_cast<std::size_t>(indice.row())];
    switch (indice.column()) {
    case coluna_todos::TipoVenda: return l.valores.Tipo_VendaRes;
    case coluna_todos::Pedido: return l.valores.Pedido;
    case coluna_todos::Senha: return l.TRP_SENHA;
    case coluna_todos::Descricao:
        // The reopened order's main rows say so until it is completed again.
        return l.reaberto && l.chave.TRP_SEQAUX <= 1 ? reabertos::kLegenda + QStringLiteral(" - ") + l.TRP_DESCRICAO
                                                    : l.TRP_DESCRICAO;
    case coluna_todos::Qtde: return l.valores.Qtde;
    default: return {};
    }
}

// ---- Grid -----------------------------------------------------------------------

TGradeTodos::TGradeTodos(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("dbgConsulta"));
    setModel(&modelo_);
    setItemDelegate(new PintorTodos(this));
    // The captions strip above the grid names the columns, so the grid shows no title row.
    horizontalHeader()->hide();  // no title row: the captions strip names the columns
    ConfigurarGradeDeLinhas(this);
    definirLarguras();
    // 12 points is the starting size; the window applies the station's size afterwards.
    definirFontePontos(12);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex&) {
                // The row header is repainted so it follows the current row.
                verticalHeader()->viewport()->update();
                if (!silencioso_ && atual.isValid()) emit linhaAlterada(atual.row());
            });
}

void TGradeTodos::definirLarguras() {
    for (int c = 0; c < coluna_todos::Quantidade; ++c) setColumnWidth(c, kLarguras[c]);
    ajustarAlturas();
}

// The sale type and the description (with the mark of a reopened order) may need two
// lines at the larger font.
void TGradeTodos::ajustarAlturas() { AjustarAlturasDasLinhas(this, {coluna_todos::TipoVenda, coluna_todos::Descricao}); }

void TGradeTodos::definirFontePontos(int pontos) {
    pontos_ = pontos;
    const QFont f = ui::fontePontos(pontos);
    setFont(f);
    // Room for the status mark (16 high, 5 from the top) and the text.
    const int altura = std::max(QFontMetrics(f).height() + 6, 24);
    verticalHeader()->setMinimumSectionSize(altura);
    verticalHeader()->setDefaultSectionSize(altura);
    ajustarAlturas();
}

void TGradeTodos::atualizar(const std::vector<LinhaTodos>& linhas, int linhaAtual) {
    // The first row on screen, by its key, stays first when it is still there.
    const int topo = rowAt(0);
    std::optional<ChaveTodos> chaveTopo;
    if (topo >= 0 && topo < modelo_.rowCount()) chaveTopo = modelo_.linhas()[static_cast<std::size_t>(topo)].chave;

    // The merge and the reselection are silenced, so neither is reported back as a move by the
    // cook.
    silencioso_ = true;
    modelo_.atualizar(linhas);
    ajustarAlturas();
    // A chosen row cancels any remembered gap.
    if (linhaAtual >= 0) lacuna_ = -1;
    if (linhaAtual >= 0 && linhaAtual < modelo_.rowCount())
        selectionModel()->setCurrentIndex(modelo_.index(linhaAtual, coluna_todos::Descricao),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    silencioso_ = false;

    if (chaveTopo) {
        const auto& l = modelo_.linhas();
        // The rows are sorted by key, so a binary search finds the old top row after the merge.
        const auto it = std::lower_bound(l.begin(), l.end(), *chaveTopo,
                                         [](const LinhaTodos& a, const ChaveTodos& c) { return a.chave < c; });
        // The scroll bar's value is taken as a row index, which puts the old top row back at the
        // top.
        if (it != l.end() && it->chave == *chaveTopo) verticalScrollBar()->setValue(static_cast<int>(it - l.begin()));
    }
    // Runs after the top is restored, so bringing the current row into view takes priority.
    if (linhaAtual >= 0 && linhaAtual < modelo_.rowCount()) scrollTo(modelo_.index(linhaAtual, 0));
    viewport()->update();  // colours follow the waiting time
}

int TGradeTodos::linhaAtual() const {
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

void TGradeTodos::definirLinhaAtual(int linha) {
    if (modelo_.rowCount() == 0) return;
    // Clamped into the list: paging up from row 3 by 15 lands on row 0, and paging past the end
    // lands on the last row.
    linha = std::clamp(linha, 0, modelo_.rowCount() - 1);
    lacuna_ = -1;
    silencioso_ = true;
    const QModelIndex indice = modelo_.index(linha, coluna_todos::Descricao);
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(indice);
    silencioso_ = false;
}

void TGradeTodos::definirSemEscolha(int lacuna) {
    if (modelo_.rowCount() == 0) return;
    // The gap may equal the row count, which means after the last row.
    lacuna_ = std::clamp(lacuna, 0, modelo_.rowCount());
    silencioso_ = true;
    // Clear empties the selection but still sets the current index, on the row at the gap or the
    // last row when the gap is past the end.
    selectionModel()->setCurrentIndex(modelo_.index(std::min(lacuna_, modelo_.rowCount() - 1), coluna_todos::Descricao),
                                      QItemSelectionModel::Clear);
    silencioso_ = false;
}

void TGradeTodos::keyPressEvent(QKeyEvent* e) {
    if (lacuna_ >= 0 && modelo_.rowCount() > 0 && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)) {
        // From a gap before row 3, Down picks row 3 and Up row 2; a gap past the end gives the
        // last row both ways.
        const int linha = std::clamp(lacuna_ - (e->key() == Qt::Key_Up ? 1 : 0), 0, modelo_.rowCount() - 1);
        definirLinhaAtual(linha);
        // definirLinhaAtual is silent, so the move is reported here by hand.
        emit linhaAlterada(linha);
        return;
    }
    QTableView::keyPressEvent(e);
}

int TGradeTodos::linhasPorPagina() const {
    // A 390-pixel viewport with 26-pixel rows gives 15; the result is never less than 1.
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

int TGradeTodos::paginarAcima() {
    // With no current row, paging counts from row 0.
    definirLinhaAtual(std::max(0, linhaAtual()) - linhasPorPagina());
    return linhaAtual();
}

int TGradeTodos::paginarAbaixo() {
    definirLinhaAtual(std::max(0, linhaAtual()) + linhasPorPagina());
    return linhaAtual();
}

// A touch completes the row it began on when it ends there: the row is made current at
// once, and a refresh between press and release moves the remembered row with its item
// (or forgets it when the item left the list).
void TGradeTodos::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QTableView::mousePressEvent(e);
    const QModelIndex indice = indexAt(e->position().toPoint());
    // A persistent index follows its row through inserts and removals and turns invalid when the
    // row is removed.
    toque_ = indice;
    inicioToque_ = e->position().toPoint();
    if (indice.isValid()) {
        definirLinhaAtual(indice.row());
        emit linhaAlterada(indice.row());
    }
}

// Moves are ignored, so dragging never changes the selection.
void TGradeTodos::mouseMoveEvent(QMouseEvent*) {}

void TGradeTodos::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QTableView::mouseReleaseEvent(e);
    const QPersistentModelIndex tocada = toque_;
    // Cleared first, so each press gives at most one touch.
    toque_ = QPersistentModelIndex();
    if (!tocada.isValid()) return;
    // A slide away from the row is no touch; the list moving under a still finger is.
    if ((e->position().toPoint() - inicioToque_).manhattanLength() > verticalHeader()->defaultSectionSize()) return;
    // The row is read now, so it follows any refresh that moved the item since the press.
    emit linhaTocada(tocada.row());
}

// The second tap of a double tap is the same touch: the first one completed its row,
// and the row that slid up under the finger since is not touched.
void TGradeTodos::mouseDoubleClickEvent(QMouseEvent*) { toque_ = QPersistentModelIndex(); }

}  // namespace trp
