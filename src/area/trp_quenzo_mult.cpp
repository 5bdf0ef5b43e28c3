#include "area/trp_quenzo_mult.h"

#include "area/trp_quenzo_mult_sql.h"
#include "core/aviso_novo_pedido.h"
#include "core/escrita_producao.h"
#include "core/recuperar_pedidos.h"
#include "core/regras_pedido.h"
#include "core/dialogos.h"
#include "db/schema_names.h"

#include <QLocale>
#include <QTime>
#include <algorithm>

namespace trp {

using namespace trp::db;

namespace {
// The most panels the view shows.
constexpr int kMaxPaineis = 4;
constexpr int kFontePadrao = 12;
}  // namespace

TRPQuenzoMultLogica::TRPQuenzoMultLogica(TMD& md, bool montagem, QObject* parent)
    : LogicaTela(md, parent), md_(md) {
    bTRPMontagem = montagem;
    for (int i = 1; i <= kMaxPaineis; ++i) painelMut(i).numero = i;
    registrarTimer(tmHora, 1000, [this] { tmHoraTimer(); });
}

// ---- Showing and laying out ---------------------------------------------------

bool TRPQuenzoMultLogica::Exibir(const QRect& tela, int alturaTitulo) {
    bJaInicializou = false;
    tela_geometria_ = tela;
    janela_ = bTRPMontagem ? area::JanelaMontagem(tela, area::EscalaDaTela()) : tela;
    alturaTitulo_ = alturaTitulo;
    ModoVis = bTRPMontagem ? 1 : std::clamp<int>(md_.iTRP_QTDEAREA, 0, kMaxPaineis);
    if (!ConfigurarPaineis()) return false;
    tamanhoFonte_ = md_.iFontTRP > 0 ? md_.iFontTRP : kFontePadrao;
    // The tick runs even when a first load fails (its error shown): the next tick tries again.
    tmHora.start();
    ExecutarTique([&] { CarregarPaineis({1, 2, 3, 4}); });
    return true;
}

bool TRPQuenzoMultLogica::ConfigurarPaineis() {
    for (PainelArea& p : paineis_) p.visivel = false;
    // The strip's one panel fills its window; the view's panels share the screen.
    const std::vector<area::GeometriaPainel> layout =
        bTRPMontagem ? std::vector<area::GeometriaPainel>{area::LayoutMontagem(janela_.size(), alturaTitulo_)}
                     : area::LayoutPaineis(tela_geometria_.size(), alturaTitulo_, ModoVis);
    bool pdvAusente = false;
    for (int i = 1; i <= ModoVis; ++i) {
        PainelArea& p = painelMut(i);
        p.visivel = true;
        p.geometria = layout[static_cast<std::size_t>(i - 1)];
        p.pdv = md_.aPDV_CODIGOAREA[static_cast<std::size_t>(i)];
        Query q;
        md_.Consultar(sql_area::pdvDoPainel(md_.iLojaPadrao, p.pdv), q, transacao::Principal);
        if (q->isEmpty()) {
            ExibirMensagem(QStringLiteral("ATENCAO"), QStringLiteral("Algum PDV configurado para esse TRP não foi encontrado."));
            pdvAusente = true;
            continue;
        }
        p.legendaPDV = QLatin1Char(' ') + QString::number(p.pdv) + QStringLiteral(" - ") +
                       q->fieldByName(QStringLiteral("PDV_DESCRICAO")).asString();
    }
    if (bTRPMontagem) LerConfigMontagem();
    cdsTotalItensPedido_.clear();
    bAtualizarTotais = true;
    tela_->PaineisConfigurados();
    if (pdvAusente) {
        tela_->Encerrar();
        return false;
    }
    return true;
}

// ---- Loading a panel ----------------------------------------------------------

TRPQuenzoMultLogica::Marca TRPQuenzoMultLogica::marcar(int i) const {
    const PainelArea& p = painel(i);
    Marca m;
    m.indice = p.linhaAtual;
    if (p.linhaAtual >= 0 && p.linhaAtual < static_cast<int>(p.linhas.size())) {
        m.linha = p.linhas[static_cast<std::size_t>(p.linhaAtual)];
        m.ocorrencia = area::OcorrenciaDaLinha(p.linhas, p.linhaAtual);
    }
    return m;
}

void TRPQuenzoMultLogica::voltarPara(int i, const Marca& m) {
    PainelArea& p = painelMut(i);
    const int n = static_cast<int>(p.linhas.size());
    if (n == 0) {
        p.linhaAtual = -1;
        return;
    }
    if (m.linha) {
        const int achada = area::AcharLinha(p.linhas, *m.linha, m.ocorrencia);
        if (achada >= 0) {
            p.linhaAtual = achada;
            return;
        }
    }
    p.linhaAtual = (m.indice >= 0 && m.indice < n) ? m.indice : 0;
}

QDateTime TRPQuenzoMultLogica::relogioDaCarga() {
    if (emTique_ && relogioDoTique_) return *relogioDoTique_;
    const QDateTime agora = md_.DataHoraServidor();
    if (emTique_) relogioDoTique_ = agora;
    return agora;
}

void TRPQuenzoMultLogica::CarregarArea(int i) {
    if (i >= 1 && i <= kMaxPaineis) CarregarPaineis({i});
}

// The panels' rows, of every listed panel's till at once when several panels are
// shown: one statement however many panels a tick reloads.
void TRPQuenzoMultLogica::CarregarPaineis(const std::vector<int>& lista) {
    std::vector<int> paineis;
    for (int i : lista)
        if (i >= 1 && i <= kMaxPaineis && painel(i).visivel) paineis.push_back(i);
    if (paineis.empty()) return;
    const bool contagemRegressiva = bTRPMontagem && iCFG_TRPMONTAGEMQTDE > 0;
    sql_area::Filtro filtro;
    filtro.loja = md_.iLojaPadrao;
    filtro.trp = md_.iTRP_CODIGO;
    filtro.exigirTipoArea = !bTRPMontagem;
    if (ModoVis > 1) {
        filtro.pdv = painel(paineis.front()).pdv;
        for (std::size_t k = 1; k < paineis.size(); ++k) filtro.outrosPdvs.push_back(painel(paineis[k]).pdv);
    }
    if (contagemRegressiva) filtro.maisNovos = iCFG_TRPMONTAGEMQTDE;
    // The last tick's server date serves. Before one is known (the first tick, an empty
    // station) the terminal's own date does, with no statement of its own: a tick never
    // waits on the server for a bound that a day's difference hardly moves.
    const QDate hoje = hrServidor_.isValid()
                           ? hrServidor_.date()
                           : (md_.relogioServidor ? md_.relogioServidor() : QDateTime::currentDateTime()).date();
    filtro.canceladosDesde = sql_area::CanceladosDesde(hoje, md_.bTRP_OCULTARPEDIDO, md_.iTRP_OCULTARPEDIDOTEMPO);
    // One reading of the server's clock serves every panel of the statement.
    struct RelogioCompartilhado {
        TRPQuenzoMultLogica* l;
        bool proprio;
        ~RelogioCompartilhado() {
            if (!proprio) return;
            l->emTique_ = false;
            l->relogioDoTique_.reset();
        }
    } relogio{this, !emTique_};
    emTique_ = true;
    Query q;
    md_.CriarDataSet(sql_area::linhasDoPainel(filtro), q, transacao::Principal);
    // Each row's hash comes with it, the server's clock left out: a panel whose rows are
    // the last tick's is told by them alone.
    q->setRowHashes({QStringLiteral("DATASERV"), QStringLiteral("HORASERV")});
    md_.AbrirDataSet(*q);
    // Throws when the statement failed: the lines shown stay.
    if (q->recordCount() > 0 && !md_.relogioServidor && !relogioDoTique_) {
        // The statement brings the server's clock along: no statement of its own.
        relogioDoTique_ = QDateTime(q->value(0, q->fieldIndex(QStringLiteral("DATASERV"))).asDate(),
                                    q->value(0, q->fieldIndex(QStringLiteral("HORASERV"))).asTime());
    }
    // With a panel per till, each panel takes its own till's rows: none walks the others'.
    for (int i : paineis) montarPainel(i, *q);
    md_.Descartar(q);
}

void TRPQuenzoMultLogica::montarPainel(int i, const db::Dataset& q) {
    const Marca bm1 = marcar(i);
    PainelArea& p = painelMut(i);
    const std::optional<int> pdv = ModoVis > 1 ? std::optional<int>(p.pdv) : std::nullopt;
    const bool contagemRegressiva = bTRPMontagem && i == 1 && iCFG_TRPMONTAGEMQTDE > 0;

    area::ParametrosCarga par;
    par.maisNovosPrimeiro = contagemRegressiva;
    par.pdv = pdv;
    par.comOrdem = i == 1;
    par.ordemInicial = contagemRegressiva ? iCFG_TRPMONTAGEMQTDE : 0;
    par.passoOrdem = contagemRegressiva ? -1 : 1;
    par.atualizarTotais = bAtualizarTotais;
    par.tamanhoFonte = tamanhoFonte_;
    par.larguraGrade = p.geometria.larguraGrade;
    // The clock is read only when there are orders to time.
    const std::optional<std::int64_t> doPdv = pdv;
    const bool comLinhas = !doPdv ? q.recordCount() > 0 : [&] {
        const int c = q.fieldIndex(QStringLiteral("PDV_CODIGO"));
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.value(r, c).asOptionalInteger() == doPdv) return true;
        return false;
    }();
    if (comLinhas) hrServidor_ = par.servidor = relogioDaCarga();
    par.ocultarVencidos = md_.bTRP_OCULTARPEDIDO;
    par.limiteOcultar = md_.iTRP_OCULTARPEDIDOTEMPO;
    par.separadorDecimal = QLocale().decimalPoint().at(0);
    par.memoria = &memorias_[static_cast<std::size_t>(i - 1)];

