/*
 * Drives the multi-order production board: each of nAreas areas shows one order's rows, read a
 * page at a time for the open, held or completed view. Exibir resets the state, loads the first
 * page and starts the two timers. tmrHoraTimer reads the counts and the server's clock, refreshes
 * pages, times, header pictures and statistics, and may complete aged orders. tmrUpdateAllTimer
 * reloads every area and restores menus, rows and selection by order key. The cook's keys and
 * touches select areas and rows and write production states through escrita::Gravar with the
 * timers paused. Screen notices go through tela_ and are batched in adiadas_ during a reload.
 */
#include "board/trp_multiplos_pedidos.h"

#include "core/aviso_novo_pedido.h"
#include "core/chave_nula.h"
#include "core/baixa_trp.h"
#include "core/dialogos.h"
#include "core/escrita_producao.h"
#include "core/pedidos_reabertos.h"
#include "core/recuperar_pedidos.h"
#include "core/regras_pedido.h"
#include "db/schema_names.h"

#include <QTime>
#include <algorithm>
#include <map>
#include <utility>

namespace trp {

using namespace trp::db;
using quadro::FilaQuadro;
using quadro::ItemQuadro;

namespace {

using quadro::kAbertos;
const QString kSemPedido = QStringLiteral("Não há pedido para ser baixado.");

// Shown by BaixarPedido, BaixarItem and AlternarEspera when the area they act on holds no order.
void semPedido() { ExibirMensagem(QStringLiteral("Atenção"), kSemPedido); }

// Identifies a row for the write by its sequence, its sub-sequence and the situation the board
// last showed it in.
escrita::LinhaVista vista(const ItemQuadro& i) { return escrita::LinhaVista{i.TRP_SEQ, i.TRP_SEQAUX, i.TRP_SITUACAO}; }

// The order of the row, as its rows are written back.
escrita::Alteracao alteracaoDoPedido(const ItemQuadro& i) {
    // Only the order key is filled here. Callers append the rows with vista and set the target
    // situation and the flags.
    escrita::Alteracao a;
    a.pedido = escrita::ChavePedido{i.CAI_DATA, i.VEN_CONTROLE, i.TRP_CTRLVENDA, i.TRP_HRPRODUCAOINI};
    return a;
}

// Switches the board's timers off while a page changes and puts them back as they
// were, on every way out.
class PausaTimers {
public:
    // Each timer's running state is taken before it is stopped, so the destructor restarts only
    // the timers that ran. A pause nested inside another finds both timers stopped and restarts
    // neither, which leaves the restart to the outer pause.
    PausaTimers(QTimer& a, QTimer& b) : a_(a), b_(b), ativoA_(a.isActive()), ativoB_(b.isActive()) {
        a_.stop();
        b_.stop();
    }
    ~PausaTimers() {
        if (ativoA_) a_.start();
        if (ativoB_) b_.start();
    }

private:
    QTimer& a_;
    QTimer& b_;
    bool ativoA_;
    bool ativoB_;
};

// The rows of the item statements, by column name once per result. A row without a
// production row (the counts' row when no row was read again with them) is none.
std::vector<FilaQuadro> lerFilas(const Dataset& d) {
    // A column the statement does not return gets a negative index. texto, inteiro and the guarded
    // reads below take such a column as empty, 0 or unset, so one reader serves several
    // statements.
    const auto col = [&](const char* nome) { return d.fieldIndex(QString::fromLatin1(nome)); };
    const int cIni = col("TRP_HRPRODUCAOINI"), cFim = col("TRP_HRPRODUCAOFIM"), cVen = col("VEN_CONTROLE"),
              cData = col("CAI_DATA"), cTipo = col("TRP_TIPOVENDA"), cSit = col("TRP_SITUACAO"),
              cCtrl = col("TRP_CTRLVENDA"), cCtrl2 = col("TRP_CTRLVENDA2"), cInf = col("TRP_INFADICIONAL"),
              cHora = col("TRP_HORA"), cViagem = col("TRP_VIAGEM"), cQtde = col("TRP_QTDE"),
              cDesc = col("TRP_DESCRICAO"), cSeqAux = col("TRP_SEQAUX"), cComb = col("TRP_COMBINADO"),
              cObs = col("TRP_OBSDIGITADA"), cSeq = col("TRP_SEQ"), cLancto = col("VIT_NUMLANCTO"),
              cSite = col("VIT_TIPOVENDASITE"), cComp = col("TRP_COMPOSTO"), cTipoTexto = col("TIPOVENDA"),
              cPdv = col("PDV_CODIGO"), cPdvDesc = col("PDV_DESCRICAO"), cPager = col("PGE_CODIGO"),
              cAleat = col("PRV_CTRLALEAT");
    const auto texto = [&](int r, int c) { return c < 0 ? QString() : d.value(r, c).asString(); };
    const auto inteiro = [&](int r, int c) -> std::int64_t {
        // A NULL integer reads as 0, the same as an absent column.
        return c < 0 || d.value(r, c).isNull() ? 0 : d.value(r, c).asInteger();
    };
    std::vector<FilaQuadro> filas;
    const int n = d.recordCount();
    filas.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        // TRP_SEQ is never NULL in a row; the start time may be, from a till.
        if (d.value(r, cSeq).isNull()) continue;
        FilaQuadro f;
        // The start time goes through chave::Hora here and in lerPagina's keys, so both sides
        // convert it the same way.
        f.TRP_HRPRODUCAOINI = chave::Hora(d.value(r, cIni));
        if (cFim >= 0 && !d.value(r, cFim).isNull()) f.TRP_HRPRODUCAOFIM = d.value(r, cFim).asTime();
        f.VEN_CONTROLE = inteiro(r, cVen);
        f.CAI_DATA = d.value(r, cData).asDate();
        f.TRP_TIPOVENDA = static_cast<int>(inteiro(r, cTipo));
        // Trimmed so that blanks stored after the state do not break comparisons with
        // sTrp_Situacao and the situacao values.
        f.TRP_SITUACAO = texto(r, cSit).trimmed();
        f.TRP_CTRLVENDA = inteiro(r, cCtrl);
        f.TRP_CTRLVENDA2 = inteiro(r, cCtrl2);
        f.TRP_INFADICIONAL = texto(r, cInf);
        if (cHora >= 0 && !d.value(r, cHora).isNull()) f.TRP_HORA = d.value(r, cHora).asTime();
        f.TRP_VIAGEM = texto(r, cViagem);
        if (cQtde >= 0 && !d.value(r, cQtde).isNull()) f.TRP_QTDE = d.value(r, cQtde).asDouble();
        f.TRP_DESCRICAO = texto(r, cDesc);
        f.TRP_SEQAUX = static_cast<int>(inteiro(r, cSeqAux));
        f.TRP_COMBINADO = texto(r, cComb);
        f.TRP_OBSDIGITADA = texto(r, cObs);
        f.TRP_SEQ = static_cast<int>(inteiro(r, cSeq));
        f.VIT_NUMLANCTO = static_cast<int>(inteiro(r, cLancto));
        f.VIT_TIPOVENDASITE = static_cast<int>(inteiro(r, cSite));
        f.TRP_COMPOSTO = texto(r, cComp);
        f.TIPOVENDA = texto(r, cTipoTexto).trimmed();
        f.PDV_CODIGO = texto(r, cPdv);
        f.PDV_DESCRICAO = texto(r, cPdvDesc);
        f.PGE_CODIGO = texto(r, cPager);
        if (cAleat >= 0 && !d.value(r, cAleat).isNull()) f.PRV_CTRLALEAT = d.value(r, cAleat).asInteger();
        filas.push_back(std::move(f));
    }
    return filas;
}

// The sales' states (VEN_SITUACAO) that came with the rows of an item statement.
void lerSituacoes(const Dataset& d, TRPMultiplosPedidosLogica::SituacoesVendas& situacoes) {
    // States are kept per date and sale. A NULL state is skipped, so it never erases one read
    // earlier. A later row of the same sale overwrites the earlier state.
    const int cData = d.fieldIndex(QStringLiteral("CAI_DATA")), cVen = d.fieldIndex(QStringLiteral("VEN_CONTROLE")),
              cSit = d.fieldIndex(QStringLiteral("VEN_SITUACAO"));
    for (int r = 0; r < d.recordCount(); ++r)
        if (!d.value(r, cSit).isNull())
            situacoes[{d.value(r, cData).asDate(), d.value(r, cVen).asInteger()}] = d.value(r, cSit).asString().trimmed();
}

}  // namespace

