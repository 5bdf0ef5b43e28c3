#pragma once
// The consolidated products view's work: the open quantity of every product of the
// station, summed per product, description and unit, in one of three sort orders.
// The widget TfrmTRPQuenzoConsolidado draws it and forwards ticks and clicks.

#include "app/tmd.h"
#include "db/value.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace trp {

// One row of the totals list.
struct LinhaConsolidado {
    std::int64_t TRP_CODPRODUTO = 0;
    QString TRP_DESCRICAO;
    db::Decimal TRP_QTDE;
    bool qtdeNula = false;  // only rows without a quantity: the cell stays empty
    QString TRP_UNIDADE;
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
// The row (from 1) to select after a reload: the remembered one while the list still
// reaches it, else the last; the first when nothing was remembered; 0 for an empty list.
int LinhaAposRecarga(int lembrada, int total);
// A quantity as the grid shows it: no trailing zeros, the system's decimal separator.
QString TextoQuantidade(const db::Decimal& qtde);

class Consolidado {
public:
    explicit Consolidado(TMD& md) : md_(md) {}

    // cdsTRP: the list the grid shows.
    const std::vector<LinhaConsolidado>& cdsTRP() const { return linhas_; }
    // The order whose mark is visible (SemOrdem: none).
    int Ordem() const { return ordem_; }
    // The current row, from 1; 0 when the list is empty.
    int LinhaAtual() const { return linhaAtual_; }
    // The grid moved: a row outside the list is ignored.
    void SelecionarLinha(int linha);

    // Re-reads the totals keeping the current row number. When the query fails the list
    // keeps its previous contents and false is returned (the data module has shown the
    // error).
    bool CarregarConsolidado();

    // Shows the mark of an order (an unknown number shows none), without saving it:
    // what the view does when it opens with the order read at start-up.
    void MostrarOrdem(int ordem);
    // A click on a caption: shows its mark and saves the order in the station's local
    // file for the next start (a failure to write is ignored), true so that the view
    // reloads at once. "Unidade" only says that it sorts nothing and returns false.
    bool EscolherOrdem(CaptionConsolidado caption);

private:
    TMD& md_;
    std::vector<LinhaConsolidado> linhas_;
    int ordem_ = ordem_consolidado::SemOrdem;
    int linhaAtual_ = 0;
};

}  // namespace trp
