#pragma once
// The order board's logic: 8 or 12 areas, each showing one order of the station (a
// header and its item rows), paged by as many orders as there are areas. Two ticks
// keep it current: every second the page count, the clock, the elapsed times, the
// header pictures and the rows of orders whose sale still receives items; every five
// seconds the page is read again, keeping the selected area, its row, the open
// confirmation panels and the header pictures. The cook completes orders and items,
// holds and releases orders and switches between the open, hold and completed views;
// the one-second tick also keeps the footer's counts and the view buttons' states, and
// completes the orders older than the station's limit. The form TfrmTRPMultiplosPedidos
// draws the areas and forwards keys, touches and ticks.

#include "board/regras_quadro.h"
#include "board/trp_multiplos_pedidos_sql.h"
#include "core/descricoes_tipo_venda.h"
#include "core/escrita_producao.h"
#include "core/logica_tela.h"
#include "services/tmd.h"

#include <QDateTime>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace trp {

// The board's keys, as the form reads them (the numeric pad's own included).
enum class TeclaQuadro {
    Nenhuma,          // a touch
    Ajuda,            // F1, 3, pad 3
    Direita,          // right arrow, pad 6
    Esquerda,         // left arrow, pad 4
    Acima,            // pad 8: the previous item
    Abaixo,           // pad 2: the next item
    Enter,            // complete the selected area's order
    Item,             // pad 0, space: complete or reopen the current item
    Espera,           // pad 5: hold or release the order
    Visao,            // pad 1: switch the view
    PaginaAnterior,   // pad 7
    ProximaPagina,    // pad 9
};

// Which button of an area's confirmation panel has the focus.
enum class FocoConfirmacao { Nenhum, BaixarPedido, Cancelar };

// What the logic asks the form to show; every call defaults to nothing, so the logic
// runs without a form (tests, benchmarks).
class TelaTRPMultiplosPedidos {
public:
    virtual ~TelaTRPMultiplosPedidos() = default;
    // Area a's item list was written anew (or its current row moved).
    virtual void AreaAlterada(int) {}
    // Every header was bound again from its record (LinkCabecalho).
    virtual void CabecalhosVinculados() {}
    // The selected area changed from anterior (-1: none) to a; its grid takes the focus.
    virtual void AreaSelecionada(int /*anterior*/, int /*a*/) {}
    virtual void IndicadorPagina(const QString&) {}
    // The clock "hh:nn".
    virtual void Relogio(const QString&) {}
    // The time labels of the areas changed.
    virtual void TemposAlterados() {}
    // Which scroll strips show changed.
    virtual void RolagemAlterada() {}
    // The help screen.
    virtual void ExibirAjuda() {}
    // The focus inside an area's confirmation panel, read before and put back after a reload.
    virtual FocoConfirmacao FocoDaConfirmacao(int) { return FocoConfirmacao::Nenhum; }
    virtual void FocarConfirmacao(int, FocoConfirmacao) {}
    // The view's captions (hdrSituacao, btnEmEspera, btnBaixado) changed.
    virtual void VisaoAlterada() {}
    // The toolbar buttons' enabled states or highlights changed.
    virtual void BotoesAlterados() {}
    // The footer's counts or averages changed.
    virtual void EstatisticasAlteradas() {}
};

class TRPMultiplosPedidosLogica : public LogicaTela {
public:
    explicit TRPMultiplosPedidosLogica(TMD& md, QObject* parent = nullptr);

    void definirTela(TelaTRPMultiplosPedidos* tela) { tela_ = tela ? tela : &telaNula_; }

    // The areas of the board: 8 lays out 8 areas, any other count 12.
    void DefinirAreas(int areas);
    // Showing the board: page 1 of the open view loaded, area 1 selected, both ticks on.
    void Exibir();

    // ---- Pages ----
    void MontarAreas();
    void MontarAreasPagina();
    int ContarAreasVazias() const;
    int ContarPaginas();
    void ProximaPagina();
    void PaginaAnterior();
    // Makes area a (0-based) the selected one; the arrow keys past either end change page.
    void SelecionarArea(int a, TeclaQuadro tecla = TeclaQuadro::Nenhuma);