TRPMultiplosPedidosLogica::TRPMultiplosPedidosLogica(TMD& md, QObject* parent) : LogicaTela(md, parent), md_(md) {
    // -1 marks an area with no current row. esvaziarAreas sets it back to -1, and itemAtual clamps
    // it.
    linhaAtual.fill(-1);
    // The clock tick and the full reload are only registered here; Exibir starts them.
    registrarTimer(tmrHora, 1000, [this] { tmrHoraTimer(); });
    registrarTimer(tmrUpdateAll, 5000, [this] { tmrUpdateAllTimer(); });
}

// Any value other than 8 selects quadro::kMaxAreas.
void TRPMultiplosPedidosLogica::DefinirAreas(int areas) { nAreas = areas == 8 ? 8 : quadro::kMaxAreas; }

void TRPMultiplosPedidosLogica::Exibir() {
    // The board goes back to situation 'A' under the kEmAberto caption, on page 1, with every
    // count and average at zero, before anything is read.
    nPaginaAtual = 1;
    nInicioPagina = 0;
    bExibirAbertos = true;
    bVoltandoPagina = false;
    sTrp_Situacao = QLatin1Char('A');
    legendaSituacao = quadro::kEmAberto;
    legendaEmEspera = quadro::kEmEspera;
    legendaBaixado = quadro::kBaixado;
    nQtdeAbertos = nQtdeEspera = nQtdeCancelados = nQtdeBaixados = 0;
    nQtdeBaixadosHora = 0;
    nTempoMedioDia = nTempoMedioHora = 0;
    destaqueEmEspera = destaqueBaixado = false;
    tela_->VisaoAlterada();
    esvaziarAreas();
    // The ticks run even when the first load fails (its error shown): the next one tries again.
    struct Ligar {
        TRPMultiplosPedidosLogica* l;
        ~Ligar() {
            l->tmrHora.start();
            l->tmrUpdateAll.start();
        }
    } ligar{this};
    // Areas are filled before the times, the page count and the scrollbars, which all read
    // cdsClientAreas. The counts come after them because AtualizarEstatisticas and
    // AtualizarBotaoBaixado use them.
    MontarAreas();
    AtualizarTempos();
    nTotalPaginas = ContarPaginas();
    indicadorPagina = QStringLiteral("1/") + QString::number(nTotalPaginas);
    tela_->IndicadorPagina(indicadorPagina);
    atualizarRolagem();
    // The averages of the business date of area 1's order (none on an empty board).
    if (!vazia(0)) CalcularTempoMedio(cdsClientAreas[0].front().CAI_DATA);
    else tela_->EstatisticasAlteradas();
    SelecionarArea(0);
    LerContagens();
    AtualizarEstatisticas();
    AtualizarBotaoBaixado();
}

// ---- Pages --------------------------------------------------------------------------

int TRPMultiplosPedidosLogica::ContarAreasVazias() const {
    std::vector<int> linhas;
    // Only the first nAreas areas are passed to quadro::AreasVazias.
    for (int a = 0; a < nAreas; ++a) linhas.push_back(static_cast<int>(cdsClientAreas[static_cast<std::size_t>(a)].size()));
    return quadro::AreasVazias(linhas);
}

int TRPMultiplosPedidosLogica::ContarPaginas() {
    // The completed view's orders come with the counts, which count the day's completed
    // orders again only when the station's open or held rows moved.
    if (visao() == sql_quadro::Visao::Baixados) {
        LerContagens();
        return paginasDaVisao();
    }
    // The open and held views count their orders with a statement of their own. An empty result
    // counts as no order, and PaginasPara turns the count into pages of nAreas orders.
    Query q;
    md_.Consultar(sql_quadro::contarPedidos(md_.iLojaPadrao, md_.iTRP_CODIGO, visao()), q,
                  transacao::Principal);
    const std::int64_t pedidos = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("PEDIDOS")).asInteger();
    return quadro::PaginasPara(pedidos, nAreas);
}

void TRPMultiplosPedidosLogica::MontarAreas() { montar(false); }

void TRPMultiplosPedidosLogica::MontarAreasPagina() { montar(true); }

void TRPMultiplosPedidosLogica::montar(bool aposMudarPagina) {
    // Only empty areas are filled. A full board reads nothing, and its orders stay where they are.
    const int vazias = ContarAreasVazias();
    if (vazias == 0) return;
    const std::vector<sql_quadro::ChavePedido> pagina = lerPagina(aposMudarPagina);
    if (pagina.empty()) {
        // The page ran out of orders (its last ones were completed): the previous page.
        if (!aposMudarPagina) PaginaAnterior();
        LinkCabecalho();
        return;
    }
    // The page's orders not on the board yet, in page order: when areas were left
    // empty on a page that is not the last, the orders after the shown ones moved up,
    // and an order already shown must not take a second area.
    std::vector<sql_quadro::ChavePedido> mostrados;
    // mostrados holds the key of each filled area's order, taken from its first row.
    for (int a = 0; a < nAreas; ++a)
        if (!vazia(a)) mostrados.push_back(cdsClientAreas[static_cast<std::size_t>(a)].front().chave());
    std::vector<sql_quadro::ChavePedido> novos;
    for (const sql_quadro::ChavePedido& c : pagina)
        if (std::find(mostrados.begin(), mostrados.end(), c) == mostrados.end()) novos.push_back(c);
    if (!novos.empty()) {
        Query i;
        md_.Consultar(sql_quadro::itensDosPedidos(md_.iLojaPadrao, md_.iTRP_CODIGO, novos), i, transacao::Principal);
        i->recordCount();  // throws when the statement failed
        lerSituacoes(*i, situacoesVendas);
        std::vector<FilaQuadro> filas = lerFilas(*i);
        if (visao() == sql_quadro::Visao::Baixados) {
            // The completed view shows its newest orders first: the areas follow the page.
            const auto posicao = [&](const FilaQuadro& f) {
                return std::find(novos.begin(), novos.end(), f.chave()) - novos.begin();
            };
            // posicao is the order's index in novos. stable_sort keeps each order's rows in the
            // order they were read.
            std::stable_sort(filas.begin(), filas.end(),
                             [&](const FilaQuadro& x, const FilaQuadro& y) { return posicao(x) < posicao(y); });
        }
        preencherAreas(filas, vazias);
    }
    LinkCabecalho();
    // When the load started with every area empty, area 0 is selected. After the cook paged back
    // with the left key (bVoltandoPagina), the last area is selected instead, so the selection
    // lands beside the page just left.
    if (vazias == nAreas) SelecionarArea(aposMudarPagina && bVoltandoPagina ? nAreas - 1 : 0);
}

