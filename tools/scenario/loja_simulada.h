#pragma once
// The back office's part of the simulated store: stations of every display mode,
// tills, the store's own sale types and the store settings.

#include "scenario/cenario.h"

#include <QString>
#include <vector>

namespace trp::tools {

// A sale type of the store (CADTIPOVENDA) and the sale type code the tills use it with.
struct TipoVendaLoja {
    int codigo = 0;
    QString nome;
    QString descricaoProducao;  // blank: the name serves
    int tipoVenda = 0;          // TRP_TIPOVENDA it goes with; 0 any
};

// The store sale types the simulated store sells with.
const std::vector<TipoVendaLoja>& tiposVendaLojaSimulada();

// The simulated tills (CADPDV): counter tills 1 and 2, the delivery desk 3, the
// dining room 4.
struct PdvSimulado {
    int codigo = 0;
    QString descricao;
};
const std::vector<PdvSimulado>& pdvsSimulados();

enum class LayoutConfig {
    UmaLinha,    // one CONFIGGERAL row per store, a column per setting
    ChaveValor,  // one row per setting: CFG_HABILITACAO, CFG_VALOR
};

struct OpcoesLoja {
    int loja = 1;
    LayoutConfig layout = LayoutConfig::UmaLinha;
    // The text the tills put in front of the customer's name in the additional
    // information of counter orders (CFG_BALINFLEGENDA).
    QString legenda = QStringLiteral("Cliente:");
};

// What was written, for the set-up report.
struct LojaMontada {
    std::vector<Estacao> estacoes;  // numbers 1 to 5, one per display mode
    ConfigLoja config;
};

// One line telling what a station shows ("single-order view", ...).
QString descricaoModo(const Estacao& e);

// Writes stations 1 to 5 (display modes "P", "T", "A", "C", "M" with options),
// the tills, the store's sale types and the store settings in the chosen layout.
// Running it again replaces the rows of the same keys.
LojaMontada montarLojaSimulada(Cenario& cenario, const OpcoesLoja& opcoes);

}  // namespace trp::tools
