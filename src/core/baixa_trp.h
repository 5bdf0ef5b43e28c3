#pragma once
// The completion write-back: marks production rows as produced with the server's
// finish time and, when the station records production times, stamps the same time on
// the sale or pre-sale items. Every view completes through these sequences.
//
// A failing statement is reported by ExecutarSQL and the sequence goes on with the next
// one; the final commit commits what succeeded. Errors outside the statements (reading
// the server's time, starting or committing a transaction) are thrown to the view's guard.

#include "services/tmd.h"
#include "core/baixa_sql.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <chrono>
#include <cstdint>
#include <functional>

namespace trp::baixa {

// The finish time of one completion: the server's time of day, whole seconds.
QTime LerHoraFim(TMD& md);

// The shared values of a completion's statements: store, station and finish time.
Contexto ContextoDaEstacao(const TMD& md, const QTime& fim);

// What one item completion wrote.
struct ItemBaixado {
    QTime fim;
    QDate data;              // CAI_DATA of the chosen row
    std::int64_t ven = 0;    // VEN_CONTROLE
    std::int64_t ctrl = 0;   // TRP_CTRLVENDA
    QString lanctos;         // VIT_NUMLANCTO of the group, "5,6,7"
    QString seqs;            // TRP_SEQ of the group
};

// Item scope, for the single-order and the all-items views (Baixa_Trp).
// cdsTRP is the view's in-memory item list (columns CAI_DATA, VEN_CONTROLE,
// TRP_CTRLVENDA, TRP_SEQ, TRP_SEQAUX, VIT_NUMLANCTO) with its cursor on the chosen row;
// the group is that row's main row and its components.
//   1. reads the finish time, the row's values and the group's lists; the cursor is
//      then on the row after the group (the last row when the group ends the list);
//   2. runs T1, committed at once;
//   3. calls aposBaixarLinhas (may be empty): the view's own reload or refresh step,
//      with the list's cursor as step 1 left it; the list may be reloaded there, it is
//      not read again;
//   4. when the station records production times, writes the group's sale items (or
//      pre-sale items and the items of the sale the pre-sale became) in a second
//      transaction.
ItemBaixado BaixarItem(TMD& md, db::Dataset& cdsTRP, const std::function<void()>& aposBaixarLinhas);

// The values of an order, as every row of it carries them.
struct Pedido {
    QDate data;              // CAI_DATA
    std::int64_t ven = 0;    // VEN_CONTROLE, 0 or less for a pre-sale
    std::int64_t ctrl = 0;   // TRP_CTRLVENDA, the pre-sale's control for a pre-sale
    QTime ini;               // TRP_HRPRODUCAOINI
};
// Reads them from the current row of an item list.
Pedido LerPedido(const db::Dataset& cdsTRP);

// The row whose order is sent to the ticket panel.
struct LinhaPainel {
    QDate data;
    int seq = 0;
    int seqAux = 0;
};
// Reads CAI_DATA, TRP_SEQ and TRP_SEQAUX from the current row of an item list.
LinhaPainel LerLinhaPainel(const db::Dataset& cdsTRP);

// Order scope (the "Baixar Pedido" of the single-order view with Aberto, of the
// all-items view with AbertoOuCancelado): one transaction with the sale items first,
// then the order's rows, the commit, and then the order's ticket sent to the panel when
// the station feeds one. Returns the finish time written.
QTime BaixarPedido(TMD& md, const Pedido& pedido, SituacoesAbertas situacoes, const LinhaPainel& linhaPainel);

// How an order completion waits for another terminal before it tries again (100 ms
// each time); tests put their own wait here. nullptr puts the real sleep back.
using EsperaConflito = std::function<void(std::chrono::milliseconds)>;
void definirEsperaConflito(EsperaConflito espera);

// The values of a sale chosen by the automatic completion.
struct Venda {
    QDate data;
    std::int64_t ven = 0;
    std::int64_t ctrl = 0;
};

// Sale scope (automatic completion of the all-items view): in the transaction the view
// has started, the sale items of the sale's open and cancelled rows and then every such
// row of the sale on the station. The view reads the finish time and commits.
void BaixarVenda(TMD& md, const Venda& venda, const QTime& fim);

// The sale-item statements on their own, for the views that run their own variants.
// Item scope: V1, or P1, Q1 and V1 for the pre-sale's sale. Order scope: V2, or P2, Q2
// and V2. Each runs with mode 0 in the transaction already started.
void GravarItensVendaItem(TMD& md, const Contexto& c, const QDate& data, std::int64_t ven, std::int64_t ctrl,
                          const QString& lanctos);
struct OpcoesItensVenda {
    // The transaction the statements run in (and the pre-sale is read in).
    std::uint8_t transacao = transacao::Principal;
    // The pre-sale's sale is stamped through the rows' own number (the pre-sale's),
    // which is what they carry; otherwise through the sale's number.
    bool vendaDaPreVendaPelasLinhas = false;
};
void GravarItensVendaPedido(TMD& md, const Contexto& c, const QDate& data, std::int64_t ven, std::int64_t ctrl,
                            SituacoesAbertas situacoes, const OpcoesItensVenda& opcoes = {});

// One order completion's transaction: starts it, reads the finish time, runs the
// statements and commits. Another terminal holding the same rows (completing the same
// order at that moment) makes it roll back, wait a moment and run again, so the cook
// sees no error for rows the other terminal is producing. Returns the finish time.
QTime ExecutarComEspera(TMD& md, const std::function<void(const Contexto&)>& instrucoes);

}  // namespace trp::baixa
