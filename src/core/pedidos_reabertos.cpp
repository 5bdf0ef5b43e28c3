#include "core/pedidos_reabertos.h"

#include <set>
#include <tuple>

namespace trp::reabertos {

namespace {

using Chave = std::tuple<qint64, qint64, int, bool>;

// A sale's orders share its number whatever control the view read with them; a
// pre-sale's are told apart by their control.
Chave chaveDe(const escrita::ChavePedido& p) {
    const bool venda = p.ven >= 1;
    return {p.data.toJulianDay(), venda ? p.ven : p.ctrl, p.ini.isValid() ? p.ini.msecsSinceStartOfDay() / 1000 : 0,
            venda};
}

std::set<Chave>& marcados() {
    static std::set<Chave> s;
    return s;
}

}  // namespace

void Marcar(const escrita::ChavePedido& pedido) { marcados().insert(chaveDe(pedido)); }
void Desmarcar(const escrita::ChavePedido& pedido) { marcados().erase(chaveDe(pedido)); }
bool Reaberto(const escrita::ChavePedido& pedido) {
    return !marcados().empty() && marcados().count(chaveDe(pedido)) > 0;
}
void Esquecer() { marcados().clear(); }

}  // namespace trp::reabertos
