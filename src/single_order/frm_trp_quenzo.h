#pragma once
// TfrmTRPQuenzo: the single-order view, the station's screen in display mode "P".
// One order at a time: the header, the item grid, the buttons, the keys F2, F3, F5
// and Enter, the swipes on the grid and the blinking "Pendente" reminder. The work is
// done by TRPQuenzoLogica; this window shows what it asks and forwards the cook's
// input to it, every action under the general error handler.

#include "services/tmd.h"
#include "ui/tela_principal.h"
#include "single_order/consultar.h"
#include "single_order/trp_quenzo.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QKeyEvent;

namespace trp {

namespace ui {
class FaixaRolagem;
class PictureBox;
class QuenzoBtnbar;
class QuenzoBtnNavigation;
class QuenzoPanelColor;
}  // namespace ui

class TCabecalhoPedido;
class TGradeItens;
class TLegendasColunas;

// The order search: the order's key, or nothing when it was cancelled.
using AbrirConsulta = std::function<std::optional<PedidoEncontrado>(TMD& md, QWidget* dono)>;

class TfrmTRPQuenzo : public ui::TelaPrincipal, private TelaTRPQuenzo {
    Q_OBJECT
public:
    // The view over a screen area: the primary screen's when none is given.
    explicit TfrmTRPQuenzo(TMD& md, const QRect& tela = QRect(), QWidget* parent = nullptr);
    ~TfrmTRPQuenzo() override;

    // Opens the view over the whole screen and returns when it is closed (which ends
    // the program); the view is freed then. A screen narrower than 1024 pixels gets a
    // message instead.
    static void ExibirForm(TMD& md);

    TRPQuenzoLogica& logica() { return *logica_; }
    // The order search that "Consultar [F2]" opens (TfrmConsultar; tests replace it).
    void definirConsulta(AbrirConsulta abrir) { abrirConsulta_ = std::move(abrir); }

    // Public operations of the view.
    void Baixa_Trp();

    // Handlers of the buttons, keys and gestures, each under the general error handler.
    void btnConsultarClick();
    void btnPendenteClick();
    void btnBaixarItemClick();
    void btnBaixarPedidoClick();
    void btUpCupomClick();    // previous order ("Esquerda")
    void btDownCupomClick();  // next order ("Direita")
    void acPrimeiroExecute();
    void acUltimoExecute();
    void btUpProdutoClick();
    void btDownProdutoClick();
    void btnFecharClick();
    void btnRecuperarClick();

    QWidget* pnlTitulo = nullptr;
    QLabel* lblHora = nullptr;
    ui::QuenzoPanelColor* pnlPedido = nullptr;
    TCabecalhoPedido* pnlCabecalho = nullptr;
    TLegendasColunas* pnlLegendas = nullptr;
    QWidget* pnlItens = nullptr;
    TGradeItens* dbgConsulta = nullptr;
    ui::FaixaRolagem* pnlRolagem = nullptr;
    ui::QuenzoBtnNavigation* btUpProduto = nullptr;
    ui::QuenzoBtnNavigation* btDownProduto = nullptr;
    ui::QuenzoPanelColor* pnlBotoes = nullptr;
    ui::QuenzoBtnbar* btnConsultar = nullptr;
    QWidget* shpPendente = nullptr;  // the reminder's red rounded frame
    ui::QuenzoBtnbar* btnPendente = nullptr;
    ui::QuenzoBtnbar* btnBaixarItem = nullptr;
    ui::QuenzoBtnbar* btnBaixarPedido = nullptr;
    ui::QuenzoBtnNavigation* btUpCupom = nullptr;
    ui::QuenzoBtnNavigation* btDownCupom = nullptr;
    ui::QuenzoBtnbar* btnRecuperar = nullptr;
    ui::QuenzoBtnbar* btnFechar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void done(int resultado) override;
    void RetomarTeclado() override;

private:
    void FormCreate();
    void Posicionar();
    bool FormKeyDown(QKeyEvent* e);
    void FormActivate();
    void executar(const std::function<void()>& acao);
    // A swipe over the grid: true when the release ended one (then it was handled).
    bool gestoNaGrade(QEvent* evento);

    // TelaTRPQuenzo
    void ItensAlterados() override;
    void LinhaAtualAlterada() override;
    void ExibirCabecalho(const DadosCabecalho& dados) override;
    void AjustarCabecalhoTipoVenda(int tipoVenda) override;
    void AvisoPendente(bool ligado) override;
    void Relogio(const QTime& hora) override;
    void TempoProducao(const QString& texto) override;
    void ImagemCabecalho(int idxImage) override;
    void FocarGrade() override;

    TMD& md_;
    std::unique_ptr<TRPQuenzoLogica> logica_;
    AbrirConsulta abrirConsulta_;
    ui::PictureBox* fundo_ = nullptr;
    bool ativado_ = false;
    QPoint inicioGesto_;
    bool arrastando_ = false;
};

}  // namespace trp
