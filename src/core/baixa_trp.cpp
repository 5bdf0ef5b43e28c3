/*
 * Turns the cook's completion actions into write-back requests. Each action reads the order key
 * from a row of the item list and builds one Alteracao through baixaDe, which moves rows to
 * Baixado with cancelled companions and stamps the items. BaixarItem fills it with the open rows
 * of the group around the cursor and moves the cursor. BaixarPedido fills it with every open row
 * of the same order. BaixarPedidoVencido names no rows, leaving the write to select them by
 * situation, and every action ends in escrita::Gravar.
 */
#include "core/baixa_trp.h"

#include "core/chave_nula.h"
#include "db/dataset.h"
#include "db/schema_names.h"

#include <algorithm>

namespace trp::baixa {

using namespace trp::db;

namespace {
// Aberto always counts as open; Cancelado counts only when the caller passes AbertoOuCancelado.
bool aberta(const QString& s, SituacoesAbertas situacoes) {
    return s == situacao::Aberto || (situacoes == SituacoesAbertas::AbertoOuCancelado && s == situacao::Cancelado);
}

escrita::LinhaVista linhaVista(const Dataset& cds, int linha) {
    return escrita::LinhaVista{
        static_cast<int>(cds.value(linha, cds.fieldIndex(QStringLiteral("TRP_SEQ"))).asInteger()),
        static_cast<int>(cds.value(linha, cds.fieldIndex(QStringLiteral("TRP_SEQAUX"))).asInteger()),
        cds.value(linha, cds.fieldIndex(QStringLiteral("TRP_SITUACAO"))).asString().trimmed()};
}

// The start time goes through chave::Hora, so a NULL TRP_HRPRODUCAOINI reads as 00:00:00 and every
// row of such an order compares equal in BaixarPedido.
Pedido pedidoDaLinha(const Dataset& cds, int linha) {
    return Pedido{cds.value(linha, cds.fieldIndex(QStringLiteral("CAI_DATA"))).asDate(),
                  cds.value(linha, cds.fieldIndex(QStringLiteral("VEN_CONTROLE"))).asInteger(),
                  cds.value(linha, cds.fieldIndex(QStringLiteral("TRP_CTRLVENDA"))).asInteger(),
                  chave::Hora(cds.value(linha, cds.fieldIndex(QStringLiteral("TRP_HRPRODUCAOINI"))))};
}

escrita::Alteracao baixaDe(const Pedido& p) {
    escrita::Alteracao a;
    a.pedido = Chave(p);
    a.para = situacao::Baixado;
    // A cancelled row is cleared with the open rows the cook saw, or alone when the cook
    // saw only cancelled rows; never alone after the open ones were taken elsewhere.
    a.acompanhantes = {situacao::Cancelado};
    a.carimbarItens = true;
    return a;
}
}  // namespace

Pedido LerPedido(const Dataset& cdsTRP) { return pedidoDaLinha(cdsTRP, cdsTRP.recNo()); }

escrita::ChavePedido Chave(const Pedido& p) { return escrita::ChavePedido{p.data, p.ven, p.ctrl, p.ini}; }

escrita::Resultado BaixarItem(TMD& md, Dataset& cdsTRP, SituacoesAbertas situacoes) {
    // An empty list returns a default Resultado and never reaches the database.
    if (cdsTRP.isEmpty()) return {};
    escrita::Alteracao a = baixaDe(LerPedido(cdsTRP));
    const int seqAux = cdsTRP.fieldIndex(QStringLiteral("TRP_SEQAUX"));
    // Back to the group's main row, then through its components.
    int linha = cdsTRP.recNo();
    while (linha > 0 && cdsTRP.value(linha, seqAux).asInteger() >= 2) --linha;
    const int n = cdsTRP.recordCount();
    // The do loop always takes the starting row, then goes on while the following rows are
    // components. With rows 3 to 6 at TRP_SEQAUX 1, 2, 2, 1 it collects rows 3, 4 and 5 and stops
    // with linha at 6.
    do {
        const escrita::LinhaVista v = linhaVista(cdsTRP, linha);
        if (aberta(v.situacao, situacoes)) a.linhas.push_back(v);
        ++linha;
    } while (linha < n && cdsTRP.value(linha, seqAux).asInteger() >= 2);
    // linha ends one past the group. When the group ends the list it equals n, so the cursor is
    // clamped to the last row.
    cdsTRP.setRecNo(std::min(linha, n - 1));
    return escrita::Gravar(md, a);
}

escrita::Resultado BaixarPedido(TMD& md, const Dataset& cdsTRP, SituacoesAbertas situacoes, bool automatica) {
    if (cdsTRP.isEmpty()) return {};
    const Pedido p = LerPedido(cdsTRP);
    escrita::Alteracao a = baixaDe(p);
    // Only the order scope sets chamarSenha; BaixarItem does not set it.
    a.chamarSenha = true;
    a.automatica = automatica;
    for (int linha = 0; linha < cdsTRP.recordCount(); ++linha) {
        // Rows are matched on all four key values, so rows of other orders listed among this
        // order's rows are skipped.
        if (pedidoDaLinha(cdsTRP, linha) != p) continue;
        const escrita::LinhaVista v = linhaVista(cdsTRP, linha);
        if (aberta(v.situacao, situacoes)) a.linhas.push_back(v);
    }
    return escrita::Gravar(md, a);
}

escrita::Resultado BaixarPedidoVencido(TMD& md, const Pedido& pedido) {
    escrita::Alteracao a = baixaDe(pedido);
    // No rows are listed here. The write selects the order's rows by these situations, as the
    // database holds them when it runs.
    a.situacoesDoPedido = {situacao::Aberto, situacao::Cancelado};
    a.automatica = true;
    return escrita::Gravar(md, a);
}

}  // namespace trp::baixa
