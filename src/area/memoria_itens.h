#pragma once
// The item lines each order of a panel got at the last load, kept from one tick to the
// next: an order whose rows did not change takes its lines again instead of having
// them written anew. Only the headers (their waiting times move every second) are
// written on every tick.

#include "area/linha_area.h"

#include <QDate>
#include <QTime>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace trp::area {

// An order on the panel: its whole key and its place counter.
struct ChaveItens {
    QDate data;
    std::int64_t ven = 0;
    std::int64_t ctrl = 0;
    QTime ini;
    std::optional<int> ordem;
    bool operator==(const ChaveItens&) const = default;
};

struct ItensGuardados {
    std::vector<LinhaArea> linhas;
    int ativos = 0;  // the order's active items
};

class MemoriaItens {
public:
    // The lines kept for the order when they were written from rows of that fingerprint.
    const ItensGuardados* achar(const ChaveItens& chave, std::size_t impressao);
    void guardar(const ChaveItens& chave, std::size_t impressao, ItensGuardados itens);
    // Ends a load: the orders it did not ask for are forgotten.
    void fimDaCarga();

private:
    struct Hash {
        std::size_t operator()(const ChaveItens& c) const;
    };
    struct Entrada {
        std::size_t impressao = 0;
        ItensGuardados itens;
        std::uint64_t carga = 0;  // the load that asked for it last
    };
    std::unordered_map<ChaveItens, Entrada, Hash> entradas_;
    std::uint64_t carga_ = 1;
};

}  // namespace trp::area
