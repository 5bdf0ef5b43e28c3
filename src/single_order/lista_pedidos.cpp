/*
 * Keeps the single-order list's current entry and its at-start and at-end flags over a
 * FonteListaPedidos that answers each move with one query. Carregar swaps in a new source and puts
 * off reading the first entry. Vazia, Eof, Proximo, Anterior and Atual read it the first time they
 * need it. The locates, Primeiro and Ultimo overwrite it directly. On a closed list every move
 * returns at once, so Fechar's flags stay set.
 */
#include "single_order/lista_pedidos.h"

#include "single_order/lista_pedidos_fontes.h"

namespace trp {

namespace {
// Atual returns this when there is no entry, so callers always get a reference to zero values.
const EntradaPedido kEntradaVazia{};
}

// NULL flags count, so a NULL key column and a zero are different orders; MIN_SEQ and QTDE_FECHADO
// are ignored.
bool EntradaPedido::mesmoPedido(const EntradaPedido& outra) const {
    return LOJ_CODIGO == outra.LOJ_CODIGO && VEN_CONTROLE == outra.VEN_CONTROLE &&
           TRP_CTRLVENDA == outra.TRP_CTRLVENDA && CAI_DATA == outra.CAI_DATA && TRP_CODIGO == outra.TRP_CODIGO &&
           TRP_HRPRODUCAOINI == outra.TRP_HRPRODUCAOINI && horaNula == outra.horaNula && venNula == outra.venNula &&
           ctrlNulo == outra.ctrlNulo;
}

ListaPedidos::ListaPedidos(TMD& md) : md_(md) {}
ListaPedidos::~ListaPedidos() = default;

void ListaPedidos::Fechar() {
    fonte_.reset();
    atual_.reset();
    primeiraPendente_ = false;
    bof_ = eof_ = true;
}

void ListaPedidos::Carregar(const QString& situacao) {
    Fechar();
    fonte_ = criarFonteListaPedidos(md_, situacao);
    primeiraPendente_ = true;
    bof_ = true;
    eof_ = false;
}

// Runs the deferred read once per load; an empty first answer sets at-end, while at-start stays as
// Carregar left it.
void ListaPedidos::resolverPrimeira() {
    if (!primeiraPendente_) return;
    primeiraPendente_ = false;
    atual_ = fonte_->primeira();
    if (!atual_) eof_ = true;
}

bool ListaPedidos::Vazia() {
    resolverPrimeira();
    return !atual_;
}

bool ListaPedidos::Bof() { return bof_; }

bool ListaPedidos::Eof() {
    resolverPrimeira();
    return eof_;
}

// A failed locate leaves the current entry, both flags and any pending first read untouched.
bool ListaPedidos::localizada(std::optional<EntradaPedido> achada) {
    if (!achada) return false;
    primeiraPendente_ = false;
    atual_ = std::move(achada);
    bof_ = eof_ = false;
    return true;
}

bool ListaPedidos::LocalizarMinSeq(std::int64_t minSeq) {
    return fonte_ && localizada(fonte_->localizarMinSeq(minSeq));
}

bool ListaPedidos::LocalizarCtrlVenda(std::int64_t ctrlVenda) {
    return fonte_ && localizada(fonte_->localizarCtrlVenda(ctrlVenda));
}

bool ListaPedidos::LocalizarMinSeqOuCtrlVenda(std::int64_t minSeq, std::int64_t ctrlVenda) {
    return fonte_ && localizada(fonte_->localizarMinSeqOuCtrlVenda(minSeq, ctrlVenda));
}

void ListaPedidos::Proximo() {
    if (!fonte_) return;
    resolverPrimeira();
    // With no current entry there is nothing to step from, so at-end is set as on the last entry.
    std::optional<EntradaPedido> seguinte = atual_ ? fonte_->seguinte(*atual_) : std::nullopt;
    if (!seguinte) {
        eof_ = true;
        return;
    }
    atual_ = seguinte;
    bof_ = eof_ = false;
}

void ListaPedidos::Anterior() {
    if (!fonte_) return;
    resolverPrimeira();
    std::optional<EntradaPedido> anterior = atual_ ? fonte_->anterior(*atual_) : std::nullopt;
    if (!anterior) {
        bof_ = true;
        return;
    }
    atual_ = anterior;
    bof_ = eof_ = false;
}

void ListaPedidos::Primeiro() {
    if (!fonte_) return;
    primeiraPendente_ = false;
    atual_ = fonte_->primeira();
    bof_ = true;
    // Both flags end up set only when the list is empty.
    eof_ = !atual_;
}

void ListaPedidos::Ultimo() {
    if (!fonte_) return;
    primeiraPendente_ = false;
    atual_ = fonte_->ultima();
    eof_ = true;
    bof_ = !atual_;
}

const EntradaPedido& ListaPedidos::Atual() {
    if (!fonte_) return kEntradaVazia;
    resolverPrimeira();
    return atual_ ? *atual_ : kEntradaVazia;
}

}  // namespace trp
