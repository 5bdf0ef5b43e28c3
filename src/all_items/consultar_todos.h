#pragma once
// The all-items view's order search: a sale type button and an order number of up to
// six digits find an open order of the station; the view moves its grid to it. The
// dialog TfrmConsultarTodos (frm_consultar_todos.h) draws it.

#include "services/tmd.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <optional>

namespace trp {

// The order found, by its whole key: the view moves to its first row.
struct VendaEncontrada {
    std::int64_t VEN_CONTROLE = 0;
    std::int64_t TRP_CTRLVENDA = 0;
    QDate CAI_DATA;
    QTime TRP_HRPRODUCAOINI;  // NULL is 00:00:00
};

// The six sale type buttons, in their order from the top.
namespace botao_tipo_venda {
constexpr int Balcao = 0;
constexpr int Delivery = 1;
constexpr int Mesa = 2;
constexpr int Cartao = 3;
constexpr int PapaFila = 4;  // a counter order without sale control
constexpr int NFManual = 5;
}  // namespace botao_tipo_venda
const QStringList& BotoesTipoVendaTodos();
// The sale type code a button searches (Papa-Fila: the counter's, 1).
int CodigoTipoVendaDoBotao(int botao);

constexpr int MaxDigitosPedidoTodos = 6;

class ConsultarTodosLogica {
public:
    explicit ConsultarTodosLogica(TMD& md) : md_(md) {}

    // "Enter": the sale found, or nothing after the message ("Preencha o campo
    // PEDIDO." on a blank number, "Pedido não encontrado ou já produzido." when no open
    // row answers, or "Balcão" finds only a pre-sale), followed by why the order is not
    // there (core/por_que.h).
    std::optional<VendaEncontrada> Consultar(int botao, const QString& numero);

private:
    TMD& md_;
};

}  // namespace trp