    // ---- Areas ----
    void LinkCabecalho();
    void AtualizarTempos();
    // The states of the sales on the board, by business date and sale number, as the
    // statements that read their rows last brought them.
    using SituacoesVendas = std::map<std::pair<QDate, std::int64_t>, QString>;
    SituacoesVendas situacoesVendas;
    // The header pictures: the order's age and, for a per-entry sale type, its sale's state.
    void AtualizarCorAreas();
    // The per-entry areas of one tick: the areas, the keys their rows are read again by,
    // and the rows read (with the tick's counts).
    struct RecargaPorLancamento {
        std::vector<int> areas;
        std::vector<sql_quadro::ChavePedido> chaves;
        std::vector<quadro::FilaQuadro> filas;
    };
    RecargaPorLancamento AreasPorLancamento() const;
    // An area whose order has more or fewer rows than it shows takes the rows read
    // again; an area that took another order meanwhile keeps what it loaded.
    void RecarregarPorLancamento(const RecargaPorLancamento& recarga);

    // ---- Ticks ----
    void tmrHoraTimer();
    void tmrUpdateAllTimer();

    // ---- The cook's input ----
    void Tecla(TeclaQuadro tecla);
    // A press anywhere on area a (header, caption, buttons, scroll strip): selects it.
    void ToqueArea(int a);
    // A press on row `linha` of area a's grid: selects the area; on the selected area
    // the row becomes current and is completed or reopened.
    void ToqueGrade(int a, int linha);
    // The grid's current row moved by the keyboard or the scroll strip.
    void SelecionarLinha(int a, int linha);
    // The header's "Baixar" button and ENTER: the confirmation panel opens while the
    // order has a row that is not produced.
    void ConfirmarBaixaPedido(int a);
    // The confirmation panel's "Cancelar".
    void CancelarConfirmacao(int a);
    // The confirmation panel's "Baixar Pedido": the panel closes and the order is completed.
    void BotaoBaixarPedido(int a);
    // Completes area a's order: its rows in the view's situation and its cancelled ones,
    // the sale items' finish times, the averages, then the ticket. Returns whether this
    // terminal completed it (another terminal may have completed or held it meanwhile).
    bool BaixarPedido(int a, bool peloCozinheiro = true);
    // Completes or reopens the current item of area a (its main row and components).
    void BaixarItem(int a);
    // Puts area a's order on hold, or takes it off hold in the hold view.
    void AlternarEspera(int a);
    // The clicks of btnEmEspera and btnBaixado.
    void AlternarTelaEspera();
    void AlternarTelaBaixados();
    // The recall reopened an order: the board shows the open view again, read afresh,
    // and selects the order's tile when it is on the page.
    void AposReabrir(const escrita::ChavePedido& pedido);
    // Completes the orders older than the station's limit (every second).
    void VerificarTempoOcultarAreas();

    // ---- Buttons and statistics ----
    // Reads the counts of the footer and of the button states, in one statement, and
    // with them the rows of the per-entry areas to read again.
    void LerContagens(RecargaPorLancamento* recarga = nullptr);
    // The footer's counts, the hold button and the automatic switch between the open
    // and hold views, from the counts read last.
    void AtualizarEstatisticas();
    // The completed-view button from the counts read last.
    void AtualizarBotaoBaixado();
    // The averages and the current hour's produced orders of a business date.
    void CalcularTempoMedio(const QDate& data);
    void DesabilitarDestaqueBaixado();
    void DesabilitarDestaquePendente();
    void HabilitarDestaqueBaixado();
    void HabilitarDestaquePendente();
    // The view state of the toolbar.
    quadro::EstadoVisoes Visoes() const;

    // ---- State ----
    int nAreas = 12;
    int nAreaSelecionada = 0;
    QChar sTrp_Situacao = QLatin1Char('A');
    std::array<std::vector<quadro::ItemQuadro>, quadro::kMaxAreas> cdsClientAreas;
    std::array<int, quadro::kMaxAreas> linhaAtual{};  // each grid's current row, -1 in an empty list
    std::array<quadro::TCabecalho, quadro::kMaxAreas> arrayCabecalho;
    std::array<QString, quadro::kMaxAreas> tempos;  // the time label of each area
    std::array<bool, quadro::kMaxAreas> rolagem{};  // the scroll strip shows
    int nPaginaAtual = 1;
    int nTotalPaginas = 1;
    int nInicioPagina = 0;
    bool bExibirAbertos = true;
    bool bVoltandoPagina = false;
    // The toolbar's view captions: each names the view its button leads to.
    QString legendaSituacao = QStringLiteral("Em Aberto");
    QString legendaEmEspera = QStringLiteral("Em Espera");
    QString legendaBaixado = QStringLiteral("Baixado");
    QString indicadorPagina = QStringLiteral("1/1");