std::vector<sql_quadro::ChavePedido> TRPMultiplosPedidosLogica::lerPagina(bool aposMudarPagina) {
    // Each row of a page statement becomes an order key made of date, start time, sale control and
    // pre-sale control.
    const auto chaves = [](Dataset& d) {
        std::vector<sql_quadro::ChavePedido> r;
        const int data = d.fieldIndex(QStringLiteral("CAI_DATA"));
        const int inicio = d.fieldIndex(QStringLiteral("TRP_HRPRODUCAOINI"));
        const int venda = d.fieldIndex(QStringLiteral("VEN_CONTROLE"));
        const int preVenda = d.fieldIndex(QStringLiteral("PRE_VENDA"));
        for (int i = 0; i < d.recordCount(); ++i)
            r.push_back({d.value(i, data).asDate(), chave::Hora(d.value(i, inicio)), d.value(i, venda).asInteger(),
                         d.value(i, preVenda).asInteger()});
        return r;
    };
    // The open and held views let the statement do the paging: nAreas orders from offset
    // nInicioPagina.
    if (visao() != sql_quadro::Visao::Baixados) {
        Query p;
        md_.Consultar(sql_quadro::paginaPedidos(md_.iLojaPadrao, md_.iTRP_CODIGO, visao(), nAreas, nInicioPagina), p,
                      transacao::Principal);
        return chaves(*p);
    }
    // The completed view reads the newest produced rows until they hold the page's
    // orders and a row of the next one: a few rows an order on a busy day, never the
    // whole day. Rows per order are guessed at four and the guess grows when short.
    for (int linhas = (std::max(0, nInicioPagina) + nAreas + 1) * 4;; linhas *= 4) {
        Query p;
        md_.Consultar(sql_quadro::linhasBaixadas(md_.iLojaPadrao, md_.iTRP_CODIGO, linhas, aposMudarPagina,
                                                 hojeServidor()),
                      p, transacao::Principal);
        const bool todasLidas = p->recordCount() < linhas;
        if (auto pagina = quadro::PaginaDasLinhas(chaves(*p), nInicioPagina, nAreas, todasLidas)) return *pagina;
    }
}

void TRPMultiplosPedidosLogica::preencherAreas(const std::vector<FilaQuadro>& filas, int vazias) {
    // Filling starts at area nAreas - vazias, so the empty areas are taken to be the last ones.
    int a = nAreas - vazias;
    const bool baixados = visao() == sql_quadro::Visao::Baixados;
    for (const std::vector<FilaQuadro>& pedido : quadro::SepararPedidos(filas)) {
        // Orders from SepararPedidos beyond the last area are dropped.
        if (a >= nAreas) break;
        auto& lista = cdsClientAreas[static_cast<std::size_t>(a)];
        lista.clear();
        for (const FilaQuadro& f : pedido) lista.push_back(quadro::ItemDaFila(f));
        // Each area that is loaded starts on its first row.
        linhaAtual[static_cast<std::size_t>(a)] = 0;
        quadro::TCabecalho& cabecalho = arrayCabecalho[static_cast<std::size_t>(a)];
        // The header is built from the order's last row, with descriptions looked up through
        // descricoes_.
        cabecalho = quadro::CabecalhoDaFila(pedido.back(),
                                            [this](int site, int tipo) { return descricoes_(md_, site, tipo); });
        // An order this terminal reopened says so on its tile until it is completed again.
        const FilaQuadro& f = pedido.back();
        if (reabertos::Reaberto(escrita::ChavePedido{f.CAI_DATA, f.VEN_CONTROLE, f.TRP_CTRLVENDA, f.TRP_HRPRODUCAOINI}))
            cabecalho.InfAdic = cabecalho.InfAdic.isEmpty() ? reabertos::kLegenda
                                                            : reabertos::kLegenda + QStringLiteral(" - ") + cabecalho.InfAdic;
        // The completed view shows the production time; the others the time since the
        // start, from the server's time read last, so that a reloaded area never shows
        // a blank time until the next tick.
        tempos[static_cast<std::size_t>(a)] =
            baixados ? quadro::TempoProducao(lista)
                     : quadro::TempoDecorrido(servidor_, arrayCabecalho[static_cast<std::size_t>(a)].HrInicio);
        // Reported through areaAlterada, so that a reload in tmrUpdateAllTimer batches the
        // notices.
        areaAlterada(a);
        ++a;
    }
}

void TRPMultiplosPedidosLogica::esvaziarAreas() {
    // All kMaxAreas areas are visited, not only nAreas, so areas left over from a larger board are
    // cleared as well. Areas that are already empty with no current row are skipped and not
    // reported.
    for (int a = 0; a < quadro::kMaxAreas; ++a) {
        if (cdsClientAreas[static_cast<std::size_t>(a)].empty() && linhaAtual[static_cast<std::size_t>(a)] < 0) continue;
        cdsClientAreas[static_cast<std::size_t>(a)].clear();
        linhaAtual[static_cast<std::size_t>(a)] = -1;
        tempos[static_cast<std::size_t>(a)].clear();
        areaAlterada(a);
    }
}

void TRPMultiplosPedidosLogica::areaAlterada(int a) {
    // While tmrUpdateAllTimer reloads, adiadas_ holds one flag per area, and the screen is told
    // later, once per area.
    if (adiadas_) (*adiadas_)[static_cast<std::size_t>(a)] = true;
    else tela_->AreaAlterada(a);
}

void TRPMultiplosPedidosLogica::mostrarPagina() {
    // Shown as current/total, for example "2/5".
    indicadorPagina = QString::number(nPaginaAtual) + QLatin1Char('/') + QString::number(nTotalPaginas);
    tela_->IndicadorPagina(indicadorPagina);
}

void TRPMultiplosPedidosLogica::mudarPagina(int passo) { irParaPagina(nPaginaAtual + passo); }

void TRPMultiplosPedidosLogica::irParaPagina(int pagina) {
    // The timers stay off while the areas are emptied and refilled, so no tick sees a half-loaded
    // page.
    PausaTimers pausa(tmrHora, tmrUpdateAll);
    nTotalPaginas = ContarPaginas();
    // std::max(1, …) keeps the clamp's upper bound valid when the count is 0. A page equal to the
    // current one reads nothing.
    pagina = std::clamp(pagina, 1, std::max(1, nTotalPaginas));
    if (pagina == nPaginaAtual) return;
    esvaziarAreas();
    nPaginaAtual = pagina;
    mostrarPagina();
    // Page 3 of an 8-area board starts at order (3 - 1) × 8 = 16.
    nInicioPagina = (nPaginaAtual - 1) * nAreas;
    MontarAreasPagina();
    // A tick is run at once, so the clock, counts and times for the new page are refreshed without
    // waiting for the timer.
    tmrHoraTimer();
}

void TRPMultiplosPedidosLogica::ProximaPagina() { mudarPagina(1); }

void TRPMultiplosPedidosLogica::PaginaAnterior() { mudarPagina(-1); }

void TRPMultiplosPedidosLogica::SelecionarArea(int a, TeclaQuadro tecla) {
    // Moving past the last area turns the page. irParaPagina refills every area and montar selects
    // area 0, so the checks below then reject a = nAreas.
    if (tecla == TeclaQuadro::Direita && a >= nAreas) ProximaPagina();
    if (tecla == TeclaQuadro::Esquerda && a < 0) {
        // bVoltandoPagina is true only during PaginaAnterior, which makes montar select the last
        // area. Fim resets it on every way out.
        bVoltandoPagina = true;
        struct Fim {
            bool& b;
            ~Fim() { b = false; }
        } fim{bVoltandoPagina};
        PaginaAnterior();
    }
    const int e = ContarAreasVazias();
    // Only filled areas can be selected: with 3 of 8 areas empty, those are areas 0 to 4.
    if (e >= nAreas || a < 0 || a >= nAreas - e) return;
    const int anterior = nAreaSelecionada;
    nAreaSelecionada = a;
    // Selecting records the area's order as the confirmed one, so selecaoConfirmada lets the next
    // action key act.
    chaveSelecionada_ = chaveDaArea(a);
    tela_->AreaSelecionada(anterior, a);
}

// ---- Areas ------------------------------------------------------------------------

void TRPMultiplosPedidosLogica::LinkCabecalho() { tela_->CabecalhosVinculados(); }

QDateTime TRPMultiplosPedidosLogica::lerServidor() {
    // Within a tick (profundidadeTique_ > 0), the first reading is kept in servidorDoTique_ and
    // returned to every later call. Outside a tick, each call asks md_ again. In both cases
    // servidor_ holds the last reading.
    if (profundidadeTique_ > 0 && servidorDoTique_) return *servidorDoTique_;
    servidor_ = md_.DataHoraServidor();
    if (profundidadeTique_ > 0) servidorDoTique_ = servidor_;
    return servidor_;
}

QDate TRPMultiplosPedidosLogica::hojeServidor() {
    // Only the completed view is bounded by the server's date.
    return visao() == sql_quadro::Visao::Baixados ? lerServidor().date() : QDate();
}

