#pragma once
// The area view's logic: up to four panels side by side, one per till, each listing
// the open orders its till sent to this station as lines of text (a header per order,
// information lines, a line per item), re-read every second. A touch on an item marks
// it produced or open again; a touch on a header, or on an order's last open item,
// opens the panel's order menu, whose "Baixar Pedido" completes the whole order.
// The form TfrmTRPQuenzoMult draws the panels and forwards the touches, keys and ticks.

#include "area/carga_area.h"
#include "area/linha_area.h"
#include "core/descricoes_tipo_venda.h"
#include "core/escrita_producao.h"
#include "core/logica_tela.h"
#include "services/tmd.h"

#include <QDateTime>
#include <QRect>
#include <QTimer>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace trp {

// What the logic asks the form to show; every call defaults to nothing, so the logic
// runs without a form (tests, benchmarks).
class TelaTRPQuenzoMult {
public:
    virtual ~TelaTRPQuenzoMult() = default;
    // The panels were laid out (ConfigurarPaineis): their frames, captions, visibility.
    virtual void PaineisConfigurados() {}
    // Panel i's lines were written anew; its current line is linhaAtual.
    virtual void PainelAlterado(int) {}
    // The panel's lines are those shown, only their headers' waiting times moved.
    virtual void TemposDoPainelAlterados(int i) { PainelAlterado(i); }
    // Only panel i's current line moved.
    virtual void LinhaAtualAlterada(int) {}
    // Panel i's order menu was shown or hidden, or its caption changed.
    virtual void MenuAlterado(int) {}
    // The title bar's clock: the local time "hh:nn".
    virtual void Relogio(const QString&) {}
    virtual void FocarGrade(int) {}
    // A till of a visible panel does not exist: the program ends.
    virtual void Encerrar() {}
    // Assembly mode: the keyboard focus goes back to the till program.
    virtual void DevolverFocoPDV() {}
    // Assembly mode's window requests: the program restored, or minimised instead of closed.
    virtual void Restaurar() {}
    virtual void Minimizar() {}
};

// One panel: its till, its lines and where it lies.
struct PainelArea {
    int numero = 0;        // 1 to 4
    bool visivel = false;
    int pdv = 0;           // its till (aPDV_CODIGOAREA)
    QString legendaPDV;    // " 3 - Caixa 3"
    area::GeometriaPainel geometria;
    std::vector<area::LinhaArea> linhas;  // dsTRPMult
    int linhaAtual = -1;   // the grid's current line, -1 in an empty list
    // What the lines were written from (area::ImpressaoDaCarga); 0 writes them again at
    // the next load. Ticks since they were last written.
    std::size_t impressao = 0;
    int tiquesSemEscrever = 0;
    bool menuAberto = false;
    QString legendaBaixarPedido = QStringLiteral("Baixar Pedido");
};

class TRPQuenzoMultLogica : public LogicaTela {
public:
    // montagem: assembly mode (the program started as "MONTAGEM <station>").
    explicit TRPQuenzoMultLogica(TMD& md, bool montagem = false, QObject* parent = nullptr);

    void definirTela(TelaTRPQuenzoMult* tela) { tela_ = tela ? tela : &telaNula_; }

    // Showing: the panels laid out over the screen, every visible panel loaded, the
    // tick on. False when a till is missing (its message was shown; the program ends).
    bool Exibir(const QRect& tela, int alturaTitulo);
    // Lays the panels out and reads their tills' captions from CADPDV; empties the
    // order totals and asks the next load to rebuild them.
    bool ConfigurarPaineis();
    // Reloads panel i (1 to 4); a hidden panel is left alone.
    void CarregarArea(int i);
    // Reloads the listed panels with one statement for all of them (hidden ones left alone).
    void CarregarPaineis(const std::vector<int>& paineis);
    // The one-second tick: the clock, then every visible panel reloaded.
    void tmHoraTimer();

    // ---- The cook's input (panel numbers 1 to 4, lines from 0) ----
    // A touch on line `linha` of panel i: the grid makes it the current line first.
    void ToqueLinha(int i, int linha);
    // Enter in panel i's grid, on its current line.
    void TeclaEnter(int i);
    // A double click on panel i's current line (after its two touches).
    void DuploClique(int i);
    // The menu buttons of panel i.
    void BotaoBaixarPedido(int i);
    void BotaoCancelar(int i);
    // The page buttons (and page keys): the current line a page down or up.
    void Paginar(int i, int linhasPorPagina, bool paraBaixo);
    // The grid's current line moved by the keyboard.
    void SelecionarLinha(int i, int linha);
    // The recall reopened an order: the panels are read again, and the panel that shows
    // the order has its header as the current line.
    void AposReabrir(const escrita::ChavePedido& pedido);
    // The title bar changed the font size: the next load writes its headers for it.
    void DefinirTamanhoFonte(int tamanho) { tamanhoFonte_ = tamanho; }
    int TamanhoFonte() const { return tamanhoFonte_; }

