/*
 * The logic behind the consolidated view. It builds the grouped SQL for open items, loads the
 * totals into linhas_, keeps the current row on the same product across reloads, flags the rows
 * that reopened orders count in, and reloads every 2000 ms. A reload goes Atualizar →
 * CarregarConsolidado, then tela_->ListaAlterada and Relogio. The timer is stopped during each
 * reload and restarted afterwards. Caption clicks and AplicarOrdem set ordem_ and let the view
 * show its mark before reloading.
 */
#include "consolidated/trp_quenzo_consolidado.h"

#include "core/aviso_novo_pedido.h"
#include "core/chave_nula.h"
#include "core/dialogos.h"
#include "core/pedidos_reabertos.h"
#include "core/recuperar_pedidos.h"
#include "services/ini_files.h"
#include "db/schema_names.h"
#include "db/sql_text.h"

#include <QLocale>
#include <algorithm>
#include <tuple>

namespace trp {

// Sums the open items of the store and station per product, description and unit. Quantity sorts
// largest first; description and code sort ascending. Any other order adds no ORDER BY clause.
QString SQLConsolidado(std::int64_t loja, std::int64_t trp, int ordem) {
    QString sql = QStringLiteral(
                      "SELECT TRP_CODPRODUTO, TRP_DESCRICAO, SUM(TRP_QTDE) TRP_QTDE, TRP_UNIDADE FROM TRP "
                      "WHERE LOJ_CODIGO = ") +
                  db::sql::integer(loja) + QStringLiteral(" AND TRP_CODIGO = ") + db::sql::integer(trp) +
                  QStringLiteral(" AND TRP_SITUACAO = ") + db::sql::text(db::situacao::Aberto) +
                  QStringLiteral(" GROUP BY TRP_CODPRODUTO, TRP_DESCRICAO, TRP_UNIDADE");
    switch (ordem) {
    case ordem_consolidado::Quantidade: sql += QStringLiteral(" ORDER BY TRP_QTDE DESC"); break;
    case ordem_consolidado::Descricao: sql += QStringLiteral(" ORDER BY TRP_DESCRICAO"); break;
    case ordem_consolidado::Codigo: sql += QStringLiteral(" ORDER BY TRP_CODPRODUTO"); break;
    default: break;
    }
    return sql;
}

// Unit has no sort, so its caption maps to SemOrdem, which CaptionClick answers with a message.
int OrdemDoCaption(CaptionConsolidado caption) {
    switch (caption) {
    case CaptionConsolidado::Quantidade: return ordem_consolidado::Quantidade;
    case CaptionConsolidado::Descricao: return ordem_consolidado::Descricao;
    case CaptionConsolidado::Codigo: return ordem_consolidado::Codigo;
    case CaptionConsolidado::Unidade: break;
    }
    return ordem_consolidado::SemOrdem;
}

// Any value outside Quantidade..Codigo, such as a bad value read from the ini file, becomes
// SemOrdem.
int OrdemValida(int ordem) {
    return ordem >= ordem_consolidado::Quantidade && ordem <= ordem_consolidado::Codigo ? ordem
                                                                                        : ordem_consolidado::SemOrdem;
}

// Examples: total 0 gives -1; no row remembered with 5 rows gives 0; row 7 remembered with 5 rows
// gives 4.
int LinhaAposRecarga(int lembrada, int total) {
    if (total <= 0) return -1;
    if (lembrada < 0) return 0;
    return std::min(lembrada, total - 1);
}

// The decimal's text uses '.', which is swapped for the locale's separator, e.g. "12.5" becomes
// "12,5" where the comma is the decimal point.
QString TextoQuantidade(const db::Decimal& qtde) {
    QString texto = qtde.toString();
    texto.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return texto;
}

// The timer starts as soon as the logic is built, before the view is attached through definirTela.
TRPQuenzoConsolidadoLogica::TRPQuenzoConsolidadoLogica(TMD& md, QObject* parent) : LogicaTela(md, parent), md_(md) {
    registrarTimer(tmHora, 2000, [this] { tmHoraTimer(); });
    tmHora.start();
}

// Out-of-range rows, -1 included, are ignored and the previous row is kept.
void TRPQuenzoConsolidadoLogica::SelecionarLinha(int linha) {
    if (linha >= 0 && linha < static_cast<int>(linhas_.size())) linhaAtual_ = linha;
}

namespace {
// The three grouping columns of SQLConsolidado identify a row; the quantity is left out because it
// changes between reloads.
bool mesmoProduto(const LinhaConsolidado& a, const LinhaConsolidado& b) {
    return a.TRP_CODPRODUTO == b.TRP_CODPRODUTO && a.TRP_DESCRICAO == b.TRP_DESCRICAO && a.TRP_UNIDADE == b.TRP_UNIDADE;
}
}  // namespace

// A copy of the current row's product is taken before the reload so it can be found again after
// re-sorting. A failed query returns false with linhas_ and linhaAtual_ untouched, and the view
// keeps the old list.
bool TRPQuenzoConsolidadoLogica::CarregarConsolidado() {
    const int lembrada = linhas_.empty() ? -1 : linhaAtual_;
    std::optional<LinhaConsolidado> produto;
    if (lembrada >= 0 && lembrada < static_cast<int>(linhas_.size())) produto = linhas_[static_cast<std::size_t>(lembrada)];

    Query q;
    if (md_.Consultar(SQLConsolidado(md_.iLojaPadrao, md_.iTRP_CODIGO, ordem_), q, transacao::Principal) !=
        resultado::Sucesso)
        return false;

    std::vector<LinhaConsolidado> novas;
    novas.reserve(static_cast<std::size_t>(q->recordCount()));
    for (q->first(); !q->eof(); q->next()) {
        LinhaConsolidado l;
        l.TRP_CODPRODUTO = q->fieldByName(QStringLiteral("TRP_CODPRODUTO")).asInteger();
        l.TRP_DESCRICAO = q->fieldByName(QStringLiteral("TRP_DESCRICAO")).asString();
        const db::Value& qtde = q->fieldByName(QStringLiteral("TRP_QTDE"));
        // Null is kept apart from the value, so a null sum shows as an empty cell rather than as
        // zero.
        l.qtdeNula = qtde.isNull();
        l.TRP_QTDE = qtde.asDecimal();
        l.TRP_UNIDADE = q->fieldByName(QStringLiteral("TRP_UNIDADE")).asString();
        novas.push_back(std::move(l));
    }
    // Must run while linhas_ still holds the previous list: marcarReabertos compares the new
    // totals with it to decide whether to re-read.
    marcarReabertos(novas);
    // Only a complete result replaces the list: reading stops at the first error.
    linhas_ = std::move(novas);
    // The current row follows its product, which moves as the quantities sorted change;
    // a product gone leaves the row number.
    const auto mesmo = produto ? std::find_if(linhas_.begin(), linhas_.end(),
                                              [&](const LinhaConsolidado& l) { return mesmoProduto(l, *produto); })
                               : linhas_.end();
    // If the product was at row 3 and a new sort puts it first, the row becomes 0. If it is gone,
    // row 7 of a list now 5 long becomes 4.
    linhaAtual_ = mesmo != linhas_.end() ? static_cast<int>(mesmo - linhas_.begin())
                                         : LinhaAposRecarga(lembrada, static_cast<int>(linhas_.size()));
    return true;
}

// The clock is updated even when the load fails; only a successful load refreshes the grid.
void TRPQuenzoConsolidadoLogica::Atualizar() {
    tmHora.stop();
    if (CarregarConsolidado()) tela_->ListaAlterada();
    // The view stays open all day on its station: its clock follows the ticks.
    tela_->Relogio(QTime::currentTime());
    tmHora.start();
}

// New-order notice first, then the reload, on every 2-second tick.
void TRPQuenzoConsolidadoLogica::tmHoraTimer() {
    AvisarNovoPedido(md_);
    Atualizar();
}

// Unlike CaptionClick, nothing is written to the ini file here.
void TRPQuenzoConsolidadoLogica::AplicarOrdem(int ordem) {
    ordem_ = OrdemValida(ordem);
    tela_->OrdemAlterada(ordem_);
    Atualizar();
}

// A unit click shows a message and leaves the order and the list as they were.
void TRPQuenzoConsolidadoLogica::CaptionClick(CaptionConsolidado caption) {
    const int ordem = OrdemDoCaption(caption);
    if (ordem == ordem_consolidado::SemOrdem) {
        ExibirMensagem(QStringLiteral("Atenção"), QStringLiteral("Não existe ordenação por unidade."), false);
        return;
    }
    ordem_ = ordem;
    tela_->OrdemAlterada(ordem_);
    // Saved for the next start only: the data module keeps the order it read at start-up.
    try {
        GravarIni(md_.sArquivoTRPIni, QStringLiteral("Configuracoes"), QStringLiteral("OrdemConsolidado"),
                  QString::number(ordem));
    } catch (...) {
        // A station whose local file cannot be written still sorts the open view.
    }
    Atualizar();
}

// Keys whose orders are no longer reopened are dropped first; with none left, the cached products
// are cleared. The products are read again only when a reopen asked for it or when the new totals
// differ in count, product, quantity or nullness from the previous list. Otherwise the cached
// products flag the new rows.
void TRPQuenzoConsolidadoLogica::marcarReabertos(std::vector<LinhaConsolidado>& linhas) {
    std::erase_if(reabertos_, [](const escrita::ChavePedido& p) { return !reabertos::Reaberto(p); });
    if (reabertos_.empty()) {
        produtosReabertos_.clear();
        return;
    }
    const bool mesmosTotais = std::equal(linhas.begin(), linhas.end(), linhas_.begin(), linhas_.end(),
                                         [](const LinhaConsolidado& a, const LinhaConsolidado& b) {
                                             return mesmoProduto(a, b) && a.TRP_QTDE == b.TRP_QTDE &&
                                                    a.qtdeNula == b.qtdeNula;
                                         });
    if (lerReabertos_ || !mesmosTotais) lerProdutosReabertos();
    for (LinhaConsolidado& l : linhas)
        l.reaberto = std::find(produtosReabertos_.begin(), produtosReabertos_.end(),
                               std::tuple{l.TRP_CODPRODUTO, l.TRP_DESCRICAO, l.TRP_UNIDADE}) != produtosReabertos_.end();
}

// Reads every listed order's items still open ('A') or in progress ('E'). Only open items name
// products to flag. On a failed query, lerReabertos_ stays as it was and the cache is kept, so a
// later tick tries again.
void TRPQuenzoConsolidadoLogica::lerProdutosReabertos() {
    QStringList pedidos;
    for (const escrita::ChavePedido& p : reabertos_) pedidos << SQLDoPedido(p);
    Query q;
    if (md_.Consultar(QStringLiteral("SELECT T.CAI_DATA, T.VEN_CONTROLE, T.TRP_CTRLVENDA, T.TRP_HRPRODUCAOINI, "
                                     "T.TRP_SITUACAO, T.TRP_CODPRODUTO, T.TRP_DESCRICAO, T.TRP_UNIDADE FROM TRP T "
                                     "WHERE T.LOJ_CODIGO = ") +
                          db::sql::integer(md_.iLojaPadrao) + QStringLiteral(" AND T.TRP_CODIGO = ") +
                          db::sql::integer(md_.iTRP_CODIGO) + QStringLiteral(" AND T.TRP_SITUACAO IN ('A', 'E') AND (") +
                          pedidos.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                      q, transacao::Principal) != resultado::Sucesso)
        return;
    // Cleared only after a successful query.
    lerReabertos_ = false;
    produtosReabertos_.clear();
    std::vector<escrita::ChavePedido> emProducao;  // the keys of the rows read
    for (q->first(); !q->eof(); q->next()) {
        const escrita::ChavePedido p{q->fieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                     q->fieldByName(QStringLiteral("VEN_CONTROLE")).asInteger(),
                                     q->fieldByName(QStringLiteral("TRP_CTRLVENDA")).asInteger(),
                                     chave::Hora(q->fieldByName(QStringLiteral("TRP_HRPRODUCAOINI")))};
        emProducao.push_back(p);
        if (q->fieldByName(QStringLiteral("TRP_SITUACAO")).asString().trimmed() == db::situacao::Aberto)
            produtosReabertos_.emplace_back(q->fieldByName(QStringLiteral("TRP_CODPRODUTO")).asInteger(),
                                            q->fieldByName(QStringLiteral("TRP_DESCRICAO")).asString(),
                                            q->fieldByName(QStringLiteral("TRP_UNIDADE")).asString());
    }
    // Keys with no item left open or in progress are forgotten, so later ticks stop querying for
    // them.
    std::erase_if(reabertos_, [&](const escrita::ChavePedido& r) {
        return std::none_of(emProducao.begin(), emProducao.end(),
                            [&](const escrita::ChavePedido& p) { return MesmoPedido(p, r); });
    });
}

// Forces a re-read of the reopened products on the reload, then moves the current row to the first
// flagged row and refreshes the view a second time. When no row is flagged, the row chosen by the
// reload stays.
void TRPQuenzoConsolidadoLogica::AposReabrir(const escrita::ChavePedido& pedido) {
    reabertos_.push_back(pedido);
    lerReabertos_ = true;
    Atualizar();
    // The cook sees the first line the reopened order counts in.
    for (std::size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].reaberto) {
            linhaAtual_ = static_cast<int>(i);
            tela_->ListaAlterada();
            break;
        }
}

// The timer is paused so no tick reloads while the row is being recorded.
void TRPQuenzoConsolidadoLogica::RolarGrade(int novaLinha) {
    tmHora.stop();
    SelecionarLinha(novaLinha);
    tmHora.start();
}

}  // namespace trp
