#pragma once
// The store's sale type texts as the refresh ticks ask them: each one read once and
// kept a few minutes. They seldom change, and reading them on every tick would cost a
// statement per order and sale type every second.

#include "services/tmd.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace trp {

class DescricoesTipoVenda {
public:
    // DescricaoTipoVenda of the code pair, from the kept texts while they are fresh.
    QString operator()(TMD& md, int codigoSite, int tipoVenda);
    void esquecer() { textos_.clear(); }

private:
    QHash<QString, QString> textos_;
    QDateTime lidas_;
};

}  // namespace trp
