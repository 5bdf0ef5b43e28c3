#pragma once
// What the views' recall tests share: an order completed as a view completes it, and
// the recall as a cook uses it without its window.

#include "core/escrita_producao.h"
#include "core/frm_recuperar.h"
#include "db/schema_names.h"
#include "scenario/cenario.h"

#include <gtest/gtest.h>

namespace trp::test {

// The completion of every open row of an order, as a view's "Baixar Pedido" writes it.
inline escrita::Alteracao BaixaDoPedido(const tools::PedidoGravado& p) {
    escrita::Alteracao a;
    a.pedido = escrita::ChavePedido{p.data, p.venControle, p.ctrlVenda, p.hrProducaoIni};
    a.situacoesDoPedido = QStringList{db::situacao::Aberto};
    a.acompanhantes = QStringList{db::situacao::Cancelado};
    a.para = db::situacao::Baixado;
    a.pedidoBaixado = db::Sim;
    a.carimbarItens = true;
    return a;
}
inline escrita::Resultado BaixarPedido(TMD& md, const tools::PedidoGravado& p) {
    return escrita::Gravar(md, BaixaDoPedido(p));
}

// An opening that only counts, and reopens nothing.
inline AbrirRecuperar ContarAberturas(int& aberturas) {
    return [&aberturas](TMD&, QWidget*) -> std::optional<escrita::ChavePedido> {
        ++aberturas;
        return std::nullopt;
    };
}

// The recall's list read from the database and the order of the given number reopened
// (the test's dialogs answer the confirmation). Install it with definirAbrirRecuperar.
inline AbrirRecuperar RecuperarPeloNumero(std::int64_t numero) {
    return [numero](TMD& md, QWidget*) -> std::optional<escrita::ChavePedido> {
        RecuperarLogica recuperar(md);
        recuperar.CarregarLista();
        for (std::size_t i = 0; i < recuperar.Pedidos().size(); ++i)
            if (recuperar.Pedidos()[i].numero == QString::number(numero)) return recuperar.Reabrir(static_cast<int>(i));
        ADD_FAILURE() << "the recall does not list order " << numero;
        return std::nullopt;
    };
}

}  // namespace trp::test
