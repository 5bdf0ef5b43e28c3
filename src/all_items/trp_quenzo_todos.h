#pragma once
// The all-items view's logic: every open and cancelled item of the station in one
// list, re-read every 2 seconds, with the automatic completion of orders waiting past
// the station's limit, the completion of an item or of an order, "Pendente" and the
// move to an order found by the search. The form TfrmTRPQuenzoTodos draws it and
// forwards the cook's keys, touches and the timer's ticks.

#include "core/descricoes_tipo_venda.h"
#include "core/escrita_producao.h"
#include "core/logica_tela.h"
#include "db/dataset.h"
#include "services/tmd.h"
#include "all_items/consultar_todos.h"
#include "all_items/exibicao_todos.h"

#include <QDateTime>
#include <QTime>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <vector>

namespace trp {

// What the logic asks the form to show; every call defaults to nothing, so the logic
// runs without a form (tests, benchmarks).
class TelaTRPQuenzoTodos {
public:
    virtual ~TelaTRPQuenzoTodos() = default;
    // The list was read again: the grid updates its rows in place and takes the
    // current row.
    virtual void ItensAlterados() {}
    // Only the current row moved.
    virtual void LinhaAtualAlterada() {}
    // The title bar's clock, the server's time of the last tick.
    virtual void Relogio(const QTime&) {}
    virtual void FocarGrade() {}
};

class TRPQuenzoTodosLogica : public LogicaTela {
public:
    explicit TRPQuenzoTodosLogica(TMD& md, QObject* parent = nullptr);

    void definirTela(TelaTRPQuenzoTodos* tela) { tela_ = tela ? tela : &telaNula_; }

    // cdsTRP: the station's rows, in the list's order; the cursor is the current row.
    const db::Dataset& cdsTRP() const { return cdsTRP_; }
    const std::vector<LinhaTodos>& linhas() const { return linhas_; }
    // The current row, from 0; -1 when the list is empty or no row is chosen (the row
    // the cook touched left the list).
    int LinhaAtual() const;
    // The server's date and time at the last tick: the rows' waiting times count from it.
    const QDateTime& HrServer() const { return hrServer_; }

    // The refresh tick: the automatic completion when the station hides orders after a
    // time, then the list read again with the grid back on its row (by its key), or on
    // the first row when that row is gone.
    void tmHoraTimer();
    // Completes the item of the current row (its main row and components); the grid
    // goes back to the remembered row bm or, when that row left the list, to the row
    // that took its place. Nothing while no row is chosen.
    void Baixa_Trp();
    // "Baixar Item [ENTER]": the same, with a message on an empty list.
    void btnBaixarItemClick();
    // "Baixar Pedido [F5]": after the confirmation, completes the order of the current
    // row, found from its main row.
    void btnBaixarPedidoClick();
    // "Pendente [F3]": the first open row.
    void btnPendenteClick();
    // The search found an order: the grid goes to its first row.
    void IrParaVenda(const VendaEncontrada& v);
    // The recall reopened an order: the list read again, the grid on its first row.
    void AposReabrir(const escrita::ChavePedido& pedido);
    // The view became active for the first time: the list, then "Pendente".
    void Ativar();

    // The cook moved the grid's current row (the arrow keys).
    void SelecionarLinha(int linha);
    // A touch on a row: it becomes the current row and its item is completed. When the
    // row leaves the list (produced, here or elsewhere), no row is chosen until the cook
    // picks one, so Enter cannot complete a row the cook did not touch.
    void TocarLinha(int linha);
    bool NenhumaLinhaEscolhida() const { return tocada_.has_value(); }
    // Where the touched row stood in the list while no row is chosen: the index of the
    // row after it (the list's size when it was the last).
    int Lacuna() const;
    // A key other than F2, F3 and F5: the current row is remembered as bm before the
    // key moves the grid.
    void TeclaPressionada();
    // The scroll buttons moved the grid by a page: the new row is remembered as bm.
    void RolarGrade(int novaLinha);

    std::optional<ChaveTodos> bm;  // the remembered grid row
    bool bRecarregar = false;      // an order completion asks the next tick to reload
    QTimer tmHora;                 // 2000 ms, the refresh tick

private:
    bool OcultarPedidosVencidos();
    void CarregarItens();
    std::optional<ChaveTodos> chaveAtual() const;
    bool irPara(const ChaveTodos& chave);
    // The row now in the place of one that left the list: the next one, or the last.
    void irParaSeguinte(const ChaveTodos& chave);
    void escolherLinha() { tocada_.reset(); }

    TMD& md_;
    TelaTRPQuenzoTodos telaNula_;
    TelaTRPQuenzoTodos* tela_ = &telaNula_;
    db::Dataset cdsTRP_;
    std::vector<LinhaTodos> linhas_;
    QDateTime hrServer_;
    DescricoesTipoVenda descricoes_;
    std::optional<ChaveTodos> tocada_;  // the touched row that left the list
};

}  // namespace trp
