#pragma once
// The orders this terminal reopened from the recall, kept until they are completed
// again: every view marks them ("REABERTO") without reading anything for it, so the
// mark costs a refresh nothing.

#include "core/escrita_producao.h"

namespace trp::reabertos {

// The order was reopened here.
void Marcar(const escrita::ChavePedido& pedido);
// The order was completed again (or is no longer to be marked).
void Desmarcar(const escrita::ChavePedido& pedido);
// The order is marked. A sale is known by its date, number and start; a pre-sale by
// its date, control and start.
bool Reaberto(const escrita::ChavePedido& pedido);
// Forgets every mark (a test's fresh start).
void Esquecer();

// The caption an order's header or line shows while it is marked.
inline const QString kLegenda = QStringLiteral("REABERTO");

}  // namespace trp::reabertos
