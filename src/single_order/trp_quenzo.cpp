/*
 * Drives the single-order view. It keeps the displayed order's saved key (the *_SALVO fields) and
 * reloads that order's item rows into cdsTRP_, with one display value per row. It also keeps the
 * order list cdsBusca on the same order. The refresh tick (atualizar) reloads the open-order list,
 * reselects or reloads the saved order, and then sets the refresh regime (tmHora) or the pending
 * check (tmrBtnPendente). Navigation and search change the saved key and reload through the same
 * path. The grid row is remembered by its key in bm, so every reload puts the cursor back on it,
 * and tela_ falls back to a do-nothing screen.
 */
#include "single_order/trp_quenzo.h"

#include "core/aviso_novo_pedido.h"
#include "core/chave_nula.h"
#include "core/dialogos.h"
#include "core/pedidos_reabertos.h"
#include "services/error_guard.h"
#include "db/schema_names.h"
#include "single_order/exibicao_pedido_consultas.h"
#include "single_order/trp_quenzo_sql.h"

#include <QScopeGuard>
#include <algorithm>

namespace trp {

using namespace trp::db;

namespace {

// Caption of the start-of-list and end-of-list messages shown by Navegar.
const QString kAviso = QStringLiteral("Aviso");

// Switching a timer on keeps a running one as it is (its next tick is not pushed back).
void ligar(QTimer& timer, bool ligado) {
    if (!ligado)
        timer.stop();
    else if (!timer.isActive())
        timer.start();
}

}  // namespace

TRPQuenzoLogica::TRPQuenzoLogica(TMD& md, QObject* parent)
    : LogicaTela(md, parent), cdsBusca(md), md_(md), tela_(&telaNula_), cdsTRP_(nullptr, QString()) {
    // Each tick calls its handler; the pending timer is not started here, only definirRegime and
    // atualizar switch it on.
    registrarTimer(tmHora, 2000, [this] { tmHoraTimer(); });
    registrarTimer(tmProducao, 1000, [this] { tmProducaoTimer(); });
    registrarTimer(tmrBtnPendente, 1000, [this] { tmrBtnPendenteTimer(); });
    tmHora.start();
    tmProducao.start();
}

TRPQuenzoLogica::~TRPQuenzoLogica() = default;

// A null screen brings back the do-nothing one, so tela_ is never null.
void TRPQuenzoLogica::definirTela(TelaTRPQuenzo* tela) { tela_ = tela ? tela : &telaNula_; }

// ---- Item list ----------------------------------------------------------------------

int TRPQuenzoLogica::quantidadeItens() const { return cdsTRP_.isOpen() ? cdsTRP_.recordCount() : 0; }

QString TRPQuenzoLogica::situacaoAtual() const {
    if (quantidadeItens() == 0) return QString();
    return cdsTRP_.fieldByName(QStringLiteral("TRP_SITUACAO")).asString().trimmed();
}

void TRPQuenzoLogica::lembrarLinhaAtual() {
    if (quantidadeItens() == 0) return;
    bm = ChaveLinha{cdsTRP_.fieldByName(QStringLiteral("LOJ_CODIGO")).asInteger(),
                    cdsTRP_.fieldByName(QStringLiteral("CAI_DATA")).asDate(),
                    cdsTRP_.fieldByName(QStringLiteral("TRP_SEQ")).asInteger(),
                    cdsTRP_.fieldByName(QStringLiteral("TRP_SEQAUX")).asInteger()};
}

// Linear scan comparing all four key fields; the first match becomes the current row, and on false
// the cursor stays where it was.
bool TRPQuenzoLogica::irParaLinha(const ChaveLinha& chave) {
    const int n = quantidadeItens();
    const int loja = cdsTRP_.fieldIndex(QStringLiteral("LOJ_CODIGO"));
    const int data = cdsTRP_.fieldIndex(QStringLiteral("CAI_DATA"));
    const int seq = cdsTRP_.fieldIndex(QStringLiteral("TRP_SEQ"));
    const int seqAux = cdsTRP_.fieldIndex(QStringLiteral("TRP_SEQAUX"));
    for (int i = 0; i < n; ++i) {
        if (cdsTRP_.value(i, seq).asInteger() == chave.TRP_SEQ &&
            cdsTRP_.value(i, seqAux).asInteger() == chave.TRP_SEQAUX &&
            cdsTRP_.value(i, loja).asInteger() == chave.LOJ_CODIGO && cdsTRP_.value(i, data).asDate() == chave.CAI_DATA) {
            cdsTRP_.setRecNo(i);
            return true;
        }
    }
    return false;
}

// Clears valores_ with the rows so the display values stay one per row (here none).
void TRPQuenzoLogica::abrirItensVazios() {
    cdsTRP_ = Dataset::fromRows(sql_pedido::colunasItensPedido(), {});
    valores_.clear();
    tela_->ItensAlterados();
}

bool TRPQuenzoLogica::CarregarListaPedidos(const QString& situacao) {
    cdsBusca.Carregar(situacao);
    // A saved seq under 1 means no saved order, so any list counts as found; otherwise the result
    // says whether the list found the saved order.
    if (iTRP_SEQ_SALVO < 1) return true;
    return cdsBusca.LocalizarMinSeqOuCtrlVenda(iTRP_SEQ_SALVO, iTRP_CTRLVENDA_SALVO);
}

void TRPQuenzoLogica::CarregarItensPedido(std::int64_t ven, std::int64_t ctrl, const QTime& hora, const QDate& data) {
    Query q;
    md_.Consultar(sql_pedido::itensPedido(md_.iLojaPadrao, md_.iTRP_CODIGO, ven, ctrl, hora, data), q,
                  transacao::Principal);
    const int n = q->recordCount();  // throws when the statement failed: the rows shown stay
    const int colunas = static_cast<int>(q->fieldNames().size());
    std::vector<std::vector<Value>> linhas(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < colunas; ++c) linhas[static_cast<std::size_t>(i)].push_back(q->value(i, c));
    // Shown by TRP_SEQ, TRP_SEQAUX; the rows of an order share their start time, so the
    // header's order (TRP_HRPRODUCAOINI, TRP_SEQ, TRP_SEQAUX) is the same.
    const int seq = q->fieldIndex(QStringLiteral("TRP_SEQ"));
    const int seqAux = q->fieldIndex(QStringLiteral("TRP_SEQAUX"));
    // Stable, so rows with equal keys keep the query's order; pairs (2,1), (1,3), (1,0) end up as
    // (1,0), (1,3), (2,1).
    std::stable_sort(linhas.begin(), linhas.end(), [&](const auto& a, const auto& b) {
        const auto chaveA = std::pair(a[seq].asInteger(), a[seqAux].asInteger());
        const auto chaveB = std::pair(b[seq].asInteger(), b[seqAux].asInteger());
        return chaveA < chaveB;
    });
    cdsTRP_ = Dataset::fromRows(q->fieldNames(), std::move(linhas));
    q.reset();

    const QString pedido = chavePedido(ven, ctrl, hora, data);
    // The calculator is rebuilt only when the order key changes, so a reload of the same order
    // keeps its look-ups.
    if (!calculadora_ || pedido != pedidoCalculado_) {
        calculadora_ = std::make_unique<CalculadoraExibicao>(md_, &descricoes_);
        pedidoCalculado_ = pedido;
    }
    valores_.clear();
    // Values are computed after the sort, so valores_[i] belongs to row i; ExibirCabecalho relies
    // on this when it uses front() for row 0. The loop moves the cursor, which is why first()
    // follows.
    for (int i = 0; i < n; ++i) {
        cdsTRP_.setRecNo(i);
        valores_.push_back(calculadora_->Calcular(LinhaItemAtual(cdsTRP_)));
    }
    cdsTRP_.first();

    if (n > 0) {
        const EntradaPedido& atual = cdsBusca.Atual();
        const QDate caiData = cdsTRP_.fieldByName(QStringLiteral("CAI_DATA")).asDate();
        const std::int64_t venControle = cdsTRP_.fieldByName(QStringLiteral("VEN_CONTROLE")).asInteger();
        const QTime inicio = chave::Hora(cdsTRP_.fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")));
        // The list entry must be the order whose rows are shown; when it points elsewhere, it
        // moves to the entry holding the first row's TRP_SEQ.
        if (atual.CAI_DATA != caiData || atual.VEN_CONTROLE != venControle || atual.TRP_HRPRODUCAOINI != inicio)
            cdsBusca.LocalizarMinSeq(cdsTRP_.fieldByName(QStringLiteral("TRP_SEQ")).asInteger());
    }

    ExibirCabecalho();
    // Starts from the row ExibirCabecalho left current (the remembered one or row 0) and stops on
    // the next open row, or at eof when none is open; the flag is then cleared, so it acts once.
    if (bMoverUltimo) {
        while (!cdsTRP_.eof() && situacaoAtual() != situacao::Aberto) cdsTRP_.next();
        bMoverUltimo = false;
    }
    // The row reached becomes bm, which the next reload restores.
    lembrarLinhaAtual();
    tela_->ItensAlterados();
}

// ven 12, ctrl 3 and 10:05 give "12|3|10:05:00|" followed by the ISO date.
QString TRPQuenzoLogica::chavePedido(std::int64_t ven, std::int64_t ctrl, const QTime& hora, const QDate& data) {
    return QStringList{QString::number(ven), QString::number(ctrl), hora.toString(), data.toString(Qt::ISODate)}.join(
        QLatin1Char('|'));
}

bool TRPQuenzoLogica::pedidoSalvoCarregado() const {
    return calculadora_ && pedidoCalculado_ == chavePedido(iVEN_CONTROLE_SALVO, iTRP_CTRLVENDA_SALVO,
                                                           dtTRP_HRPRODUCAOINI_SALVO, dCAI_DATA_SALVO);
}

void TRPQuenzoLogica::recarregarPedidoSalvo() {
    CarregarItensPedido(iVEN_CONTROLE_SALVO, iTRP_CTRLVENDA_SALVO, dtTRP_HRPRODUCAOINI_SALVO, dCAI_DATA_SALVO);
}

// The header's values and its captions always come from the same order: the captions
// of one sale type over another order's numbers ("Mesa:" over a counter order) would
// have the cook complete an order other than the one they read.
void TRPQuenzoLogica::ExibirCabecalho() {
    if (quantidadeItens() == 0) {
        tela_->ExibirCabecalho(CabecalhoVazio());
        AjustarCabecalhoTipoVenda();
        return;
    }
    cdsTRP_.first();
    DadosCabecalho dados = ComporCabecalho(LinhaItemAtual(cdsTRP_), valores_.front());
    // The reopened check uses the saved key, not the first row's fields.
    if (reabertos::Reaberto(escrita::ChavePedido{dCAI_DATA_SALVO, iVEN_CONTROLE_SALVO, iTRP_CTRLVENDA_SALVO,
                                                 dtTRP_HRPRODUCAOINI_SALVO}))
        dados.tipoVenda = reabertos::kLegenda + QStringLiteral(" - ") + dados.tipoVenda;
    tela_->ExibirCabecalho(dados);
    AjustarCabecalhoTipoVenda();
    // first() above moved the cursor to row 0; bm puts it back, and when the remembered row is
    // gone the cursor stays on row 0.
    if (bm) irParaLinha(*bm);
}

// The captions of the sale type of the order's first row, the row the header shows.
void TRPQuenzoLogica::AjustarCabecalhoTipoVenda() {
    const int tipoVenda = cdsTRP_.fieldIndex(QStringLiteral("TRP_TIPOVENDA"));
    // With no rows, sale type 0 is passed.
    const int tipo = quantidadeItens() == 0 ? 0 : static_cast<int>(cdsTRP_.value(0, tipoVenda).asInteger());
    tela_->AjustarCabecalhoTipoVenda(tipo);
}

// ---- Refresh tick -------------------------------------------------------------------

void TRPQuenzoLogica::passoPedidoProduzido(bool pedidoRecemLido) {
    iTRP_SEQ_SALVO = static_cast<std::int32_t>(cdsBusca.Atual().MIN_SEQ);
    // Reloads unless an action has just read the rows and they belong to the saved order.
    if (!pedidoRecemLido || !pedidoSalvoCarregado()) recarregarPedidoSalvo();
    tmrBtnPendenteTimer();
}

void TRPQuenzoLogica::reselecionarPedido(const QTime& horaEscolha) {
    // Taken before the query so the same item line can be found again when the order does not
    // change.
    std::int64_t seqAuxLembrado =
        quantidadeItens() == 0 ? 0 : cdsTRP_.fieldByName(QStringLiteral("TRP_SEQAUX")).asInteger();
    Query q;
    md_.Consultar(sql_pedido::reselecionarPedido(md_.iLojaPadrao, md_.iTRP_CODIGO, horaEscolha), q,
                  transacao::Principal);
    const bool achou = !q->isEmpty();
    const QTime hora = chave::Hora(q->fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")));
    // When the query finds no row, the date is kDataZero.
    const QDate data = achou ? q->fieldByName(QStringLiteral("CAI_DATA")).asDate() : kDataZero;
    const auto ven = static_cast<std::int32_t>(q->fieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    const auto ctrl = static_cast<std::int32_t>(q->fieldByName(QStringLiteral("TRP_CTRLVENDA")).asInteger());
    const auto minSeq = static_cast<std::int32_t>(q->fieldByName(QStringLiteral("MIN_SEQ")).asInteger());
    // Any difference replaces the whole saved key, ctrl included, and resets the remembered seqAux
    // to 0. The scan below then looks for the order's row with TRP_SEQAUX 0.
    if (ven != iVEN_CONTROLE_SALVO || data != dCAI_DATA_SALVO || minSeq != iTRP_SEQ_SALVO ||
        hora != dtTRP_HRPRODUCAOINI_SALVO) {
        dtTRP_HRPRODUCAOINI_SALVO = hora;
        dCAI_DATA_SALVO = data;
        iVEN_CONTROLE_SALVO = ven;
        iTRP_CTRLVENDA_SALVO = ctrl;
        iTRP_SEQ_SALVO = minSeq;
        seqAuxLembrado = 0;
    }
    cdsBusca.LocalizarMinSeq(iTRP_SEQ_SALVO);
    const int seq = cdsTRP_.fieldIndex(QStringLiteral("TRP_SEQ"));
    const int seqAux = cdsTRP_.fieldIndex(QStringLiteral("TRP_SEQAUX"));
    // Scans the rows still loaded, since the reload comes after this call in atualizar. A match
    // becomes bm so the reload restores it; with no match, bm stays unchanged.
    for (int i = 0; i < quantidadeItens(); ++i) {
        if (cdsTRP_.value(i, seq).asInteger() != iTRP_SEQ_SALVO || cdsTRP_.value(i, seqAux).asInteger() != seqAuxLembrado)
            continue;
        cdsTRP_.setRecNo(i);
        lembrarLinhaAtual();
        break;
    }
    bReselecionarPedido = false;
}

void TRPQuenzoLogica::tmHoraTimer() { atualizar(false); }

// An action that has just read the displayed order's rows and placed the order list
// on it (the pending fetch) has the refresh skip reading them again, when the order
// loaded is the saved one and no reselection waits.
void TRPQuenzoLogica::atualizar(bool pedidoRecemLido) {
    AvisarNovoPedido(md_);
    // The server's clock as last read, moved on by the local one: the tick reads it
    // again only when that reading grows old.
    tela_->Relogio(md_.RelogioEstimado().time());
    const QString situacao = situacaoAtual();
    // A completed or cancelled current row skips the list reload, and tmHora keeps running as it
    // is.
    if (situacao == situacao::Baixado || situacao == situacao::Cancelado) {
        passoPedidoProduzido(pedidoRecemLido);
        return;
    }
    if (!pedidoRecemLido || bReselecionarPedido || !pedidoSalvoCarregado()) {
        // Read before the list reload can move the list; the reselection looks the order up from
        // this start time.
        const QTime horaEscolha = cdsBusca.Atual().TRP_HRPRODUCAOINI;
        // False means a saved order (seq 1 or more) is not among the open orders.
        if (!CarregarListaPedidos(situacao::Aberto)) {
            passoPedidoProduzido();
            return;
        }
        tmHora.stop();
        if (bReselecionarPedido) reselecionarPedido(horaEscolha);
        recarregarPedidoSalvo();
        carregarPedidoMaisAntigoSeVazia();
    }
    // ligar leaves a running timer untouched, so stopping first restarts the 2000 ms interval from
    // the end of this work.
    tmHora.stop();
    // The pending check runs only when rows exist and all of them are closed: 3 closed of 3
    // switches it on, 2 of 3 switches it off.
    ligar(tmrBtnPendente, quantidadeItens() > 0 && cdsBusca.Atual().QTDE_FECHADO == quantidadeItens());
    DesligarAvisoPendente();
    ligar(tmHora, true);
}

// ---- Navigation, search, start ------------------------------------------------------

void TRPQuenzoLogica::AtualizarSeqSalvo(std::int64_t ven, const QDate& data) {
    Query q;
    md_.Consultar(sql_pedido::seqSalvo(md_.iLojaPadrao, md_.iTRP_CODIGO, ven, data), q, transacao::Auxiliar);
    if (q->isEmpty()) return;
    const QString situacao = q->fieldByName(QStringLiteral("TRP_SITUACAO")).asString().trimmed();
    // Only a completed or cancelled previous order moves the saved seq to its TRP_SEQ, which the
    // list load below uses to locate it.
    if (situacao == situacao::Baixado || situacao == situacao::Cancelado)
        iTRP_SEQ_SALVO = static_cast<std::int32_t>(q->fieldByName(QStringLiteral("TRP_SEQ")).asInteger());
}

void TRPQuenzoLogica::definirRegime(bool atualizando) {
    // The two timers are always set opposite: either refreshing or checking pending.
    ligar(tmHora, atualizando);
    ligar(tmrBtnPendente, !atualizando);
}

void TRPQuenzoLogica::Navegar(QChar letra) {
    const EntradaPedido anterior = cdsBusca.Atual();
    AtualizarSeqSalvo(anterior.VEN_CONTROLE, anterior.CAI_DATA);
    // A blank situation loads all orders, so navigation also passes completed ones; the found flag
    // is ignored.
    CarregarListaPedidos(QString());
    tmHora.stop();

    // The list moves only when the displayed order has rows.
    if (quantidadeItens() > 0) {
        switch (letra.toUpper().unicode()) {
        case 'D': cdsBusca.Proximo(); break;
        case 'P': cdsBusca.Primeiro(); break;
        case 'U': cdsBusca.Ultimo(); break;
        // Any other letter, 'E' included, moves back.
        default: cdsBusca.Anterior(); break;
        }
    }

    // At the start of the list only the message shows, and the saved key is kept.
    if (cdsBusca.Bof()) {
        ExibirMensagem(kAviso, QStringLiteral("Início do arquivo..."), true);
    } else if (cdsBusca.Eof()) {
        ExibirCabecalho();
        tela_->LinhaAtualAlterada();
        ExibirMensagem(kAviso, QStringLiteral("Final do arquivo..."), true);
    } else {
        // The entry becomes the displayed order, with its MIN_SEQ as the saved seq.
        const EntradaPedido atual = cdsBusca.Atual();
        dtTRP_HRPRODUCAOINI_SALVO = atual.TRP_HRPRODUCAOINI;
        iTRP_SEQ_SALVO = static_cast<std::int32_t>(atual.MIN_SEQ);
        dCAI_DATA_SALVO = atual.CAI_DATA;
        iVEN_CONTROLE_SALVO = static_cast<std::int32_t>(atual.VEN_CONTROLE);
        iTRP_CTRLVENDA_SALVO = static_cast<std::int32_t>(atual.TRP_CTRLVENDA);
        recarregarPedidoSalvo();
    }

    // Refreshing when the list is empty or fewer items are closed than rows shown; e.g. 2 closed
    // of 3 means refreshing, 3 of 3 means the pending check.
    definirRegime(cdsBusca.Vazia() || cdsBusca.Atual().QTDE_FECHADO < quantidadeItens());
    // A running pending timer is checked at once rather than after its first tick.
    if (tmrBtnPendente.isActive())
        tmrBtnPendenteTimer();
    else
        DesligarAvisoPendente();

    AtualizarTempoProducao();
    if (md_.bTRP_OCULTARPEDIDO) VerificarTempoOcultar();
    if (md_.bTRP_MUDARCOR) AtualizarCorCabecalho();
}

void TRPQuenzoLogica::ExibirPedidoConsultado(const QDate& CAI_DATA, std::int64_t VEN_CONTROLE,
                                             std::int64_t TRP_CTRLVENDA, const QTime& TRP_HRPRODUCAOINI) {
    // The saved TRP_SEQ is not set here; its current value is what CarregarListaPedidos uses to
    // locate the list.
    dtTRP_HRPRODUCAOINI_SALVO = chave::Hora(TRP_HRPRODUCAOINI);
    dCAI_DATA_SALVO = CAI_DATA;
    iVEN_CONTROLE_SALVO = static_cast<std::int32_t>(VEN_CONTROLE);
    iTRP_CTRLVENDA_SALVO = static_cast<std::int32_t>(TRP_CTRLVENDA);
    CarregarListaPedidos(QString());
    recarregarPedidoSalvo();
    definirRegime(cdsBusca.Vazia() || cdsBusca.Atual().QTDE_FECHADO < quantidadeItens());
}

void TRPQuenzoLogica::AposReabrir(const escrita::ChavePedido& pedido) {
    ExibirPedidoConsultado(pedido.data, pedido.ven, pedido.ctrl, pedido.ini);
    tela_->FocarGrade();
}

void TRPQuenzoLogica::Ativar() {
    tela_->FocarGrade();
    {
        // Cleared on every way out: a start abandoned on an error must not leave the
        // empty-screen pickup off for the rest of the run.
        iniciando_ = true;
        const auto fimDoInicio = qScopeGuard([this] { iniciando_ = false; });
        btnPendenteClick();
        AtualizarCorCabecalho();
        Navegar(QLatin1Char('D'));
    }
    // When this loads an order, the view switches to refreshing and the pending warning goes off.
    if (carregarPedidoMaisAntigoSeVazia()) {
        definirRegime(true);  // an open order: refreshing
        DesligarAvisoPendente();
    }
}

void TRPQuenzoLogica::RolarGrade(int novaLinha) {
    // Stopped and then restarted so the next refresh comes a full interval after the move.
    tmHora.stop();
    tela_->FocarGrade();
    if (quantidadeItens() > 0) cdsTRP_.setRecNo(novaLinha);
    lembrarLinhaAtual();
    tela_->LinhaAtualAlterada();
    ligar(tmHora, true);
}

void TRPQuenzoLogica::SelecionarLinha(int linha) {
    // With no rows, neither the cursor nor bm changes; no screen call is made, since the grid
    // itself moved.
    if (quantidadeItens() == 0) return;
    cdsTRP_.setRecNo(linha);
    lembrarLinhaAtual();
}

}  // namespace trp