    // ---- Operations of the view ----
    void SelecionarItemPorArea();
    // The headers' waiting times of a panel one second on, without reading the database:
    // the assembly strip between reloads, every panel while the database is away.
    void AvancarTempoPedidos(int i = 1);
    // Assembly mode, after an item change: the order's lines take the new situation in memory.
    void AtualizarItensCDS(int iArea, std::optional<int> iOrdem, const QString& sTipo, const QString& sTRP_SEQBaixa);
    // The window requests of the till program (honoured once the first tick ran): resized
    // asks for a reload, moved restores the program, a close request minimises it.
    // A click on a panel's frame, a menu's background or the window: in assembly mode
    // the focus goes back to the till program.
    void CliqueForaDasLinhas() { devolverFoco(); }
    void JanelaRedimensionada();
    void JanelaMovida();
    void PedidoFechamento();
    // Where the view's window lies: the whole screen, or the strip in assembly mode.
    const QRect& GeometriaJanela() const { return janela_; }
    int ItensAtivosPedido(std::int64_t controle, std::int64_t controleVenda, const QTime& inicio);
    void BaixarItem(const QDate& CAI_DATA, int iArea, std::int64_t iVEN_CONTROLEBaixa, std::int64_t iCTRLVenda,
                    std::optional<int> iOrdem, int iNumLancto, const QString& sTRP_SEQBaixa);
    void BaixarPedido(const QDate& CAI_DATA, const QTime& HRProducaoIni, int iArea, std::int64_t iVEN_CONTROLEBaixa,
                      std::int64_t iTRP_CTRLVENDA, std::optional<int> iOrdem);
    void MontarLegendasMenu(int i);
    void ExibirMenu(int i, bool exibir);
    bool MenuAberto() const;
    void FecharMenu(int i);

    // ---- State ----
    const PainelArea& painel(int i) const { return paineis_[static_cast<std::size_t>(i - 1)]; }
    const std::vector<area::TotalPedido>& totais() const { return cdsTotalItensPedido_; }
    bool montagem() const { return bTRPMontagem; }
    // The server's date and time of the last load: the headers' colours count from it.
    const QDateTime& HrServidor() const { return hrServidor_; }

    int ModoVis = 0;
    int iArea = 0;
    std::optional<int> iOrdem;
    std::int64_t iControle = 0;
    std::int64_t iControleVenda = 0;
    std::array<std::int64_t, 4> iControleP{};       // iControle1 to iControle4
    std::array<std::int64_t, 4> iControleVendaP{};  // iControleVenda1 to iControleVenda4
    QDate dData;
    QTime dtHRProducaoIniBaixarPedido;
    QString sPedido;
    QString sBaixado;
    QString sSeqItem;
    std::array<int, 20> aSeqItem{};  // slots 1 to 20 as [0] to [19]; 0 is a free slot
    bool bBaixarPedido = false;
    bool bJaInicializou = false;
    bool bRecarregarConsulta = false;
    bool bTRPMontagem = false;
    int iCFG_TRPMONTAGEMQTDE = 0;
    // Rebuild the order totals at the next load (one flag for the whole view).
    bool bAtualizarTotais = false;
    QTimer tmHora;  // 1000 ms, the refresh tick

private:
    // A remembered line: found again after a reload by what it shows.
    struct Marca {
        int indice = -1;
        std::optional<area::LinhaArea> linha;
        int ocorrencia = 0;  // earlier lines of the panel that are the same line (a dish's components)
    };
    Marca marcar(int i) const;
    void voltarPara(int i, const Marca& m);
    void LerConfigMontagem();
    void removerPedido(int i, const QTime& ini, std::optional<int> ordem, std::int64_t ven);
    void devolverFoco() {
        if (bTRPMontagem) tela_->DevolverFocoPDV();
    }
    // Panel i's lines from the statement's rows (its till's when several panels show).
    void montarPainel(int i, const db::Dataset& q);
    // An order on the panel has grown past the time after which it is completed.
    bool vencidoNaTela(const PainelArea& p, const area::ParametrosCarga& par) const;
    // Ticks a panel keeps its lines, only their waiting times written again, while its
    // rows stay the same.
    static constexpr int kTiquesSemEscrever = 60;
    void CompletarVencido(const area::PedidoVencido& v);
    bool algumMenuAberto() const;
    // The line belongs to the order (a pre-sale's by its control, never by sale 0).
    static bool doPedido(const area::LinhaArea& l, const escrita::ChavePedido& p);
    PainelArea& painelMut(int i) { return paineis_[static_cast<std::size_t>(i - 1)]; }
    void tocarOuEnter(int i, bool enter);
    void lerLinhaTocada(int i);
    void semPedido();
    QDateTime relogioDaCarga();

    TMD& md_;
    TelaTRPQuenzoMult telaNula_;
    TelaTRPQuenzoMult* tela_ = &telaNula_;
    std::array<PainelArea, 4> paineis_;
    // Each panel's item lines of its last load (area/memoria_itens.h).
    std::array<area::MemoriaItens, 4> memorias_;
    std::vector<area::TotalPedido> cdsTotalItensPedido_;
    QRect tela_geometria_;
    QRect janela_;
    int alturaTitulo_ = 31;
    int tamanhoFonte_ = 12;
    // The server's clock, read once per tick for every panel it loads.
    std::optional<QDateTime> relogioDoTique_;
    bool emTique_ = false;
    QDateTime hrServidor_;
    int lanctoTocado_ = 0;
    DescricoesTipoVenda descricoes_;
};

}  // namespace trp
