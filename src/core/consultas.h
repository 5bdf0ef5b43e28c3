#pragma once
// Look-ups in the sale tables that every view shares.

#include "services/tmd.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace trp {

// The fixed caption of a sale type code (0 pre-sale to 5 manual invoice); empty for
// any other code.
QString LegendaTipoVenda(int tipoVenda);

// The text under which a sale type is shown: the store's own sale type (its
// production description, or its name when that is blank), else the fixed caption.
QString DescricaoTipoVenda(TMD& md, int codigoSite, int tipoVenda);

// The number of the active pager handed to the customer of a sale; false and an
// empty pager when there is none.
bool ObterPager(TMD& md, std::int64_t controleVenda, const QDate& dataCaixa, QString& pager);

// The sale state test by sale type: counter "A", delivery and card "T" (true when a
// sale in that state exists), table true when the sale is not in state "F" (also when
// it does not exist), any other type tests an empty state.
bool VerificarSituacaoVenda(TMD& md, std::int64_t controleVenda, int tipoVenda, const QDate& dataCaixa);

}  // namespace trp
