// Completing items and orders, fetching a pending order, and the pending reminder.

#include "single_order/trp_quenzo.h"

#include "core/chave_nula.h"
#include "core/dialogos.h"
#include "core/baixa_trp.h"
#include "db/schema_names.h"
#include "db/sql_text.h"
#include "single_order/trp_quenzo_sql.h"

namespace trp {

using namespace trp::db;

namespace {
const QString kAviso = QStringLiteral("Aviso");
}

void TRPQuenzoLogica::Baixa_Trp() {
    if (quantidadeItens() == 0) return;
    const QString situacao = situacaoAtual();
    if (situacao == situacao::Cancelado) return;
    if (situacao == situacao::Baixado) {
        ExibirMensagem(kAviso, QStringLiteral("Item de pedido já baixado."), true);
        return;
    }

    tmHora.stop();
    const escrita::Resultado r = baixa::BaixarItem(md_, cdsTRP_, baixa::SituacoesAbertas::Aberto);
    // The last item of the order: the pending fetch brings the next order, and the rows
    // of this one need not be read again.
    if (r.pedidoEncerrado && r.tudo() && r.movidas > 0) {
        btnPendenteClick();
        return;
    }
    // The group's lists left the cursor on the row after the group: the grid comes back
    // there after the reload and goes on to the next row still to produce.
    lembrarLinhaAtual();
    recarregarPedidoSalvo();
    tmHora.stop();
    while (!cdsTRP_.eof() && (situacaoAtual() == situacao::Baixado || situacaoAtual() == situacao::Cancelado))
        cdsTRP_.next();
    const bool achouLinhaAberta = quantidadeItens() > 0 && !cdsTRP_.eof();
    lembrarLinhaAtual();
    tela_->LinhaAtualAlterada();
    escrita::Avisar(r, true);

    if (achouLinhaAberta) {
        tmHora.start();
        return;
    }
    btnPendenteClick();
}

void TRPQuenzoLogica::btnBaixarPedidoClick(bool peloBotao) {
    if (quantidadeItens() == 0) {
        if (peloBotao) ExibirMensagem(kAviso, QStringLiteral("Não há pedido para ser baixado."), true);
        return;
    }
    if (peloBotao) {
        if (!ExibirConfirmacao(QStringLiteral("Confirma a baixa do pedido?"))) return;
    } else {
        // The automatic completion goes on only when a row from the current one on is
        // still to produce.
        bool haAberta = false;
        const int situacao = cdsTRP_.fieldIndex(QStringLiteral("TRP_SITUACAO"));
        for (int i = cdsTRP_.recNo(); i < quantidadeItens() && !haAberta; ++i)
            haAberta = cdsTRP_.value(i, situacao).asString().trimmed() == situacao::Aberto;
        if (!haAberta) return;
    }

    const baixa::Pedido pedido = baixa::LerPedido(cdsTRP_);
    const escrita::Resultado r = baixa::BaixarPedido(md_, cdsTRP_, baixa::SituacoesAbertas::Aberto, !peloBotao);
    // The automatic completion says nothing of an order another terminal completed.
    if (peloBotao) escrita::Avisar(r, false);

    CarregarItensPedido(pedido.ven, pedido.ctrl, pedido.ini, pedido.data);
    tmrBtnPendenteTimer();
    bReselecionarPedido = true;
    atualizar(true);
}

// An open order that started with the order list's current entry comes first; when
// none did, the station's oldest open order: "Pendente" reaches every waiting order,
// whatever its start time.
void TRPQuenzoLogica::btnPendenteClick() {
    // A list already open stands on the displayed order.
    if (!cdsBusca.Aberta()) CarregarListaPedidos(QString());
    const bool achou = carregarPedidoPendenteOuMaisAntigo(cdsBusca.Atual().TRP_HRPRODUCAOINI);
    if (!achou && !itensAbertos()) abrirItensVazios();
    if (!tmHora.isActive()) tmHora.start();
    atualizar(achou);
}

// Both choices of the pending fetch in one statement: the order that started with the
// list's entry, else the oldest open order (while the view starts, the first only).
bool TRPQuenzoLogica::carregarPedidoPendenteOuMaisAntigo(const QTime& inicio) {
    const QString pendente = sql_pedido::pedidoPendente(md_.iLojaPadrao, md_.iTRP_CODIGO, inicio);
    if (iniciando_) return carregarPedidoPendente(pendente, false);
    return carregarPedidoPendente(
        sql::firstThatAnswers({pendente, sql_pedido::pedidoAbertoMaisAntigo(md_.iLojaPadrao, md_.iTRP_CODIGO)}), false);
}

// Loads the order the statement picks (start time, date, sale, control, MIN_SEQ) and
// moves the grid to its first open row; false when it picks none. The pending fetch
// keeps the saved start time as it was; the refresh then goes back to that order.
bool TRPQuenzoLogica::carregarPedidoPendente(const QString& sql, bool salvarHora) {
    Query q;
    md_.Consultar(sql, q, transacao::Principal);
    if (q->isEmpty()) return false;
    // The oldest open order, second choice of the pending fetch, sets the start time too.
    const int preferencia = q->fieldIndex(QStringLiteral("PREFERENCIA"));
    if (preferencia >= 0 && q->value(0, preferencia).asInteger() == 2) salvarHora = true;
    const QTime hora = chave::Hora(q->fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")));
    iVEN_CONTROLE_SALVO = static_cast<std::int32_t>(q->fieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    iTRP_CTRLVENDA_SALVO = static_cast<std::int32_t>(q->fieldByName(QStringLiteral("TRP_CTRLVENDA")).asInteger());
    dCAI_DATA_SALVO = q->fieldByName(QStringLiteral("CAI_DATA")).asDate();
    iTRP_SEQ_SALVO = static_cast<std::int32_t>(q->fieldByName(QStringLiteral("MIN_SEQ")).asInteger());
    if (salvarHora) dtTRP_HRPRODUCAOINI_SALVO = hora;
    q.reset();
    cdsBusca.LocalizarMinSeq(iTRP_SEQ_SALVO);
    bMoverUltimo = true;
    CarregarItensPedido(iVEN_CONTROLE_SALVO, iTRP_CTRLVENDA_SALVO, hora, dCAI_DATA_SALVO);
    return true;
}

// The station's oldest open order, for "Pendente" and the empty-screen pickup. The
// start of the view runs its own steps first (they rely on an empty screen) and takes
// up the oldest open order at their end.
bool TRPQuenzoLogica::carregarPedidoMaisAntigo() {
    if (iniciando_) return false;
    return carregarPedidoPendente(sql_pedido::pedidoAbertoMaisAntigo(md_.iLojaPadrao, md_.iTRP_CODIGO), true);
}

// An empty screen takes up the station's oldest open order: the list starts at the
// earliest start time of any date, so with a finished order of an earlier day at an
// earlier hour, or with no order at start, the screen would stay empty while orders
// wait, and the arrows do not move from an empty order.
bool TRPQuenzoLogica::carregarPedidoMaisAntigoSeVazia() { return quantidadeItens() == 0 && carregarPedidoMaisAntigo(); }

void TRPQuenzoLogica::tmrBtnPendenteTimer() {
    tmrBtnPendente.stop();
    // The reminder blinks: when it is lit, it goes out without asking the database.
    if (avisoPendente_) {
        DesligarAvisoPendente();
    } else {
        Query q;
        md_.Consultar(sql_pedido::linhaAberta(md_.iLojaPadrao, md_.iTRP_CODIGO), q, transacao::Principal);
        if (q->isEmpty())
            DesligarAvisoPendente();
        else
            LigarAvisoPendente();
    }
    tmrBtnPendente.start();
}

void TRPQuenzoLogica::LigarAvisoPendente() {
    avisoPendente_ = true;
    tela_->AvisoPendente(true);
}

void TRPQuenzoLogica::DesligarAvisoPendente() {
    avisoPendente_ = false;
    tela_->AvisoPendente(false);
}

}  // namespace trp
