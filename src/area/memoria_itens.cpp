/*
 * Caches item lists by key. A stored list is only returned while its impressao matches the one
 * asked for. Each lookup or store stamps the entry with the current load, and fimDaCarga drops
 * entries left unstamped before starting the next load.
 */
#include "area/memoria_itens.h"

#include <QHash>

namespace trp::area {

std::size_t MemoriaItens::Hash::operator()(const ChaveItens& c) const {
    return qHashMulti(0, c.data, c.ven, c.ctrl, c.ini, c.ordem.value_or(-1), c.ordem.has_value());
}

const ItensGuardados* MemoriaItens::achar(const ChaveItens& chave, std::size_t impressao) {
    const auto it = entradas_.find(chave);
    if (it == entradas_.end() || it->second.impressao != impressao) return nullptr;
    it->second.carga = carga_;
    return &it->second.itens;
}

void MemoriaItens::guardar(const ChaveItens& chave, std::size_t impressao, ItensGuardados itens) {
    entradas_[chave] = Entrada{impressao, std::move(itens), carga_};
}

void MemoriaItens::fimDaCarga() {
    // Drops entries not used during the load now ending, then numbers the next.
    std::erase_if(entradas_, [&](const auto& e) { return e.second.carga != carga_; });
    ++carga_;
}

}  // namespace trp::area
