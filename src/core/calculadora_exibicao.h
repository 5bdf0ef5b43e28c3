#pragma once
// The display values of item rows, with the look-ups their order numbers and sale
// type texts need: what every view that lists a station's items shows.

#include "core/descricoes_tipo_venda.h"
#include "core/regras_pedido.h"
#include "db/dataset.h"
#include "services/tmd.h"

#include <QHash>
#include <QString>
#include <optional>

namespace trp {

// The columns of the current row of an item list (the item statement's columns).
LinhaItem LinhaItemAtual(const db::Dataset& cdsTRP);

// Computes the display values of the rows of one load. The look-ups (sale type text,
// delivery and manual-invoice numbers) are asked once per load and value: every main
// row of an order shares them, and the refresh reloads the order every two seconds.
class CalculadoraExibicao {
public:
    // textos: the view's sale type texts, kept a few minutes across loads; without
    // them each load reads its own.
    explicit CalculadoraExibicao(TMD& md, DescricoesTipoVenda* textos = nullptr);

    ValoresExibicao Calcular(const LinhaItem& linha);

private:
    QString descricao(int codigoSite, int tipoVenda);
    std::optional<QString> numeroPedido(OrigemNumeroPedido origem, const LinhaItem& linha);

    TMD& md_;
    DescricoesTipoVenda* textos_;
    QChar separador_;
    QHash<QString, QString> cache_;
};

}  // namespace trp
