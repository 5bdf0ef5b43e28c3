// The area view's touches, Enter and double click: which rows a touched line selects,
// whether the item changes at once or the order menu opens, and the menu itself.

#include "area/trp_quenzo_mult.h"

#include "core/dialogos.h"

#include <cmath>

namespace trp {

using area::LinhaArea;

namespace {
const QString kSemPedido = QStringLiteral("Não há pedido para ser baixado.");

bool combinada(const LinhaArea& l) { return l.COMBINADO == QLatin1String("S"); }
bool item(const LinhaArea& l) { return l.TIPO == area::kTipoItem; }
bool linhaDeCabecalho(const LinhaArea& l) { return l.MESTRE == QLatin1String("S"); }
// The quantity rounded to four decimals.
double qtde4(const LinhaArea& l) { return std::round(l.QTDE * 10000.0) / 10000.0; }
}  // namespace

void TRPQuenzoMultLogica::semPedido() { ExibirMensagem(QStringLiteral("Atenção"), kSemPedido); }

bool TRPQuenzoMultLogica::MenuAberto() const { return iArea >= 1 && iArea <= 4 && painel(iArea).menuAberto; }

void TRPQuenzoMultLogica::ExibirMenu(int i, bool exibir) {
    painelMut(i).menuAberto = exibir;
    tela_->MenuAlterado(i);
}

void TRPQuenzoMultLogica::FecharMenu(int i) {
    bBaixarPedido = false;
    ExibirMenu(i, false);
}

void TRPQuenzoMultLogica::MontarLegendasMenu(int i) {
    painelMut(i).legendaBaixarPedido = QStringLiteral("Baixar Pedido\n") + sPedido;
    tela_->MenuAlterado(i);
}

// The touched line's order: its date, place, production start and sale numbers.
void TRPQuenzoMultLogica::lerLinhaTocada(int i) {
    const LinhaArea& l = painel(i).linhas[static_cast<std::size_t>(painel(i).linhaAtual)];
    dData = l.DATA;
    iOrdem = l.ORDEM;
    lanctoTocado_ = l.NUMLANCTO;
    dtHRProducaoIniBaixarPedido = l.HRPRODUCAOINI;
    if (l.CONTROLE > 0) {
        iControle = l.CONTROLE;
        iControleVenda = 0;
    } else {
        iControle = 0;
        iControleVenda = l.CONTROLEVENDA;
    }
    iControleP[static_cast<std::size_t>(i - 1)] = l.CONTROLE;
    iControleVendaP[static_cast<std::size_t>(i - 1)] = l.CONTROLEVENDA;
}

void TRPQuenzoMultLogica::ToqueLinha(int i, int linha) {
    // A touch below the last line touches nothing.
    if (linha < 0) {
        devolverFoco();
        return;
    }
    SelecionarLinha(i, linha);
    tocarOuEnter(i, false);
}

void TRPQuenzoMultLogica::TeclaEnter(int i) { tocarOuEnter(i, true); }

void TRPQuenzoMultLogica::tocarOuEnter(int i, bool enter) {
    if (!enter) devolverFoco();
    if (algumMenuAberto()) return;
    iArea = i;
    const PainelArea& p = painel(i);
    if (p.linhaAtual < 0 || p.linhaAtual >= static_cast<int>(p.linhas.size()) ||
        p.linhas[static_cast<std::size_t>(p.linhaAtual)].LINHA.isEmpty()) {
        semPedido();
        return;
    }
    lerLinhaTocada(i);
    const Marca bmAux = marcar(i);
    SelecionarItemPorArea();
    if (!enter) devolverFoco();
    if (enter && ModoVis > 1) {
        ExibirMenu(iArea, true);
    } else if (!enter && bTRPMontagem && !md_.bTRP_PERMITIRBAIXA) {
        // The touch only builds the selection.
        return;
    } else if (sSeqItem == QLatin1String("0")) {
        ExibirMenu(iArea, true);
    } else if (ItensAtivosPedido(iControle, iControleVenda, dtHRProducaoIniBaixarPedido) > 0) {
        BaixarItem(dData, iArea, iControle, iControleVenda, iOrdem, lanctoTocado_, sSeqItem);
    } else {
        ExibirMenu(iArea, true);
    }
    if (enter) devolverFoco();
    if (enter && !bTRPMontagem) tela_->FocarGrade(i);
    voltarPara(i, bmAux);
    tela_->LinhaAtualAlterada(i);
}

bool TRPQuenzoMultLogica::algumMenuAberto() const {
    for (int i = 1; i <= 4; ++i)
        if (painel(i).menuAberto) return true;
    return false;
}

void TRPQuenzoMultLogica::DuploClique(int i) {
    devolverFoco();
    // One order menu at a time: its "Baixar Pedido" acts on the order it was opened for.
    if (algumMenuAberto()) return;
    const PainelArea& p = painel(i);
    if (p.linhaAtual < 0 || p.linhaAtual >= static_cast<int>(p.linhas.size()) ||
        p.linhas[static_cast<std::size_t>(p.linhaAtual)].LINHA.isEmpty()) {
        semPedido();
        return;
    }
    if (ModoVis > 1) {
        iArea = i;
        ExibirMenu(i, true);
    }
}

void TRPQuenzoMultLogica::BotaoBaixarPedido(int i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    BaixarPedido(dData, dtHRProducaoIniBaixarPedido, i, iControleP[k], iControleVendaP[k], iOrdem);
    FecharMenu(i);
    if (i == 1) tela_->FocarGrade(1);
}

void TRPQuenzoMultLogica::BotaoCancelar(int i) { FecharMenu(i); }

void TRPQuenzoMultLogica::SelecionarItemPorArea() {
    devolverFoco();
    aSeqItem.fill(0);
    const std::vector<LinhaArea>& L = painel(iArea).linhas;
    const int n = static_cast<int>(L.size());
    const int bmX = painel(iArea).linhaAtual;
    if (bmX < 0 || bmX >= n) return;
    const LinhaArea& tocada = L[static_cast<std::size_t>(bmX)];
    const auto linha = [&](int k) -> const LinhaArea& { return L[static_cast<std::size_t>(k)]; };

    // The order's header: the first line of its production start and order with no item.
    const bool porOrdem = bTRPMontagem && iArea == 1;
    int cabecalho = -1;
    for (int k = 0; k < n && cabecalho < 0; ++k) {
        const LinhaArea& l = linha(k);
        if (l.HRPRODUCAOINI != tocada.HRPRODUCAOINI || l.SEQ != 0) continue;
        const bool mesmoPedido = l.CONTROLE == tocada.CONTROLE &&
                                 (tocada.CONTROLE >= 1 || l.CONTROLEVENDA == tocada.CONTROLEVENDA);
        if (porOrdem ? l.ORDEM == tocada.ORDEM : (mesmoPedido && l.NUMLANCTO == 0)) cabecalho = k;
    }
    if (cabecalho >= 0) {
        sPedido = linha(cabecalho).LINHA.trimmed();
    } else {
        int k = bmX;
        while (k > 0 && !linhaDeCabecalho(linha(k))) --k;
        sPedido = linha(k).LINHA.trimmed();
    }
    MontarLegendasMenu(iArea);
    devolverFoco();

    sSeqItem.clear();
    sBaixado = tocada.SITUACAO;
    std::size_t slot = 0;
    const auto adicionar = [&](int k) {
        sSeqItem += QString::number(linha(k).SEQ) + QLatin1Char(',');
        if (slot < aSeqItem.size()) aSeqItem[slot++] = linha(k).SEQ;
    };
    int pos = bmX;
    double q = tocada.QTDE;
    QString t = tocada.TIPO;
    // A line without quantity is a component of the item above it; a header or an
    // order's information line is never one, whatever its words or the line before it.
    if (q == 0 && item(tocada)) {
        // A component: from the item it belongs to down to its last component.
        while (q == 0 && t == area::kTipoItem) {
            if (pos == n - 1) {
                adicionar(pos);
                break;
            }
            ++pos;
            q = linha(pos).QTDE;
            t = linha(pos).TIPO;
        }
        while (pos > 0) {
            --pos;
            if (item(linha(pos))) adicionar(pos);
            if (linha(pos).QTDE != 0) break;
        }
        // A combined item reached this way may have one more line of its own above it;
        // a line of another item is never taken (it would change that item too).
        if (combinada(linha(pos)) && pos > 0 && linha(pos - 1).SEQ == linha(pos).SEQ) {
            --pos;
            if (item(linha(pos))) adicionar(pos);
        }
    } else if (combinada(tocada)) {
        // A combined item: all its lines and the combined lines without quantity after it.
        const int s = tocada.SEQ;
        while (combinada(linha(pos)) && pos < n - 1) {
            ++pos;
            if (linha(pos).SEQ != s) break;
        }
        if (linha(pos).ORDEM == tocada.ORDEM && qtde4(linha(pos)) <= 0) {
            while (combinada(linha(pos)) && qtde4(linha(pos)) <= 0) {
                adicionar(pos);
                if (pos == n - 1) break;
                ++pos;
            }
        }
        while (pos > 0) {
            --pos;
            if (!combinada(linha(pos))) break;
            if (item(linha(pos)) && linha(pos).SEQ == s) adicionar(pos);
        }
    } else {
        // A plain item takes the component lines that follow it; a header gives "0".
        adicionar(pos);
        while (pos < n - 1) {
            ++pos;
            if (linha(pos).QTDE != 0) break;
            if (linha(pos).SEQ != 0) adicionar(pos);
        }
    }
    if (sSeqItem.endsWith(QLatin1Char(','))) sSeqItem.chop(1);
    if (sSeqItem.isEmpty()) {
        sSeqItem = QString::number(linha(pos).SEQ);
        if (slot < aSeqItem.size()) aSeqItem[slot++] = linha(pos).SEQ;
    }
    if (bTRPMontagem) {
        devolverFoco();
    } else {
        cdsTotalItensPedido_.clear();
        bAtualizarTotais = true;
        CarregarArea(iArea);
    }
}

int TRPQuenzoMultLogica::ItensAtivosPedido(std::int64_t controle, std::int64_t controleVenda,
                                           const QTime& inicio) {
    devolverFoco();
    for (const area::TotalPedido& t : cdsTotalItensPedido_) {
        if (t.HRPRODUCAOINI != inicio) continue;
        if (controle <= 0 ? t.CONTROLEVENDA != controleVenda : t.CONTROLE != controle) continue;
        // The touched item is the order's last open one: the order is completed through the menu.
        if (t.ITENSATIVOS == 1 && sBaixado == QLatin1String("A")) return 0;
        return t.ITENSATIVOS;
    }
    return 0;
}

}  // namespace trp
