#pragma once
// The single-order view's order search: a sale type and an order number (the sale
// control printed for the customer) find an order of the station, produced or not.
// The dialog TfrmConsultar (consultar.h) draws it.

#include "services/tmd.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <optional>

namespace trp {

// The key of the order found.
struct PedidoEncontrado {
    QTime TRP_HRPRODUCAOINI;
    QDate CAI_DATA;
    std::int64_t VEN_CONTROLE = 0;
    std::int64_t TRP_CTRLVENDA = 0;
};

// The sale type list, in its order: positions 0 to 4 are the codes 1 to 5; the last
// entry, "Papa-fila", is a counter order without sale control.
const QStringList& TiposVendaConsulta();
// Digits of the order number field.
constexpr int MaxDigitosPedidoConsulta = 5;

// The search statement of a sale type entry (its position in the list) and a number
// (blank: any order of that sale type). With a number, the latest business date comes
// first and, within it, a sale before a pre-sale of the same number.
QString SQLConsultarPedido(std::int64_t loja, std::int64_t trp, int indiceTipoVenda, const QString& numero);

class ConsultarLogica {
public:
    explicit ConsultarLogica(TMD& md) : md_(md) {}

    // "Consultar [F2]": the order found, or nothing after the "not found" message
    // ("Pedido não encontrado. " when "Balcão" finds only a pre-sale), followed by why
    // the order is not there (core/por_que.h) when a number was given.
    std::optional<PedidoEncontrado> Consultar(int indiceTipoVenda, const QString& numero);

private:
    void Avisar(const QString& texto, int indiceTipoVenda, const QString& numero);

    TMD& md_;
};

}  // namespace trp
