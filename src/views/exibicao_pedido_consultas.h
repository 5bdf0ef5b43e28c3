#pragma once
// The presentation rules of the single-order view that read the database: the header
// layout from the store's settings and the display values of item rows, whose order
// numbers and sale type texts come from look-ups.

#include "app/tmd.h"
#include "db/dataset.h"
#include "views/exibicao_pedido.h"

#include <QHash>
#include <QString>
#include <optional>

namespace trp {

// The store's header settings from CONFIGGERAL, in either of its layouts (one row
// with a column per setting, or one row per setting); nullopt when the store has no
// row for them.
std::optional<ConfigCabecalhoLoja> LerConfigCabecalhoLoja(TMD& md);
// The header layout of the store (layout_cabecalho), chosen once when the view opens.
int LayoutCabecalhoDaLoja(TMD& md);

// The columns of the current row of an item list (the item statement's columns).
LinhaItem LinhaItemAtual(const db::Dataset& cdsTRP);

// Computes the display values of the rows of one load. The look-ups (sale type text,
// delivery and manual-invoice numbers) are asked once per load and value: every main
// row of an order shares them, and the refresh reloads the order every two seconds.
class CalculadoraExibicao {
public:
    explicit CalculadoraExibicao(TMD& md);

    ValoresExibicao Calcular(const LinhaItem& linha);

private:
    QString descricao(int codigoSite, int tipoVenda);
    std::optional<QString> numeroPedido(OrigemNumeroPedido origem, const LinhaItem& linha);

    TMD& md_;
    QChar separador_;
    QHash<QString, QString> cache_;
};

}  // namespace trp
