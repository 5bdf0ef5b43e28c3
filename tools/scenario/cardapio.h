#pragma once
// The simulated restaurant's menu: kitchen products as the tills send them to the
// production stations (plain items, combined items, composite products).

#include "scenario/cenario.h"

#include <cstdint>
#include <vector>

namespace trp::tools {

enum class TipoProduto {
    Simples,    // one row
    Combinado,  // a combo: every component is a sale item of its own (TRP_COMBINADO "S")
    Composto,   // a composite dish: components share the dish's item number (TRP_COMPOSTO "S")
};

struct ProdutoCardapio {
    TipoProduto tipo = TipoProduto::Simples;
    // The row as the till writes it for quantity 1; components included.
    ItemPedido modelo;
    // Quantities customers ask for, in thousandths, and how often each is asked.
    std::vector<std::int64_t> quantidades;
    std::vector<int> pesosQuantidades;
    int frequencia = 1;  // how often the product is sold, relative to the others
    // Notes for the cook that a composite dish may carry as zero-quantity
    // components ("SEM CEBOLA").
    std::vector<QString> observacoes;
};

// The whole menu, built once.
const std::vector<ProdutoCardapio>& cardapio();

}  // namespace trp::tools