void TRPMultiplosPedidosLogica::AtualizarTempos() {
    // Nothing is read while every area is empty.
    bool algum = false;
    for (int a = 0; a < nAreas && !algum; ++a) algum = !vazia(a);
    if (!algum) return;
    if (visao() == sql_quadro::Visao::Baixados) return;  // the production times were set at the load
    const QDateTime agora = lerServidor();
    // Empty areas get an empty time, so a cleared area shows none.
    for (int a = 0; a < nAreas; ++a)
        tempos[static_cast<std::size_t>(a)] =
            vazia(a) ? QString() : quadro::TempoDecorrido(agora, arrayCabecalho[static_cast<std::size_t>(a)].HrInicio);
    tela_->TemposAlterados();
}

quadro::PorLancamento TRPMultiplosPedidosLogica::porLancamento() const {
    // One configuration flag per sale type; doTipo and algum answer from these flags.
    return {md_.bCFG_BALTRPPORLANCTO, md_.bCFG_DELTRPPORLANCTO, md_.bCFG_MESTRPPORLANCTO, md_.bCFG_CARTRPPORLANCTO};
}

const ItemQuadro* TRPMultiplosPedidosLogica::itemAtual(int a) const {
    const auto& lista = cdsClientAreas[static_cast<std::size_t>(a)];
    if (lista.empty()) return nullptr;
    // A current row of -1, or one past the end, is clamped, so any filled area yields a row.
    const int l = std::clamp(linhaAtual[static_cast<std::size_t>(a)], 0, static_cast<int>(lista.size()) - 1);
    return &lista[static_cast<std::size_t>(l)];
}

void TRPMultiplosPedidosLogica::AtualizarCorAreas() {
    const quadro::PorLancamento pl = porLancamento();
    bool mudou = false;
    // The server's clock is read only when some area needs the elapsed time, and then only once
    // for all areas.
    std::optional<QDateTime> agora;
    SituacoesVendas doQuadro;  // the states still needed: those of the sales on the board
    for (int a = 0; a < nAreas; ++a) {
        const ItemQuadro* i = itemAtual(a);
        if (!i) continue;
        bool aberta = false;
        // Only sale types set to per-entry look up their sale's state. All other areas count as
        // not open.
        if (pl.doTipo(i->TRP_TIPOVENDA)) {
            const auto it = situacoesVendas.find({i->CAI_DATA, i->VEN_CONTROLE});
            std::optional<QString> situacao;
            if (it != situacoesVendas.end()) {
                situacao = it->second;
                // Each state found is copied into doQuadro, which then replaces situacoesVendas,
                // so states of sales no longer on the board are dropped.
                doQuadro.insert(*it);
            }
            aberta = quadro::VendaAberta(i->TRP_TIPOVENDA, situacao);
        }
        std::int64_t decorrido = 0;
        if (md_.bTRP_MUDARCOR) {
            if (!agora) agora = lerServidor();
            decorrido = TempoDecorridoPedido(*agora, i->CAI_DATA, i->TRP_HORA);
        }
        // The picture index comes from the open sale, the colour-change option, the elapsed time
        // and its limit. The headers are relinked once, and only when some index changed.
        const int idx = quadro::ImagemCabecalho(aberta, md_.bTRP_MUDARCOR, decorrido, md_.iTRP_MUDARCORTEMPO);
        int& atual = arrayCabecalho[static_cast<std::size_t>(a)].idxImage;
        if (atual != idx) {
            atual = idx;
            mudou = true;
        }
    }
    situacoesVendas = std::move(doQuadro);
    if (mudou) LinkCabecalho();
}

TRPMultiplosPedidosLogica::RecargaPorLancamento TRPMultiplosPedidosLogica::AreasPorLancamento() const {
    // areas and chaves are parallel: the k-th key is the order shown in the k-th area when the
    // tick began. Both stay empty when no sale type is per-entry.
    RecargaPorLancamento r;
    const quadro::PorLancamento pl = porLancamento();
    if (!pl.algum()) return r;
    for (int a = 0; a < nAreas; ++a) {
        const ItemQuadro* i = itemAtual(a);
        if (!i || !pl.doTipo(i->TRP_TIPOVENDA)) continue;
        r.areas.push_back(a);
        r.chaves.push_back(i->chave());
    }
    return r;
}

void TRPMultiplosPedidosLogica::RecarregarPorLancamento(const RecargaPorLancamento& recarga) {
    for (std::size_t k = 0; k < recarga.areas.size(); ++k) {
        const sql_quadro::ChavePedido& c = recarga.chaves[k];
        const auto a = static_cast<std::size_t>(recarga.areas[k]);
        // The area took another order during the tick (a page reloaded): freshly read.
        const ItemQuadro* atual = itemAtual(recarga.areas[k]);
        if (!atual || !(atual->chave() == c)) continue;
        std::vector<ItemQuadro> itens;
        for (const FilaQuadro& f : recarga.filas) {
            // A row belongs to the order when its date and start time match, and its sale matches.
            // When the key's VEN_CONTROLE is below 1, the row's TRP_CTRLVENDA must equal the key's
            // PRE_VENDA; otherwise VEN_CONTROLE must match.
            const bool mesmo = f.CAI_DATA == c.CAI_DATA && f.TRP_HRPRODUCAOINI == c.TRP_HRPRODUCAOINI &&
                               (c.VEN_CONTROLE < 1 ? f.TRP_CTRLVENDA == c.PRE_VENDA : f.VEN_CONTROLE == c.VEN_CONTROLE);
            if (mesmo) itens.push_back(quadro::ItemDaFila(f));
        }
        // An area whose row count is unchanged keeps its rows. Only a different count replaces
        // them, and the new count may be zero.
        if (itens.size() == cdsClientAreas[a].size()) continue;
        cdsClientAreas[a] = std::move(itens);
        const int n = static_cast<int>(cdsClientAreas[a].size());
        // The current row is kept when it is still in range and clamped otherwise. An area left
        // with no rows gets -1.
        linhaAtual[a] = n == 0 ? -1 : std::clamp(linhaAtual[a], 0, n - 1);
        tela_->AreaAlterada(recarga.areas[k]);
    }
}

void TRPMultiplosPedidosLogica::atualizarRolagem() {
    // An area shows a scrollbar when it has more rows than LinhasSemRolagem allows for this number
    // of areas. Areas past nAreas never show one, and the screen is told only when some flag
    // changed.
    const int limite = quadro::LinhasSemRolagem(nAreas);
    bool mudou = false;
    for (int a = 0; a < quadro::kMaxAreas; ++a) {
        const bool mostra = a < nAreas && static_cast<int>(cdsClientAreas[static_cast<std::size_t>(a)].size()) > limite;
        if (rolagem[static_cast<std::size_t>(a)] != mostra) mudou = true;
        rolagem[static_cast<std::size_t>(a)] = mostra;
    }
    if (mudou) tela_->RolagemAlterada();
}

// ---- Ticks ---------------------------------------------------------------------------

