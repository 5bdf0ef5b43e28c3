#pragma once
// The single-order view's logic: which order is displayed (its saved key), the order
// list and the item list, the refresh tick, navigation, search, completion of items
// and orders, the pending fetch and the pending reminder, and the time rules. It
// draws nothing: the form (TfrmTRPQuenzo) shows what it asks through TelaTRPQuenzo
// and forwards the cook's keys, touches and the timers' ticks.

#include "services/tmd.h"
#include "db/dataset.h"
#include "core/exibicao_pedido.h"
#include "core/calculadora_exibicao.h"
#include "core/logica_tela.h"
#include "single_order/exibicao_pedido_consultas.h"
#include "single_order/lista_pedidos.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace trp {

// What the logic asks the screen to show. Every call has a default that does
// nothing, so the logic runs without a screen (tests, benchmarks).
class TelaTRPQuenzo {
public:
    virtual ~TelaTRPQuenzo() = default;
    // The item rows were replaced (or the grid's current row moved): the grid
    // re-reads the rows, their display values and the current row.
    virtual void ItensAlterados() {}
    virtual void LinhaAtualAlterada() {}
    virtual void ExibirCabecalho(const DadosCabecalho&) {}
    // Restore the header defaults, then adapt them to the sale type.
    virtual void AjustarCabecalhoTipoVenda(int /*tipoVenda*/) {}
    virtual void AvisoPendente(bool /*ligado*/) {}
    // The title bar's clock.
    virtual void Relogio(const QTime&) {}
    // The "Produção:" panel.
    virtual void TempoProducao(const QString&) {}
    // The header picture (imagem_cabecalho).
    virtual void ImagemCabecalho(int /*idxImage*/) {}
    virtual void FocarGrade() {}
};

// The key of an item row: it stays the same across reloads of the order.
struct ChaveLinha {
    std::int64_t LOJ_CODIGO = 0;
    QDate CAI_DATA;
    std::int64_t TRP_SEQ = 0;
    std::int64_t TRP_SEQAUX = 0;
    bool operator==(const ChaveLinha&) const = default;
};

class TRPQuenzoLogica : public LogicaTela {
    Q_OBJECT
public:
    explicit TRPQuenzoLogica(TMD& md, QObject* parent = nullptr);
    ~TRPQuenzoLogica() override;

    void definirTela(TelaTRPQuenzo* tela);

    // ---- Loading -------------------------------------------------------------------
    bool CarregarListaPedidos(const QString& situacao);
    void CarregarItensPedido(std::int64_t ven, std::int64_t ctrl, const QTime& hora, const QDate& data);
    void AtualizarSeqSalvo(std::int64_t ven, const QDate& data);

    // ---- Timers' work and the cook's actions ---------------------------------------
    void tmHoraTimer();
    void tmProducaoTimer();
    void tmrBtnPendenteTimer();
    // 'D' next, 'E' previous, 'P' first, 'U' last (any case); any other letter previous.
    void Navegar(QChar letra);
    // Completes the item of the grid's current row.
    void Baixa_Trp();
    // Completes the displayed order: with confirmation when started by the button (or
    // F5), without it when started by the view itself (the automatic completion).
    void btnBaixarPedidoClick(bool peloBotao);
    void btnPendenteClick();
    // A search chose an order: it becomes the displayed one.
    void ExibirPedidoConsultado(const QDate& CAI_DATA, std::int64_t VEN_CONTROLE, std::int64_t TRP_CTRLVENDA,
                                const QTime& TRP_HRPRODUCAOINI);
    // The view became active for the first time.
    void Ativar();
    // The grid's scroll buttons moved the current row by a page.
    void RolarGrade(int novaLinha);
    // The cook moved the grid's current row (a click, the arrow keys).
    void SelecionarLinha(int linha);

    void LigarAvisoPendente();
    void DesligarAvisoPendente();

    // ---- Time rules ----------------------------------------------------------------
    void AtualizarTempoProducao();
    void VerificarTempoOcultar();
    void AtualizarCorCabecalho();

    // ---- State ---------------------------------------------------------------------
    // Saved key of the displayed order.
    QTime dtTRP_HRPRODUCAOINI_SALVO = kHoraZero;
    QDate dCAI_DATA_SALVO = kDataZero;
    std::int32_t iVEN_CONTROLE_SALVO = 0;
    std::int32_t iTRP_CTRLVENDA_SALVO = 0;
    std::int32_t iTRP_SEQ_SALVO = 0;

    bool bMoverUltimo = false;
    bool bReselecionarPedido = false;
    std::optional<ChaveLinha> bm;  // the remembered grid row
    QDateTime HrServer;
    int idxImage = imagem_cabecalho::Nenhuma;

    QTimer tmHora;          // 2000 ms, the refresh tick
    QTimer tmProducao;      // 1000 ms, the production clock and the time rules
    QTimer tmrBtnPendente;  // 1000 ms, the pending check

    ListaPedidos cdsBusca;
    // The displayed order's rows, ordered by TRP_SEQ, TRP_SEQAUX; the cursor is the
    // grid's current row. Closed until the first load.
    const db::Dataset& cdsTRP() const { return cdsTRP_; }
    const std::vector<ValoresExibicao>& valoresExibicao() const { return valores_; }
    bool itensAbertos() const { return cdsTRP_.isOpen(); }
    bool avisoPendenteLigado() const { return avisoPendente_; }
    // The current row's situation; empty when there is no row.
    QString situacaoAtual() const;

private:
    int quantidadeItens() const;
    void ExibirCabecalho();
    void AjustarCabecalhoTipoVenda();
    static QString chavePedido(std::int64_t ven, std::int64_t ctrl, const QTime& hora, const QDate& data);
    // The rows shown are those of the saved order key.
    bool pedidoSalvoCarregado() const;
    void atualizar(bool pedidoRecemLido);
    void recarregarPedidoSalvo();
    void passoPedidoProduzido(bool pedidoRecemLido = false);
    void reselecionarPedido(const QTime& horaEscolha);
    void lembrarLinhaAtual();
    bool irParaLinha(const ChaveLinha& chave);
    void avancarAteLinhaAberta();
    void definirRegime(bool atualizando);
    void abrirItensVazios();
    bool carregarPedidoPendente(const QString& sql, bool salvarHora);
    bool carregarPedidoPendenteOuMaisAntigo(const QTime& inicio);
    bool carregarPedidoMaisAntigo();
    bool carregarPedidoMaisAntigoSeVazia();
    std::int64_t tempoDecorrido();

    TMD& md_;
    TelaTRPQuenzo telaNula_;
    TelaTRPQuenzo* tela_;
    db::Dataset cdsTRP_;
    std::vector<ValoresExibicao> valores_;
    // The look-ups of the display values (sale type text, delivery and invoice
    // numbers) are kept while the same order is reloaded, so the refresh every two
    // seconds does not ask them again.
    std::unique_ptr<CalculadoraExibicao> calculadora_;
    // The sale type texts, kept a few minutes: the next order's header reads none.
    DescricoesTipoVenda descricoes_;
    QString pedidoCalculado_;
    bool avisoPendente_ = false;
    bool iniciando_ = false;  // Ativar's steps are running
};

}  // namespace trp
