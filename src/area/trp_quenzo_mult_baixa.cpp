// The area view's completions: an item's rows produced or open again, and a whole
// order completed from the menu, with the sale items stamped and the ticket called.

#include "area/trp_quenzo_mult.h"

#include "area/trp_quenzo_mult_sql.h"
#include "core/baixa_trp.h"
#include "core/painel_senha.h"
#include "db/schema_names.h"

namespace trp {

using namespace trp::db;

void TRPQuenzoMultLogica::BaixarItem(const QDate& CAI_DATA, int iArea_, std::int64_t iVEN_CONTROLEBaixa,
                                     std::int64_t iCTRLVenda, std::optional<int> iOrdem_, int iNumLancto,
                                     const QString& sTRP_SEQBaixa) {
    if (painel(iArea_).linhas.empty()) {
        semPedido();
        return;
    }
    QString sit;
    if (sBaixado == situacao::Aberto) sit = situacao::Baixado;
    else if (sBaixado == situacao::Baixado || sBaixado == situacao::Cancelado) sit = situacao::Aberto;
    else return;

    tmHora.stop();
    // With several panels each lists one till's orders: only that till's rows change.
    const std::optional<int> pdv = ModoVis > 1 ? std::optional<int>(painel(iArea_).pdv) : std::nullopt;
    baixa::ExecutarComEspera(md_, [&](const baixa::Contexto& c) {
        const auto executar = [&](const QString& s) { md_.ExecutarSQL(s, modo_transacao::Nenhum, transacao::Principal); };
        executar(sql_area::sqlT5(c, sit, iVEN_CONTROLEBaixa, sTRP_SEQBaixa, pdv, CAI_DATA));
        if (!md_.bTRP_REGTEMPOPRODUCAO) return;
        if (iVEN_CONTROLEBaixa > 0) {
            executar(sql_area::sqlV5(c, CAI_DATA, iVEN_CONTROLEBaixa, iVEN_CONTROLEBaixa, sTRP_SEQBaixa));
            return;
        }
        executar(sql_area::sqlP5(c, iCTRLVenda, sTRP_SEQBaixa));
        Query q;
        if (md_.Consultar(sql_area::sqlQ5(c.loja, iCTRLVenda, iNumLancto), q, transacao::Principal) !=
            resultado::Sucesso)
            return;
        const Value& venda = q->fieldByName(QStringLiteral("VEN_CONTROLE"));
        if (venda.isNull() || q->fieldByName(QStringLiteral("VIT_NUMLANCTO")).isNull()) return;
        // The pre-sale became a sale: its items are stamped through the rows, which keep
        // the pre-sale's own number.
        executar(sql_area::sqlV5(c, CAI_DATA, venda.asInteger(), iVEN_CONTROLEBaixa, sTRP_SEQBaixa));
    });
    if (bTRPMontagem) {
        AtualizarItensCDS(iArea_, iOrdem_, sit, sTRP_SEQBaixa);
    } else {
        cdsTotalItensPedido_.clear();
        bAtualizarTotais = true;
        CarregarArea(iArea_);
    }
    tmHora.start();
}

int TRPQuenzoMultLogica::primeiroItemDoPedido(int i, const QDate& data, const QTime& ini, std::int64_t ven,
                                              std::int64_t ctrl) const {
    for (const area::LinhaArea& l : painel(i).linhas) {
        if (l.TIPO != area::kTipoItem || l.DATA != data || l.HRPRODUCAOINI != ini) continue;
        if (ven >= 1 ? l.CONTROLE == ven : l.CONTROLEVENDA == ctrl) return l.SEQ;
    }
    return 0;
}

void TRPQuenzoMultLogica::BaixarPedido(const QDate& CAI_DATA, const QTime& HRProducaoIni, int iArea_,
                                       std::int64_t iVEN_CONTROLEBaixa, std::int64_t iTRP_CTRLVENDA,
                                       std::optional<int> iOrdem_) {
    devolverFoco();
    if (painel(iArea_).linhas.empty()) {
        semPedido();
        return;
    }
    tmHora.stop();
    // The ticket panel is called with the order's first item row, read before the
    // order leaves the panel.
    const int seqPainel = primeiroItemDoPedido(iArea_, CAI_DATA, HRProducaoIni, iVEN_CONTROLEBaixa, iTRP_CTRLVENDA);
    baixa::ExecutarComEspera(md_, [&](const baixa::Contexto& c) {
        if (md_.bTRP_REGTEMPOPRODUCAO)
            baixa::GravarItensVendaPedido(md_, c, CAI_DATA, iVEN_CONTROLEBaixa, iTRP_CTRLVENDA,
                                          baixa::SituacoesAbertas::AbertoOuCancelado,
                                          baixa::OpcoesItensVenda{transacao::Principal, true});
        md_.ExecutarSQL(sql_area::sqlT6(c, iVEN_CONTROLEBaixa, iTRP_CTRLVENDA, CAI_DATA, HRProducaoIni),
                        modo_transacao::Nenhum, transacao::Principal);
    });
    if (md_.bTRP_ENVIARPEDIDOPAINELSENHA && seqPainel > 0)
        ChamarPainelSenha(md_, CAI_DATA, md_.iTRP_CODIGO, seqPainel, 0);
    if (bTRPMontagem) {
        // The strip reloads only when the till program asks: the order leaves it at once.
        removerPedido(iArea_, HRProducaoIni, iOrdem_, iVEN_CONTROLEBaixa);
        devolverFoco();
    } else {
        CarregarArea(iArea_);
    }
    bBaixarPedido = true;
    bAtualizarTotais = true;
    tmHora.start();
}

}  // namespace trp