void TRPMultiplosPedidosLogica::tmrHoraTimer() {
    if (!md_.Conectado()) {
        // The database is away: the board keeps its orders under the connection's mark;
        // its clock and waiting times go on from the server's clock as last read.
        servidor_ = md_.DataHoraServidor();
        tela_->Relogio(servidor_.time().toString(QStringLiteral("HH:mm")));
        AtualizarTempos();
        return;
    }
    // New-order notices are given on each connected tick, before anything else is read.
    AvisarNovoPedido(md_);
    // One reading of the server's clock serves every step of the tick.
    if (profundidadeTique_++ == 0) servidorDoTique_.reset();
    struct Fim {
        TRPMultiplosPedidosLogica* l;
        ~Fim() {
            if (--l->profundidadeTique_ == 0) l->servidorDoTique_.reset();
        }
    } fim{this};

    // The page count of the view comes with the footer's counts and the server's clock,
    // in one statement, and in the open and hold views with the rows of the per-entry
    // orders on the board.
    RecargaPorLancamento recarga;
    // Per-entry orders are reloaded only in the open and held views; in the completed view recarga
    // stays empty.
    if (visao() != sql_quadro::Visao::Baixados) recarga = AreasPorLancamento();
    LerContagens(&recarga);
    const QDateTime agora = lerServidor();
    // The page total comes from the counts just read, with no count statement of its own.
    nTotalPaginas = paginasDaVisao();
    tela_->Relogio(agora.time().toString(QStringLiteral("HH:mm")));
    mostrarPagina();
    if (visao() == sql_quadro::Visao::Baixados) {
        // In the completed view the areas keep their orders and production times; only the
        // statistics and the completed button are refreshed.
        AtualizarEstatisticas();
        AtualizarBotaoBaixado();
        return;
    }
    if (nPaginaAtual != nTotalPaginas) {
        // MontarAreas fills only areas left empty, for example by orders completed elsewhere. This
        // step is skipped on the last page, and when either view button shows kAbertos.
        if (legendaEmEspera != kAbertos && legendaBaixado != kAbertos) MontarAreas();
        LinkCabecalho();
    }
    AtualizarTempos();
    // escreveu_ is cleared here, so only writes made in the rest of this tick cause the recount
    // below, such as VerificarTempoOcultarAreas completing an aged order.
    escreveu_ = false;
    if (md_.bTRP_OCULTARPEDIDO) VerificarTempoOcultarAreas();
    // The per-entry orders read with the counts; their sales' states for the header pictures.
    RecarregarPorLancamento(recarga);
    AtualizarCorAreas();
    // An order completed by this tick changed the counts read at its start.
    if (escreveu_) LerContagens();
    AtualizarEstatisticas();
    AtualizarBotaoBaixado();
    atualizarRolagem();
}

void TRPMultiplosPedidosLogica::tmrUpdateAllTimer() {
    // This timer never reloads the completed view.
    if (visao() == sql_quadro::Visao::Baixados) return;
    // What the cook had open and selected follows each order's key, never its place:
    // an order completed elsewhere lets the next one slide into its area.
    struct Salvo {
        std::optional<sql_quadro::ChavePedido> chave;
        bool StatusMenu = false;
        FocoConfirmacao foco = FocoConfirmacao::Nenhum;
        int idxImage = quadro::imagem::Azul;
        std::pair<int, int> linha{-1, -1};  // the area's current row: sequence, sub-sequence
    };
    std::array<Salvo, quadro::kMaxAreas> salvos;
    for (int a = 0; a < nAreas; ++a) {
        const quadro::TCabecalho& c = arrayCabecalho[static_cast<std::size_t>(a)];
        const ItemQuadro* atual = itemAtual(a);
        // For each filled area, the order key, menu state, confirmation focus, picture and current
        // row are saved before the reload.
        salvos[static_cast<std::size_t>(a)] = {chaveDaArea(a), c.StatusMenu, tela_->FocoDaConfirmacao(a), c.idxImage,
                                               atual ? std::pair(atual->TRP_SEQ, atual->TRP_SEQAUX) : std::pair(-1, -1)};
    }
    const int selecionada = nAreaSelecionada;
    const std::optional<sql_quadro::ChavePedido> chaveSelecionada = chaveSelecionada_;
    // The bounds check guards nAreaSelecionada before it is used as an index.
    const ItemQuadro* itemSelecionado =
        selecionada >= 0 && selecionada < quadro::kMaxAreas ? itemAtual(selecionada) : nullptr;
    // The selected row by its sequence and sub-sequence; {-1, -1} for none.
    const std::pair<int, int> linhaSelecionada =
        itemSelecionado ? std::pair(itemSelecionado->TRP_SEQ, itemSelecionado->TRP_SEQAUX) : std::pair(-1, -1);

    // A reload the database does not answer leaves the board as it was: the last
    // orders stay on screen under the connection's mark, never a blank board.
    const auto areas = cdsClientAreas;
    const auto linhas = linhaAtual;
    const auto cabecalhos = arrayCabecalho;
    const auto temposAntes = tempos;
    // emplace() value-initializes the array, so every area starts unflagged, and areaAlterada only
    // sets flags until adiadas_ is reset.
    adiadas_.emplace();
    try {
        esvaziarAreas();
        MontarAreas();
    } catch (...) {
        adiadas_.reset();
        cdsClientAreas = areas;
        linhaAtual = linhas;
        arrayCabecalho = cabecalhos;
        tempos = temposAntes;
        for (int a = 0; a < quadro::kMaxAreas; ++a) tela_->AreaAlterada(a);
        LinkCabecalho();
        throw;
    }
    // Saved state is looked up by the key of the order the area shows now, so it follows an order
    // that moved to another area.
    const auto salvoDe = [&](int a) -> const Salvo* {
        const auto chave = chaveDaArea(a);
        if (!chave) return nullptr;
        for (const Salvo& salvo : salvos)
            if (salvo.chave == chave) return &salvo;
        return nullptr;
    };
    int novaSelecionada = selecionada;
    for (int a = 0; a < nAreas; ++a) {
        quadro::TCabecalho& c = arrayCabecalho[static_cast<std::size_t>(a)];
        const Salvo* salvo = salvoDe(a);
        // A menu stays open only on the same order. An area that now shows another order has its
        // menu closed.
        c.StatusMenu = salvo && salvo->StatusMenu;
        if (salvo) {
            // The saved picture index is put back, so the header's colour stays as it was until
            // AtualizarCorAreas recomputes it.
            c.idxImage = salvo->idxImage;
            // Each area keeps the row the cook was on, found by its sequence.
            const auto& lista = cdsClientAreas[static_cast<std::size_t>(a)];
            // The row is found by sequence and sub-sequence. When none matches, the row set by the
            // load (0) stays.
            for (std::size_t l = 0; l < lista.size(); ++l)
                if (std::pair(lista[l].TRP_SEQ, lista[l].TRP_SEQAUX) == salvo->linha)
                    linhaAtual[static_cast<std::size_t>(a)] = static_cast<int>(l);
        }
        // The selection moves with its order. When the order has left, novaSelecionada keeps the
        // old index.
        if (chaveSelecionada && chaveDaArea(a) == chaveSelecionada) novaSelecionada = a;
    }
    // The screen sees each changed area once, with its row restored.
    const std::array<bool, quadro::kMaxAreas> adiadas = *adiadas_;
    adiadas_.reset();
    for (int a = 0; a < quadro::kMaxAreas; ++a)
        if (adiadas[static_cast<std::size_t>(a)]) tela_->AreaAlterada(a);
    LinkCabecalho();
    // SelecionarArea refuses an index past the filled areas, and then nAreaSelecionada stays
    // unchanged.
    SelecionarArea(novaSelecionada);
    if (chaveSelecionada && chaveDaArea(nAreaSelecionada) == chaveSelecionada) {
        const auto& lista = cdsClientAreas[static_cast<std::size_t>(nAreaSelecionada)];
        for (std::size_t l = 0; l < lista.size(); ++l)
            if (std::pair(lista[l].TRP_SEQ, lista[l].TRP_SEQAUX) == linhaSelecionada)
                SelecionarLinha(nAreaSelecionada, static_cast<int>(l));
        // The area is reported again after SelecionarLinha, so the restored row is drawn.
        tela_->AreaAlterada(nAreaSelecionada);
    } else {
        // The selected order left the board: the area now shows another, which the
        // cook has not chosen; the next key only confirms it.
        chaveSelecionada_ = chaveSelecionada;
    }
    for (int a = 0; a < nAreas; ++a) {
        const Salvo* salvo = salvoDe(a);
        // Confirmation menus that were open on the same order get their focus back.
        if (salvo && salvo->StatusMenu) tela_->FocarConfirmacao(a, salvo->foco);
    }
    atualizarRolagem();
}

std::optional<sql_quadro::ChavePedido> TRPMultiplosPedidosLogica::chaveDaArea(int a) const {
    // An area's order is identified by its first row's key. An index out of range or an empty area
    // gives nullopt.
    if (a < 0 || a >= quadro::kMaxAreas || vazia(a)) return std::nullopt;
    return cdsClientAreas[static_cast<std::size_t>(a)].front().chave();
}

