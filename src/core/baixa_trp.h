#pragma once
// The completions of the single-order and the all-items views, over the one write-back
// rule (core/escrita_producao.h): the rows each action names are read from the view's
// in-memory item list, as the cook saw them.

#include "services/tmd.h"
#include "core/baixa_sql.h"
#include "core/escrita_producao.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>

namespace trp::baixa {

// The values of an order, as every row of it carries them.
struct Pedido {
    QDate data;              // CAI_DATA
    std::int64_t ven = 0;    // VEN_CONTROLE, 0 or less for a pre-sale
    std::int64_t ctrl = 0;   // TRP_CTRLVENDA, the pre-sale's control for a pre-sale
    QTime ini;               // TRP_HRPRODUCAOINI
    bool operator==(const Pedido&) const = default;
};
// Reads them from the current row of an item list.
Pedido LerPedido(const db::Dataset& cdsTRP);
escrita::ChavePedido Chave(const Pedido& p);

// Item scope: the current row's item (its main row and its components). Of them, the
// rows the list shows in an open situation (situacoes) are produced, with their sale or
// pre-sale items, in one transaction. The list's cursor is then on the row after the
// group (the last row when the group ends the list). A list with no row writes nothing.
escrita::Resultado BaixarItem(TMD& md, db::Dataset& cdsTRP, SituacoesAbertas situacoes);

// Order scope: the order of the current row. The rows of the list that belong to it and
// show an open situation are produced, with their sale items, and the order's ticket is
// called when none of its rows is left open.
// automatica: the view completes it by itself, the order being past its time.
escrita::Resultado BaixarPedido(TMD& md, const db::Dataset& cdsTRP, SituacoesAbertas situacoes,
                                bool automatica = false);

// Automatic completion of an order past its time: every row of the order still open or
// cancelled when the write runs; no ticket (nobody finished it).
escrita::Resultado BaixarPedidoVencido(TMD& md, const Pedido& pedido);

}  // namespace trp::baixa