    // Rows as the last tick read them: only the waiting times move, unless an order
    // shown grew overdue or the order totals are asked for. The lines are written whole
    // at least every minute all the same (the sale types' texts are kept for five).
    const std::size_t impressao = area::ImpressaoDaCarga(q, doPdv, par);
    if (impressao != 0 && impressao == p.impressao && !par.atualizarTotais && p.tiquesSemEscrever < kTiquesSemEscrever &&
        !vencidoNaTela(p, par)) {
        for (area::LinhaArea& l : p.linhas) area::ReescreverTempo(l, par.servidor);
        ++p.tiquesSemEscrever;
        tela_->TemposDoPainelAlterados(i);
        return;
    }
    bool completou = false;
    area::Carga carga = area::MontarPainel(
        area::LerFilas(q, doPdv), par, [this](int site, int tipo) { return descricoes_(md_, site, tipo); },
        [&](const area::PedidoVencido& v) {
            // An overdue order with no open row (only its cancelled ones left) writes
            // nothing: it stays hidden, and the rows read next tick are the same.
            if (v.linhas.empty()) return;
            CompletarVencido(v);
            completou = true;
        });
    // An overdue order completed (or left by a write that failed) is read again next tick.
    p.impressao = completou ? 0 : impressao;
    p.tiquesSemEscrever = 0;