bool TRPMultiplosPedidosLogica::selecaoConfirmada(int a) {
    // Suppose a reload, not the cook, put area 2 under the selection. The first Enter only records
    // area 2's key and redraws it; a second Enter finds the keys equal and completes the order.
    if (chaveDaArea(a) == chaveSelecionada_) return true;
    chaveSelecionada_ = chaveDaArea(a);
    tela_->AreaAlterada(a);
    return false;
}

// ---- The cook's input ------------------------------------------------------------------

void TRPMultiplosPedidosLogica::Tecla(TeclaQuadro tecla) {
    const int a = nAreaSelecionada;
    switch (tecla) {
    case TeclaQuadro::Nenhuma: break;
    case TeclaQuadro::Ajuda: tela_->ExibirAjuda(); break;
    case TeclaQuadro::Direita: SelecionarArea(a + 1, tecla); break;
    case TeclaQuadro::Esquerda: SelecionarArea(a - 1, tecla); break;
    case TeclaQuadro::Acima:
    case TeclaQuadro::Abaixo:
        // Up and down move the current row by one, and SelecionarLinha clamps it to the area's
        // rows.
        if (a >= 0 && a < nAreas && !vazia(a)) {
            SelecionarLinha(a, linhaAtual[static_cast<std::size_t>(a)] + (tecla == TeclaQuadro::Acima ? -1 : 1));
            tela_->AreaAlterada(a);
        }
        break;
    case TeclaQuadro::Enter:
        // Action keys act only after selecaoConfirmada. The first press on an unconfirmed area
        // only confirms it.
        if (selecaoConfirmada(a)) ConfirmarBaixaPedido(a);
        break;
    case TeclaQuadro::Item:
        if (selecaoConfirmada(a)) BaixarItem(a);
        break;
    case TeclaQuadro::Espera:
        if (selecaoConfirmada(a)) AlternarEspera(a);
        break;
    case TeclaQuadro::Visao:
        // The view key presses whichever view button quadro::BotaoDaTeclaVisao picks from the
        // situation and the buttons' enabled states.
        clicarBotaoVisao(quadro::BotaoDaTeclaVisao(sTrp_Situacao, btnEmEsperaHabilitado, btnBaixadoHabilitado));
        break;
    case TeclaQuadro::PaginaAnterior: PaginaAnterior(); break;
    case TeclaQuadro::ProximaPagina: ProximaPagina(); break;
    }
}

void TRPMultiplosPedidosLogica::ToqueArea(int a) { SelecionarArea(a); }

void TRPMultiplosPedidosLogica::ToqueGrade(int a, int linha) {
    // A touch on another area only selects it. A touch on a row of the selected area also moves to
    // that row and toggles its item, with no confirmation step.
    if (a != nAreaSelecionada) {
        SelecionarArea(a);
        return;
    }
    SelecionarArea(a);
    if (vazia(a) || linha < 0) return;
    SelecionarLinha(a, linha);
    tela_->AreaAlterada(a);
    BaixarItem(a);
}

void TRPMultiplosPedidosLogica::SelecionarLinha(int a, int linha) {
    // The row is clamped to the area's rows; an empty area gets -1.
    if (a < 0 || a >= quadro::kMaxAreas) return;
    const int n = static_cast<int>(cdsClientAreas[static_cast<std::size_t>(a)].size());
    linhaAtual[static_cast<std::size_t>(a)] = n == 0 ? -1 : std::clamp(linha, 0, n - 1);
}

void TRPMultiplosPedidosLogica::ConfirmarBaixaPedido(int a) {
    if (a < 0 || a >= nAreas) return;
    const auto& lista = cdsClientAreas[static_cast<std::size_t>(a)];
    // The menu opens only when some row is not yet Baixado. Opening it sets StatusMenu and puts
    // the focus on the complete button.
    const bool aberto = std::any_of(lista.begin(), lista.end(),
                                    [](const ItemQuadro& i) { return i.TRP_SITUACAO != situacao::Baixado; });
    if (!aberto) return;
    arrayCabecalho[static_cast<std::size_t>(a)].StatusMenu = true;
    LinkCabecalho();
    tela_->FocarConfirmacao(a, FocoConfirmacao::BaixarPedido);
}

void TRPMultiplosPedidosLogica::CancelarConfirmacao(int a) {
    if (a < 0 || a >= nAreas) return;
    arrayCabecalho[static_cast<std::size_t>(a)].StatusMenu = false;
    LinkCabecalho();
    // Selecting the same area again makes the screen redraw it with its selection.
    SelecionarArea(nAreaSelecionada);
}

void TRPMultiplosPedidosLogica::BotaoBaixarPedido(int a) {
    if (a < 0 || a >= nAreas) return;
    arrayCabecalho[static_cast<std::size_t>(a)].StatusMenu = false;
    // The menu is closed and relinked before the write, and relinked again after the areas reload.
    LinkCabecalho();
    BaixarPedido(a);
    LinkCabecalho();
}

bool TRPMultiplosPedidosLogica::BaixarPedido(int a, bool peloCozinheiro) {
    if (a < 0 || a >= nAreas) return false;
    const std::vector<ItemQuadro> lista = cdsClientAreas[static_cast<std::size_t>(a)];
    if (lista.empty()) {
        semPedido();
        return false;
    }
    const QString s(sTrp_Situacao);
    // Nothing is written when every row is already Baixado.
    if (std::all_of(lista.begin(), lista.end(), [](const ItemQuadro& i) { return i.TRP_SITUACAO == situacao::Baixado; }))
        return false;
    PausaTimers pausa(tmrHora, tmrUpdateAll);
    // The rows the area shows in the view's situation (and cancelled ones) are produced;
    // held rows of an order back in the open view stay held, and its ticket waits for them.
    escrita::Alteracao alteracao = alteracaoDoPedido(lista.front());
    for (const ItemQuadro& i : lista)
        if (i.TRP_SITUACAO == s || i.TRP_SITUACAO == situacao::Cancelado) alteracao.linhas.push_back(vista(i));
    alteracao.acompanhantes = {situacao::Cancelado};
    alteracao.para = situacao::Baixado;
    alteracao.pedidoBaixado = Sim;
    alteracao.carimbarItens = true;
    alteracao.chamarSenha = true;
    // A completion made by VerificarTempoOcultarAreas (peloCozinheiro false) is marked automatic
    // and shows no message.
    alteracao.automatica = !peloCozinheiro;
    const escrita::Resultado r = escrita::Gravar(md_, alteracao);
    escreveu_ = true;
    if (peloCozinheiro) escrita::Avisar(r, false);
    // The averages are recomputed for the order's business date only when some row actually moved.
    if (r.movidas > 0) CalcularTempoMedio(lista.front().CAI_DATA);
    // A completion changes which orders belong on the page, so every area is emptied and refilled,
    // and area 0 is selected when it is filled.
    esvaziarAreas();
    MontarAreas();
    if (!vazia(0) && nAreaSelecionada != 0) SelecionarArea(0);
    atualizarRolagem();
    // True when the write moved at least one row.
    return r.movidas > 0;
}