    // The toolbar's view buttons: enabled, highlighted (colour on) now.
    bool btnEmEsperaHabilitado = false;
    bool btnBaixadoHabilitado = false;
    bool destaqueEmEspera = false;
    bool destaqueBaixado = false;

    // The footer's statistics.
    std::int64_t nQtdeAbertos = 0;
    std::int64_t nQtdeEspera = 0;
    std::int64_t nQtdeCancelados = 0;
    std::int64_t nQtdeBaixados = 0;
    int nQtdeBaixadosHora = 0;
    std::int64_t nTempoMedioDia = 0;
    std::int64_t nTempoMedioHora = 0;
    // The counts read last (LerContagens).
    struct Contagens {
        bool estacaoM = false;
        std::int64_t comAberto = 0;  // orders with an 'A' row
        std::int64_t abertos = 0;    // the open view's orders
        std::int64_t espera = 0;     // the hold view's orders
        std::int64_t soEspera = 0;
        std::int64_t soCancelados = 0;
        std::int64_t baixados = 0;   // the completed view's orders
        // What the held, cancelled and completed orders were last counted under: the
        // station's open and held rows (MARCA) and the server's date. They are counted
        // again when it moves, and at least every kTiquesEntreRecontagens reads (five
        // minutes of one-second ticks): what moves no mark, a produced row cancelled
        // at the till, is rare, and on a busy day that count reads the day's thousands
        // of produced rows.
        QString marca;
        int leiturasSemRecontar = 0;
    } contagens;
    static constexpr int kTiquesEntreRecontagens = 300;
    // The terminal's own clock, for the current hour of the averages (tests fix it).
    std::function<QTime()> relogioLocal = [] { return QTime::currentTime(); };

    QTimer tmrHora;       // 1000 ms
    QTimer tmrUpdateAll;  // 5000 ms

    bool vazia(int a) const { return cdsClientAreas[static_cast<std::size_t>(a)].empty(); }
    // The server's time read by the last tick or load.
    const QDateTime& HoraServidor() const { return servidor_; }

private:
    struct Carga;
    void montar(bool aposMudarPagina);
    // The keys of the orders of the current page, in page order.
    std::vector<sql_quadro::ChavePedido> lerPagina(bool aposMudarPagina);
    void preencherAreas(const std::vector<quadro::FilaQuadro>& filas, int vazias);
    void mudarPagina(int passo);
    // Shows page pagina (kept within the pages there are) when it is not the current one.
    void irParaPagina(int pagina);
    void esvaziarAreas();
    // Tells the screen an area changed; during a reload only once it is over, so a grid
    // never sees its order emptied and refilled (which would lose its place).
    void areaAlterada(int a);
    std::optional<std::array<bool, quadro::kMaxAreas>> adiadas_;
    void mostrarPagina();
    QDateTime lerServidor();
    sql_quadro::Visao visao() const { return sql_quadro::VisaoDaSituacao(sTrp_Situacao); }
    quadro::PorLancamento porLancamento() const;
    const quadro::ItemQuadro* itemAtual(int a) const;
    void atualizarRolagem();
    void aplicarVisao(const quadro::Transicao& t);
    void atualizarBotoes();
    quadro::EstadoBotoes estadoBotoes() const;
    void clicarBotaoVisao(quadro::BotaoVisao b);
    void destacar(bool& destaque, bool ligado);
    int paginasDaVisao() const;
    QDate hojeServidor();
    bool escreveu_ = false;  // a completion or hold wrote during the running tick
    // The order the cook selected. A key acts on the selected area only while it shows
    // that order; otherwise it takes the area's order as selected and does nothing.
    std::optional<sql_quadro::ChavePedido> chaveSelecionada_;
    std::optional<sql_quadro::ChavePedido> chaveDaArea(int a) const;
    bool selecaoConfirmada(int a);

    TMD& md_;
    TelaTRPMultiplosPedidos telaNula_;
    TelaTRPMultiplosPedidos* tela_ = &telaNula_;
    DescricoesTipoVenda descricoes_;
    QDateTime servidor_;
    // The server's time of the running tick, read once for all its steps.
    std::optional<QDateTime> servidorDoTique_;
    int profundidadeTique_ = 0;
};

}  // namespace trp
