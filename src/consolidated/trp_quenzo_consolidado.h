#pragma once
// The consolidated products view's logic: the open quantity of every product of the
// station, summed per product, description and unit, in one of three sort orders,
// re-read every 2 seconds. The form TfrmTRPQuenzoConsolidado draws it and forwards
// ticks and clicks.

#include "core/escrita_producao.h"
#include "core/logica_tela.h"
#include "services/tmd.h"
#include "db/value.h"

#include <QString>
#include <QTime>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace trp {

// One row of the totals list.
struct LinhaConsolidado {
    std::int64_t TRP_CODPRODUTO = 0;
    QString TRP_DESCRICAO;
    db::Decimal TRP_QTDE;
    bool qtdeNula = false;  // only rows without a quantity: the cell stays empty
    QString TRP_UNIDADE;
    bool reaberto = false;  // an order reopened from this view counts in the total
};

// The sort orders, as kept in the key "OrdemConsolidado"; SemOrdem when no mark shows.
namespace ordem_consolidado {
constexpr int SemOrdem = 0;
constexpr int Quantidade = 1;  // largest first
constexpr int Descricao = 2;
constexpr int Codigo = 3;
}  // namespace ordem_consolidado

// The captions of the strip above the grid, each with its own click.
enum class CaptionConsolidado { Codigo, Descricao, Unidade, Quantidade };

// The totals statement of a station, with the ORDER BY of the sort order (none for
// any other number).
QString SQLConsolidado(std::int64_t loja, std::int64_t trp, int ordem);
// The sort order a caption chooses; SemOrdem for "Unidade", which sorts nothing.
int OrdemDoCaption(CaptionConsolidado caption);
// The number of a sort order when it is one of the three, else SemOrdem.
int OrdemValida(int ordem);
// The row (from 0) to select after a reload: the remembered one while the list still
// reaches it, else the last; the first when nothing was remembered (-1); -1 for an
// empty list.
int LinhaAposRecarga(int lembrada, int total);
// A quantity as the grid shows it: no trailing zeros, the system's decimal separator.
QString TextoQuantidade(const db::Decimal& qtde);

// What the logic asks the form to show; every call defaults to nothing, so the logic
// runs without a form (tests, benchmarks).
class TelaTRPQuenzoConsolidado {
public:
    virtual ~TelaTRPQuenzoConsolidado() = default;
    // The totals list (or its current row) changed: the grid re-reads both.
    virtual void ListaAlterada() {}
    // The sort mark to show (ordem_consolidado).
    virtual void OrdemAlterada(int /*ordem*/) {}
    // The title bar's clock.
    virtual void Relogio(const QTime&) {}
};

class TRPQuenzoConsolidadoLogica : public LogicaTela {
public:
    explicit TRPQuenzoConsolidadoLogica(TMD& md, QObject* parent = nullptr);

    void definirTela(TelaTRPQuenzoConsolidado* tela) { tela_ = tela ? tela : &telaNula_; }

    // cdsTRP: the list the grid shows.
    const std::vector<LinhaConsolidado>& cdsTRP() const { return linhas_; }
    // The order whose mark is visible (SemOrdem: none).
    int Ordem() const { return ordem_; }
    // The current row, from 0; -1 when the list is empty.
    int LinhaAtual() const { return linhaAtual_; }
    // The grid moved (a click, the keys, a page): a row outside the list is ignored.
    void SelecionarLinha(int linha);

    // Re-reads the totals keeping the current row number. When the query fails the list
    // keeps its previous contents and false is returned (the data module has shown the
    // error).
    bool CarregarConsolidado();

    // The refresh tick (every 2 seconds): the timer paused while the totals are read
    // again, the clock.
    void tmHoraTimer();
    // Shows the mark of an order (an unknown number shows none) and reloads at once,
    // without saving it: how the view opens with the order read at start-up.
    void AplicarOrdem(int ordem);
    // A click on a caption: shows its mark, saves the order in the station's local
    // file for the next start (a failure to write is ignored) and reloads. "Unidade"
    // only says that it sorts nothing.
    void CaptionClick(CaptionConsolidado caption);
    // The scroll buttons moved the current row by a page; the next tick waits a whole
    // interval, so the list does not move under the cook's eyes.
    void RolarGrade(int novaLinha);
    // The recall reopened an order: the totals are read again with its products, whose
    // lines are marked while it has open rows and is not completed again here.
    void AposReabrir(const escrita::ChavePedido& pedido);

    QTimer tmHora;  // 2000 ms, the refresh tick

private:
    void Atualizar();
    // Marks the lines of the reopened orders' open products. Their rows are read again
    // only when the totals moved (or an order was just reopened): a reopened order
    // completed, held or changed elsewhere moves them; a tick that changes nothing
    // reads nothing more. Forgets the orders that have no open or held row left, or
    // were completed again here.
    void marcarReabertos(std::vector<LinhaConsolidado>& linhas);
    void lerProdutosReabertos();

    TMD& md_;
    TelaTRPQuenzoConsolidado telaNula_;
    TelaTRPQuenzoConsolidado* tela_ = &telaNula_;
    std::vector<LinhaConsolidado> linhas_;
    int ordem_ = ordem_consolidado::SemOrdem;
    int linhaAtual_ = -1;
    std::vector<escrita::ChavePedido> reabertos_;  // reopened from this view
    // Code, description and unit of the reopened orders' open rows, as last read.
    std::vector<std::tuple<std::int64_t, QString, QString>> produtosReabertos_;
    bool lerReabertos_ = false;  // an order was reopened since the last read
};

}  // namespace trp