    area::Ordenar(carga.linhas, bTRPMontagem && i == 1 ? area::OrdemLista::PorOrdem : area::OrdemLista::PorControle);
    p.linhas = std::move(carga.linhas);
    if (bAtualizarTotais) {
        // An order already listed gets its new count: assembly mode asks for totals
        // without emptying the list first, and a second row would never be read.
        for (const area::TotalPedido& t : carga.totais) {
            const auto it = std::find_if(cdsTotalItensPedido_.begin(), cdsTotalItensPedido_.end(),
                                         [&](const area::TotalPedido& x) {
                                             return x.CONTROLE == t.CONTROLE && x.CONTROLEVENDA == t.CONTROLEVENDA &&
                                                    x.HRPRODUCAOINI == t.HRPRODUCAOINI;
                                         });
            if (it == cdsTotalItensPedido_.end()) cdsTotalItensPedido_.push_back(t);
            else *it = t;
        }
    }
    voltarPara(i, bm1);
    bAtualizarTotais = false;
    tela_->PainelAlterado(i);
}

bool TRPQuenzoMultLogica::vencidoNaTela(const PainelArea& p, const area::ParametrosCarga& par) const {
    if (!par.ocultarVencidos) return false;
    return std::any_of(p.linhas.begin(), p.linhas.end(), [&](const area::LinhaArea& l) {
        return l.MESTRE == QLatin1String("S") && TempoDecorridoComSinal(par.servidor, l.DATA, l.TEMPO) > par.limiteOcultar;
    });
}