void TRPMultiplosPedidosLogica::BaixarItem(int a) {
    if (a < 0 || a >= nAreas) return;
    auto& lista = cdsClientAreas[static_cast<std::size_t>(a)];
    if (lista.empty()) {
        semPedido();
        return;
    }
    // The current row is clamped, so a row of -1 acts on row 0.
    const int linha = std::clamp(linhaAtual[static_cast<std::size_t>(a)], 0, static_cast<int>(lista.size()) - 1);
    const ItemQuadro atual = lista[static_cast<std::size_t>(linha)];
    const QString s(sTrp_Situacao);
    // Cancelled rows never toggle. When the completed button reads kAbertos, completed rows do not
    // go back either.
    if (atual.TRP_SITUACAO == situacao::Cancelado) return;
    if (legendaBaixado == kAbertos && atual.TRP_SITUACAO == situacao::Baixado) return;
    // The order's last open item: the whole order is completed, after the confirmation.
    if (quadro::ContarItensAbertos(lista, sTrp_Situacao) <= 1 && atual.TRP_SITUACAO != situacao::Baixado) {
        ConfirmarBaixaPedido(a);
        return;
    }
    // The touched item toggles: a row in the view's situation goes to Baixado, and any other row
    // goes back to the view's situation.
    const QString novo = atual.TRP_SITUACAO == s ? situacao::Baixado : s;
    // SeqsDoItem gives the TRP_SEQ values of the touched row's item as a comma list, and all of
    // them change together.
    const QStringList seqs = quadro::SeqsDoItem(lista, linha).split(QLatin1Char(','));
    PausaTimers pausa(tmrHora, tmrUpdateAll);
    // The item's rows in the situation the cook saw the touched one in take the other.
    escrita::Alteracao alteracao = alteracaoDoPedido(atual);
    for (const ItemQuadro& i : lista)
        if (seqs.contains(QString::number(i.TRP_SEQ)) && i.TRP_SITUACAO == atual.TRP_SITUACAO)
            alteracao.linhas.push_back(vista(i));
    alteracao.para = novo;
    alteracao.carimbarItens = true;
    const escrita::Resultado r = escrita::Gravar(md_, alteracao);
    escrita::Avisar(r, true);
    // When not every row was written, the whole board reloads instead of taking the local update
    // below.
    if (!r.tudo()) {
        // Another terminal changed the order: the area shows it as it is now.
        escreveu_ = true;
        tmrUpdateAllTimer();
        return;
    }
    // The area's rows are updated in memory to match the write, with no read.
    for (ItemQuadro& i : lista)
        if (seqs.contains(QString::number(i.TRP_SEQ)) && i.TRP_SITUACAO == atual.TRP_SITUACAO) i.TRP_SITUACAO = novo;
    linhaAtual[static_cast<std::size_t>(a)] = linha;
    tela_->AreaAlterada(a);
}

void TRPMultiplosPedidosLogica::AlternarEspera(int a) {
    if (visao() == sql_quadro::Visao::Baixados || a < 0 || a >= nAreas) return;
    const ItemQuadro* i = itemAtual(a);
    if (!i) {
        semPedido();
        return;
    }
    // The header caption decides the direction: under kEmAberto rows go from 'A' to 'E', otherwise
    // from 'E' back to 'A'.
    const bool porEmEspera = legendaSituacao == quadro::kEmAberto;
    const QChar nova = porEmEspera ? QLatin1Char('E') : QLatin1Char('A');
    const QChar antiga = porEmEspera ? QLatin1Char('A') : QLatin1Char('E');
    PausaTimers pausa(tmrHora, tmrUpdateAll);
    escrita::Alteracao alteracao = alteracaoDoPedido(*i);
    for (const ItemQuadro& l : cdsClientAreas[static_cast<std::size_t>(a)])
        if (l.TRP_SITUACAO == QString(antiga)) alteracao.linhas.push_back(vista(l));
    alteracao.para = QString(nova);
    // A hold change stamps no end time and marks the order as not completed.
    alteracao.gravarFim = false;
    alteracao.pedidoBaixado = Nao;
    escrita::Avisar(escrita::Gravar(md_, alteracao), false);
    escreveu_ = true;
    // Emptying first leaves tmrUpdateAllTimer nothing to save, so no row, menu or selection key
    // carries over into the reload.
    esvaziarAreas();
    tmrUpdateAllTimer();
    LerContagens();
    AtualizarEstatisticas();
}

// ---- Views ------------------------------------------------------------------------------

quadro::EstadoVisoes TRPMultiplosPedidosLogica::Visoes() const {
    return {sTrp_Situacao, legendaSituacao, legendaEmEspera, legendaBaixado, bExibirAbertos};
}

void TRPMultiplosPedidosLogica::aplicarVisao(const quadro::Transicao& t) {
    // The areas are emptied before the state changes, and the pages are then counted for the new
    // view from page 1.
    PausaTimers pausa(tmrHora, tmrUpdateAll);
    esvaziarAreas();
    sTrp_Situacao = t.estado.sTrp_Situacao;
    legendaSituacao = t.estado.hdrSituacao;
    legendaEmEspera = t.estado.btnEmEspera;
    legendaBaixado = t.estado.btnBaixado;
    bExibirAbertos = t.estado.bExibirAbertos;
    if (t.desabilitarDestaqueBaixado) DesabilitarDestaqueBaixado();
    if (t.desabilitarDestaquePendente) DesabilitarDestaquePendente();
    tela_->VisaoAlterada();
    nPaginaAtual = 1;
    nInicioPagina = 0;
    nTotalPaginas = ContarPaginas();
    indicadorPagina = QStringLiteral("1/") + QString::number(nTotalPaginas);
    tela_->IndicadorPagina(indicadorPagina);
    MontarAreas();
    LinkCabecalho();
    AtualizarTempos();
    atualizarRolagem();
}

void TRPMultiplosPedidosLogica::AlternarTelaEspera() { aplicarVisao(quadro::TransicaoTelaEspera(Visoes())); }

void TRPMultiplosPedidosLogica::AlternarTelaBaixados() { aplicarVisao(quadro::TransicaoTelaBaixados(Visoes())); }

void TRPMultiplosPedidosLogica::AposReabrir(const escrita::ChavePedido& pedido) {
    // In the open view the board reloads in place. Any other view switches to the state that a
    // default EstadoVisoes holds.
    if (visao() == sql_quadro::Visao::Abertos) tmrUpdateAllTimer();
    else aplicarVisao(quadro::Transicao{quadro::EstadoVisoes{}});
    const auto selecionarNaPagina = [&] {
        for (int a = 0; a < nAreas; ++a) {
            const ItemQuadro* i = itemAtual(a);
            if (i && MesmoPedido(escrita::ChavePedido{i->CAI_DATA, i->VEN_CONTROLE, i->TRP_CTRLVENDA,
                                                      i->TRP_HRPRODUCAOINI},
                                 pedido)) {
                SelecionarArea(a);
                return true;
            }
        }
        return false;
    };
    if (selecionarNaPagina()) return;
    // The order may sit on another page: the board goes to the one that shows it, or
    // stays where it was when none does.
    const int inicial = nPaginaAtual;
    // Every other page is loaded in turn until one shows the order. Each irParaPagina reads and
    // refreshes the board, and the start page is loaded again when no page shows it.
    for (int pagina = 1; pagina <= nTotalPaginas; ++pagina) {
        if (pagina == inicial) continue;
        irParaPagina(pagina);
        if (selecionarNaPagina()) return;
    }
    irParaPagina(inicial);
}

void TRPMultiplosPedidosLogica::clicarBotaoVisao(quadro::BotaoVisao b) {
    if (b == quadro::BotaoVisao::EmEspera) AlternarTelaEspera();
    else if (b == quadro::BotaoVisao::Baixado) AlternarTelaBaixados();
}

void TRPMultiplosPedidosLogica::VerificarTempoOcultarAreas() {
    const QDateTime agora = lerServidor();
    for (int a = 0; a < nAreas; ++a) {
        const ItemQuadro* i = itemAtual(a);
        if (!i) continue;
        // Orders whose elapsed time passed iTRP_OCULTARPEDIDOTEMPO are completed without the cook.
        // BaixarPedido empties and refills the areas, so the later areas are checked with the
        // orders they hold by then.
        if (TempoDecorridoComSinal(agora, i->CAI_DATA, i->TRP_HORA) > md_.iTRP_OCULTARPEDIDOTEMPO)
            BaixarPedido(a, false);
    }
    LinkCabecalho();
}

// ---- Buttons and statistics -----------------------------------------------------------------

