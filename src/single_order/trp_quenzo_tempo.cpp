// The production clock and the rules driven by the displayed order's waiting time.

#include "single_order/trp_quenzo.h"

#include "core/chave_nula.h"

namespace trp {

void TRPQuenzoLogica::tmProducaoTimer() {
    AtualizarTempoProducao();
    if (md_.bTRP_OCULTARPEDIDO) VerificarTempoOcultar();
    if (md_.bTRP_MUDARCOR) AtualizarCorCabecalho();
}

void TRPQuenzoLogica::AtualizarTempoProducao() {
    HrServer = md_.RelogioEstimado();
    std::optional<QTime> inicio;
    if (quantidadeItens() > 0) inicio = chave::Hora(cdsTRP_.fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")));
    tela_->TempoProducao(TextoTempoProducao(HrServer, inicio));
}

std::int64_t TRPQuenzoLogica::tempoDecorrido() {
    return TempoDecorridoPedido(md_.RelogioEstimado(), cdsTRP_.fieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                cdsTRP_.fieldByName(QStringLiteral("TRP_HORA")).asTime());
}

void TRPQuenzoLogica::VerificarTempoOcultar() {
    if (quantidadeItens() == 0) return;
    if (PedidoPassouDoTempo(tempoDecorrido(), md_.iTRP_OCULTARPEDIDOTEMPO)) btnBaixarPedidoClick(false);
}

void TRPQuenzoLogica::AtualizarCorCabecalho() {
    // Without the station's colour rule no picture is ever set: the header stays black.
    if (!md_.bTRP_MUDARCOR || quantidadeItens() == 0) return;
    const int imagem = ImagemCabecalhoPorTempo(tempoDecorrido(), md_.iTRP_MUDARCORTEMPO);
    if (imagem == idxImage) return;
    idxImage = imagem;
    tela_->ImagemCabecalho(imagem);
}

}  // namespace trp
