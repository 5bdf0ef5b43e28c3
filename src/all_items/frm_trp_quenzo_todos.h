#pragma once
// TfrmTRPQuenzoTodos: the all-items view, the station's screen in display mode "T".
// Every open item of the station in one grid, refreshed every 2 seconds; a touch on a
// row or Enter completes its item, F5 its order, F3 goes to the first open row, F2
// searches an order. The work is done by TRPQuenzoTodosLogica; this window shows what
// it asks and forwards the cook's input, every action under the general error handler.

#include "services/tmd.h"
#include "ui/tela_principal.h"

#include "all_items/consultar_todos.h"
#include "all_items/trp_quenzo_todos.h"

#include <QDialog>
#include <QRect>
#include <functional>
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

class TGradeTodos;

// The order search: the sale found, or nothing when it was cancelled.
using AbrirConsultaTodos = std::function<std::optional<VendaEncontrada>(TMD& md, QWidget* dono)>;

class TfrmTRPQuenzoTodos : public ui::TelaPrincipal, private TelaTRPQuenzoTodos {
    Q_OBJECT
public:
    // The view over a screen area: the primary screen's when none is given.
    explicit TfrmTRPQuenzoTodos(TMD& md, const QRect& tela = QRect(), QWidget* parent = nullptr);
    ~TfrmTRPQuenzoTodos() override;

    // Opens the view over the whole screen and returns when it is closed (which ends
    // the program). A screen narrower than 1024 pixels gets a message instead.
    static void ExibirForm(TMD& md);

    TRPQuenzoTodosLogica& logica() { return logica_; }
    // The order search that "Consultar [F2]" opens (TfrmConsultarTodos; tests replace it).
    void definirConsulta(AbrirConsultaTodos abrir) { abrirConsulta_ = std::move(abrir); }

    void Baixa_Trp();

    // Handlers of the buttons and the timer, each under the general error handler.
    void tmHoraTimer();
    void btnConsultarClick();
    void btnPendenteClick();
    void btnBaixarItemClick();
    void btnBaixarPedidoClick();
    void btUpProdutoClick();
    void btDownProdutoClick();
    void btnFecharClick();
    void btnRecuperarClick();

    QWidget* pnlTitulo = nullptr;
    QLabel* lblHora = nullptr;
    ui::QuenzoPanelColor* pnlPedido = nullptr;
    ui::QuenzoPanelColor* pnlCaptions = nullptr;
    QWidget* pnlItens = nullptr;
    TGradeTodos* dbgConsulta = nullptr;
    ui::FaixaRolagem* pnlRolagem = nullptr;
    ui::QuenzoBtnNavigation* btUpProduto = nullptr;
    ui::QuenzoBtnNavigation* btDownProduto = nullptr;
    ui::QuenzoPanelColor* pnlRodape = nullptr;
    QLabel* edtInfAdicional = nullptr;
    QLabel* edtMomento = nullptr;
    ui::QuenzoPanelColor* pnlBotoes = nullptr;
    ui::QuenzoBtnbar* btnConsultar = nullptr;
    ui::QuenzoBtnbar* btnPendente = nullptr;
    ui::QuenzoBtnbar* btnBaixarItem = nullptr;
    ui::QuenzoBtnbar* btnBaixarPedido = nullptr;
    ui::QuenzoBtnbar* btnFechar = nullptr;
    ui::QuenzoBtnbar* btnRecuperar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void done(int resultado) override;
    void RetomarTeclado() override;

private:
    void FormCreate();
    void Posicionar();
    bool FormKeyDown(QKeyEvent* e);
    void FormActivate();
    void executar(const std::function<void()>& acao);
    void mostrarRodape();
    void ajustarRodape();

    // TelaTRPQuenzoTodos
    void ItensAlterados() override;
    void LinhaAtualAlterada() override;
    void Relogio(const QTime& hora) override;
    void FocarGrade() override;

    TMD& md_;
    TRPQuenzoTodosLogica logica_;
    AbrirConsultaTodos abrirConsulta_;
    ui::PictureBox* fundo_ = nullptr;
    bool ativado_ = false;
};

}  // namespace trp
