// Assembly mode: the area view as a strip beside a till program. It reloads only when
// the till program asks, moves its headers' times on by itself, and applies the
// cook's changes to its lines in memory.

#include "area/trp_quenzo_mult.h"

#include "services/config_geral.h"

#include <algorithm>

namespace trp {

namespace {
const QString kChaveMontagem = QStringLiteral("CFG_TRPMONTAGEMQTDE");
constexpr int kTamanhoHora = 8;  // "hh:mm:ss"
}  // namespace

// The number of newest orders the strip shows (0: all), in either layout of the
// store's settings; a value that is not a whole number means no limit.
void TRPQuenzoMultLogica::LerConfigMontagem() {
    iCFG_TRPMONTAGEMQTDE = 0;
    const std::optional<ConfigGeral> config = LerConfigGeral(md_, {kChaveMontagem}, transacao::Auxiliar);
    if (!config) return;
    bool ok = false;
    const int n = ConfigTexto(*config, kChaveMontagem).trimmed().toInt(&ok);
    iCFG_TRPMONTAGEMQTDE = ok && n > 0 ? n : 0;
}

// Every header line ending in its waiting time shows one second more. The first line
// of a header written on two lines ends in its number or pager and is left as it is.
void TRPQuenzoMultLogica::AvancarTempoPedidos(int i) {
    PainelArea& p = painelMut(i);
    bool mudou = false;
    for (area::LinhaArea& l : p.linhas) {
        if (l.MESTRE != QLatin1String("S")) continue;
        const QString texto = l.LINHA.trimmed();
        const QTime hora = QTime::fromString(texto.right(kTamanhoHora), QStringLiteral("HH:mm:ss"));
        if (texto.size() < kTamanhoHora || !hora.isValid()) continue;
        l.LINHA = (texto.chopped(kTamanhoHora) + hora.addSecs(1).toString(QStringLiteral("HH:mm:ss")))
                      .left(area::kLarguraLinha);
        mudou = true;
    }
    if (mudou) tela_->PainelAlterado(i);
}

void TRPQuenzoMultLogica::AtualizarItensCDS(int i, std::optional<int> ordem, const QString& sTipo,
                                            const QString&) {
    painelMut(i).impressao = 0;  // lines changed here: the next load writes them from the rows
    std::vector<area::LinhaArea>& L = painelMut(i).linhas;
    const auto doPedido = [&](const area::LinhaArea& l) {
        return l.HRPRODUCAOINI == dtHRProducaoIniBaixarPedido && l.ORDEM == ordem && l.CONTROLE == iControle;
    };
    for (area::LinhaArea& l : L)
        if (doPedido(l) && l.SEQ != 0 && std::find(aSeqItem.begin(), aSeqItem.end(), l.SEQ) != aSeqItem.end())
            l.SITUACAO = sTipo;

    // The order's open lines, from its header down.
    int abertas = 0;
    const auto inicio = std::find_if(L.begin(), L.end(), [&](const area::LinhaArea& l) { return doPedido(l) && l.SEQ == 0; });
    for (auto it = inicio; it != L.end() && doPedido(*it); ++it)
        if (it->SITUACAO == QLatin1String("A")) ++abertas;
    if (abertas == 0) {
        // Nothing left open on the panel: the order is completed through the menu, with
        // the lines shown open again (the database keeps the change).
        ExibirMenu(i, true);
        if (!bBaixarPedido) AtualizarItensCDS(i, ordem, QStringLiteral("A"), QString());
        abertas = 1;
    }
    const auto total = std::find_if(cdsTotalItensPedido_.begin(), cdsTotalItensPedido_.end(),
                                    [&](const area::TotalPedido& t) {
                                        return iControle > 0 ? t.CONTROLE == iControle : t.CONTROLEVENDA == iControleVenda;
                                    });
    if (total != cdsTotalItensPedido_.end()) total->ITENSATIVOS = abertas;
    tela_->PainelAlterado(i);
}

void TRPQuenzoMultLogica::removerPedido(int i, const QTime& ini, std::optional<int> ordem, std::int64_t ven) {
    painelMut(i).impressao = 0;  // lines changed here: the next load writes them from the rows
    std::vector<area::LinhaArea>& L = painelMut(i).linhas;
    const Marca m = marcar(i);
    std::erase_if(L, [&](const area::LinhaArea& l) {
        return l.HRPRODUCAOINI == ini && l.ORDEM == ordem && l.CONTROLE == ven;
    });
    voltarPara(i, m);
    tela_->PainelAlterado(i);
}

void TRPQuenzoMultLogica::JanelaRedimensionada() {
    if (bJaInicializou) bRecarregarConsulta = true;
}

void TRPQuenzoMultLogica::JanelaMovida() {
    if (bJaInicializou) tela_->Restaurar();
}

void TRPQuenzoMultLogica::PedidoFechamento() {
    if (bJaInicializou) tela_->Minimizar();
}

}  // namespace trp