// Completes an overdue order at once: the rows of it the panel read open, in a write of
// their own, so the tills and the other stations see it right away.
void TRPQuenzoMultLogica::CompletarVencido(const area::PedidoVencido& v) {
    escrita::Alteracao a;
    a.pedido = escrita::ChavePedido{v.data, v.ven, v.ctrl, v.ini};
    a.linhas = v.linhas;
    a.para = situacao::Baixado;
    a.carimbarItens = true;
    a.automatica = true;
    escrita::Gravar(md_, a);
}

// ---- The tick and paging --------------------------------------------------------

void TRPQuenzoMultLogica::tmHoraTimer() {
    AvisarNovoPedido(md_);
    tela_->Relogio(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    bJaInicializou = true;
    // One reading of the server's clock serves every panel of the tick.
    emTique_ = true;
    relogioDoTique_.reset();
    struct FimDoTique {
        TRPQuenzoMultLogica* l;
        ~FimDoTique() {
            l->emTique_ = false;
            l->relogioDoTique_.reset();
        }
    } fim{this};
    if (!md_.Conectado()) {
        // The database is away: the panels keep their orders under the connection's
        // mark, and their waiting times keep counting.
        for (int i = 1; i <= kMaxPaineis; ++i)
            if (painel(i).visivel) AvancarTempoPedidos(i);
        return;
    }
    std::vector<int> recarregar;
    if (painel(1).visivel) {
        if (!bTRPMontagem || bRecarregarConsulta) recarregar.push_back(1);
        else AvancarTempoPedidos();
    }
    for (int i = 2; i <= kMaxPaineis; ++i) recarregar.push_back(i);
    CarregarPaineis(recarregar);
    // Only a reload the database answered ends the till's request: one that met an
    // outage is made again by the first tick after the return.
    bRecarregarConsulta = false;
}

void TRPQuenzoMultLogica::Paginar(int i, int linhasPorPagina, bool paraBaixo) {
    tmHora.stop();
    if (i == 1) devolverFoco();
    PainelArea& p = painelMut(i);
    const int n = static_cast<int>(p.linhas.size());
    if (n > 0) {
        const int passo = std::max(1, linhasPorPagina);
        p.linhaAtual = std::clamp(std::max(p.linhaAtual, 0) + (paraBaixo ? passo : -passo), 0, n - 1);
        tela_->LinhaAtualAlterada(i);
    }
    tmHora.start();
}

void TRPQuenzoMultLogica::SelecionarLinha(int i, int linha) {
    PainelArea& p = painelMut(i);
    if (linha >= 0 && linha < static_cast<int>(p.linhas.size())) p.linhaAtual = linha;
}

void TRPQuenzoMultLogica::AposReabrir(const escrita::ChavePedido& pedido) {
    tmHoraTimer();
    for (int i = 1; i <= kMaxPaineis; ++i) {
        const PainelArea& p = painel(i);
        if (!p.visivel) continue;
        for (std::size_t k = 0; k < p.linhas.size(); ++k) {
            const area::LinhaArea& l = p.linhas[k];
            if (l.MESTRE != QLatin1String("S") ||
                !MesmoPedido(escrita::ChavePedido{l.DATA, l.CONTROLE, l.CONTROLEVENDA, l.HRPRODUCAOINI}, pedido))
                continue;
            SelecionarLinha(i, static_cast<int>(k));
            tela_->LinhaAtualAlterada(i);
            tela_->FocarGrade(i);
            return;
        }
    }
}

}  // namespace trp
