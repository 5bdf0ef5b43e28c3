// The area view's completions: an item's rows produced or open again, and a whole
// order completed from the menu, with the sale items stamped and the ticket called.

#include "area/trp_quenzo_mult.h"

#include "area/trp_quenzo_mult_sql.h"
#include "core/escrita_producao.h"
#include "db/schema_names.h"

#include <QStringList>
#include <algorithm>

namespace trp {

using namespace trp::db;

namespace {
// A panel shows an item's sequence on one line or more (a combined item): it is named once.
bool nomeada(const escrita::Alteracao& a, int seq) {
    return std::any_of(a.linhas.begin(), a.linhas.end(), [&](const escrita::LinhaVista& v) { return v.seq == seq; });
}
}  // namespace

void TRPQuenzoMultLogica::BaixarItem(const QDate& CAI_DATA, int iArea_, std::int64_t iVEN_CONTROLEBaixa,
                                     std::int64_t iCTRLVenda, std::optional<int> iOrdem_, int,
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
    // The item's lines the cook saw in the touched line's situation take the other one.
    const QStringList seqs = sTRP_SEQBaixa.split(QLatin1Char(','));
    escrita::Alteracao a;
    a.pedido = escrita::ChavePedido{CAI_DATA, iVEN_CONTROLEBaixa, iCTRLVenda, dtHRProducaoIniBaixarPedido};
    for (const area::LinhaArea& l : painel(iArea_).linhas)
        if (l.TIPO == area::kTipoItem && doPedido(l, a.pedido) && l.SITUACAO == sBaixado &&
            seqs.contains(QString::number(l.SEQ)) && !nomeada(a, l.SEQ))
            a.linhas.push_back(escrita::LinhaVista{l.SEQ, escrita::kQualquerSeqAux, l.SITUACAO});
    a.para = sit;
    a.carimbarItens = true;
    const escrita::Resultado r = escrita::Gravar(md_, a);
    escrita::Avisar(r, true);
    if (!r.tudo()) {
        // Another terminal changed the order: the panel shows it as it is now.
        cdsTotalItensPedido_.clear();
        bAtualizarTotais = true;
        CarregarArea(iArea_);
        tmHora.start();
        return;
    }
    if (bTRPMontagem) {
        AtualizarItensCDS(iArea_, iOrdem_, sit, sTRP_SEQBaixa);
    } else {
        cdsTotalItensPedido_.clear();
        bAtualizarTotais = true;
        CarregarArea(iArea_);
    }
    tmHora.start();
}

bool TRPQuenzoMultLogica::doPedido(const area::LinhaArea& l, const escrita::ChavePedido& p) {
    if (l.DATA != p.data || l.HRPRODUCAOINI != p.ini) return false;
    return p.ven >= 1 ? l.CONTROLE == p.ven : l.CONTROLE < 1 && l.CONTROLEVENDA == p.ctrl;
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
    // The order's open and cancelled lines the panel shows are produced; the ticket is
    // called when that left none of its rows open.
    escrita::Alteracao a;
    a.pedido = escrita::ChavePedido{CAI_DATA, iVEN_CONTROLEBaixa, iTRP_CTRLVENDA, HRProducaoIni};
    for (const area::LinhaArea& l : painel(iArea_).linhas)
        if (l.TIPO == area::kTipoItem && l.SEQ > 0 && doPedido(l, a.pedido) &&
            (l.SITUACAO == situacao::Aberto || l.SITUACAO == situacao::Cancelado) && !nomeada(a, l.SEQ))
            a.linhas.push_back(escrita::LinhaVista{l.SEQ, escrita::kQualquerSeqAux, l.SITUACAO});
    a.acompanhantes = {situacao::Cancelado};
    a.para = situacao::Baixado;
    a.pedidoBaixado = Sim;
    a.carimbarItens = true;
    a.chamarSenha = true;
    escrita::Avisar(escrita::Gravar(md_, a), false);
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