void TRPMultiplosPedidosLogica::LerContagens(RecargaPorLancamento* recarga) {
    // The server's clock comes with the counts, unless the tick has read it already or
    // a clock of the caller's answers for the server.
    const bool comRelogio = !md_.relogioServidor && !(profundidadeTique_ > 0 && servidorDoTique_);
    // When the statement brings the clock, hoje stays invalid and marcaDe falls back to the
    // DATASERV column. Otherwise the date comes from lerServidor.
    const QDate hoje = comRelogio ? QDate() : lerServidor().date();
    // The held, cancelled and completed orders are counted over the whole day: only when
    // the station's open or held rows or the date moved since they were.
    const bool recontar = contagens.marca.isEmpty() || contagens.leiturasSemRecontar >= kTiquesEntreRecontagens;
    Query q;
    // With recarga, the keys of the per-entry orders go into the same statement, and its rows are
    // read below as those orders' rows.
    md_.Consultar(sql_quadro::contagensDoQuadro(md_.iLojaPadrao, md_.iTRP_CODIGO, hoje,
                                                recarga ? recarga->chaves : std::vector<sql_quadro::ChavePedido>{},
                                                recontar),
                  q, transacao::Principal);
    q->recordCount();  // throws when the statement failed
    if (recarga && !recarga->chaves.empty()) {
        lerSituacoes(*q, situacoesVendas);
        recarga->filas = lerFilas(*q);
    }
    const auto n = [](const Dataset& d, const char* coluna) {
        return d.fieldByName(QString::fromLatin1(coluna)).asInteger();
    };
    if (comRelogio) {
        // DATASERV and HORASERV become servidor_ and, inside a tick, the tick's cached clock.
        servidor_ = QDateTime(q->fieldByName(QStringLiteral("DATASERV")).asDate(),
                              q->fieldByName(QStringLiteral("HORASERV")).asTime());
        if (profundidadeTique_ > 0) servidorDoTique_ = servidor_;
    }
    contagens.estacaoM = n(*q, "ESTACAO_M") > 0;
    contagens.comAberto = n(*q, "COM_ABERTO");
    contagens.abertos = n(*q, "ABERTOS");
    contagens.espera = n(*q, "ESPERA");
    // The mark joins MARCA, the open count, the held count and the date, as "MARCA/3/1@date". Any
    // change means the station's rows or the day moved.
    const auto marcaDe = [&](const Dataset& d) {
        const QDate data = hoje.isValid() ? hoje : d.fieldByName(QStringLiteral("DATASERV")).asDate();
        return d.fieldByName(QStringLiteral("MARCA")).asString() + QLatin1Char('/') +
               QString::number(n(d, "ABERTOS")) + QLatin1Char('/') + QString::number(n(d, "ESPERA")) +
               QLatin1Char('@') + data.toString(Qt::ISODate);
    };
    const auto lerBaixados = [&](const Dataset& d) {
        contagens.soEspera = n(d, "SO_ESPERA");
        contagens.soCancelados = n(d, "SO_CANCELADOS");
        contagens.baixados = n(d, "BAIXADOS");
        contagens.leiturasSemRecontar = 0;
        contagens.marca = marcaDe(d);
    };
    // There are three paths. A due recount reads the day counts from this result. A changed mark
    // runs contagensDoQuadro again with no keys and reads those counts. An unchanged mark only
    // counts one more read without a recount.
    if (recontar) {
        lerBaixados(*q);
    } else if (marcaDe(*q) != contagens.marca) {
        Query todas;
        md_.Consultar(sql_quadro::contagensDoQuadro(md_.iLojaPadrao, md_.iTRP_CODIGO, hoje), todas,
                      transacao::Principal);
        todas->recordCount();  // throws when the statement failed
        lerBaixados(*todas);
    } else {
        ++contagens.leiturasSemRecontar;
    }
}

int TRPMultiplosPedidosLogica::paginasDaVisao() const {
    switch (visao()) {
    case sql_quadro::Visao::Abertos: return quadro::PaginasPara(contagens.abertos, nAreas);
    case sql_quadro::Visao::Espera: return quadro::PaginasPara(contagens.espera, nAreas);
    case sql_quadro::Visao::Baixados: return quadro::PaginasPara(contagens.baixados, nAreas);
    }
    // Reached only for a view value outside the three cases.
    return 1;
}

void TRPMultiplosPedidosLogica::AtualizarEstatisticas() {
    // The counting statements select the stations of the board's type only.
    const bool m = contagens.estacaoM;
    nQtdeAbertos = m ? contagens.comAberto : 0;
    nQtdeEspera = m ? contagens.soEspera : 0;
    nQtdeCancelados = m ? contagens.soCancelados : 0;
    nQtdeBaixados = m ? contagens.baixados : 0;
    // Without a completed order, the hourly count and both averages are reset to 0.
    if (nQtdeBaixados == 0) {
        nQtdeBaixadosHora = 0;
        nTempoMedioDia = nTempoMedioHora = 0;
    }
    tela_->EstatisticasAlteradas();
    // atualizarBotoes may switch to the held view when BotoesDasContagens asks for it.
    atualizarBotoes();
}

quadro::EstadoBotoes TRPMultiplosPedidosLogica::estadoBotoes() const {
    // The counting statements select the stations of the board's type only.
    const bool m = contagens.estacaoM;
    return quadro::BotoesDasContagens(Visoes(), m ? contagens.comAberto : 0, m ? contagens.espera : 0,
                                      m ? contagens.baixados : 0);
}

void TRPMultiplosPedidosLogica::atualizarBotoes() {
    const quadro::EstadoBotoes b = estadoBotoes();
    btnEmEsperaHabilitado = b.emEspera.habilitado;
    // A disabled held button loses its highlight. An enabled, blinking one flips its highlight on
    // each call, so repeated ticks make it blink.
    if (!b.emEspera.habilitado) destaqueEmEspera = false;
    else if (b.emEspera.piscando) destaqueEmEspera = !destaqueEmEspera;
    tela_->BotoesAlterados();
    if (b.trocarVisao) AlternarTelaEspera();
}

void TRPMultiplosPedidosLogica::AtualizarBotaoBaixado() {
    const quadro::EstadoBotoes b = estadoBotoes();
    btnBaixadoHabilitado = b.baixado.habilitado;
    // The completed button's highlight flips on each call while it blinks, and is off otherwise.
    if (!b.baixado.piscando) destaqueBaixado = false;
    else destaqueBaixado = !destaqueBaixado;
    tela_->BotoesAlterados();
}

void TRPMultiplosPedidosLogica::CalcularTempoMedio(const QDate& data) {
    Query q;
    md_.Consultar(sql_quadro::tempoMedio(md_.iLojaPadrao, md_.iTRP_CODIGO, data), q, transacao::Principal);
    std::vector<quadro::LinhaTempo> linhas;
    for (int r = 0; r < q->recordCount(); ++r) {
        // Column 0 reads as an integer, column 1 as the hour and column 2 as the time. NULL gives
        // 0, hour -1 and time 0, and the time's fraction is dropped.
        const Value& hora = q->value(r, 1);
        const Value& tempo = q->value(r, 2);
        linhas.push_back({q->value(r, 0).isNull() ? 0 : q->value(r, 0).asInteger(),
                          hora.isNull() ? -1 : static_cast<int>(hora.asInteger()),
                          tempo.isNull() ? 0 : static_cast<std::int64_t>(tempo.asDouble())});
    }
    // The current hour comes from relogioLocal, not from the server's clock.
    const quadro::Medias m = quadro::CalcularMedias(linhas, relogioLocal().hour());
    nQtdeBaixadosHora = m.nQtdeBaixadosHora;
    nTempoMedioDia = m.nTempoMedioDia;
    nTempoMedioHora = m.nTempoMedioHora;
    tela_->EstatisticasAlteradas();
}

void TRPMultiplosPedidosLogica::destacar(bool& destaque, bool ligado) {
    // Every highlight change tells the screen at once.
    destaque = ligado;
    tela_->BotoesAlterados();
}

void TRPMultiplosPedidosLogica::DesabilitarDestaqueBaixado() { destacar(destaqueBaixado, false); }
void TRPMultiplosPedidosLogica::DesabilitarDestaquePendente() { destacar(destaqueEmEspera, false); }
void TRPMultiplosPedidosLogica::HabilitarDestaqueBaixado() { destacar(destaqueBaixado, true); }
void TRPMultiplosPedidosLogica::HabilitarDestaquePendente() { destacar(destaqueEmEspera, true); }

}  // namespace trp
