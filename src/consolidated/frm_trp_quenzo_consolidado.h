#pragma once
// The consolidated products view: the open quantity of every product of the station,
// re-read every 2 seconds, sortable by quantity, description or code from the caption
// strip. The station's view in display mode "C", and what the title bar's
// "Consolidado" opens over the other views.

#include "ui/tela_principal.h"
#include "consolidated/trp_quenzo_consolidado.h"

#include <QDialog>
#include <QRect>

class QLabel;

namespace trp {

namespace ui {
class FaixaRolagem;
class QuenzoBtnbar;
class QuenzoBtnNavigation;
class QuenzoOfficeImage;
class QuenzoPanelColor;
}  // namespace ui

class TGradeConsolidado;

class TfrmTRPQuenzoConsolidado : public ui::TelaPrincipal, private TelaTRPQuenzoConsolidado {
    Q_OBJECT
public:
    // The view over a screen area: the primary screen's when none is given.
    explicit TfrmTRPQuenzoConsolidado(TMD& md, const QRect& tela = QRect(), QWidget* parent = nullptr);
    ~TfrmTRPQuenzoConsolidado() override;

    // Opens the view over the whole screen, sorted by the order start-up read
    // (iOrdemConsolidado), and returns when it is closed; the view is freed then. A
    // screen narrower than 1024 pixels gets a message instead. origem: the control
    // that asked for it (the title bar's "Consolidado"), whose window it covers.
    static void ExibirForm(TMD& md, QWidget* origem = nullptr);
    // The same over a given screen area.
    static void ExibirForm(TMD& md, const QRect& tela, QWidget* origem = nullptr);

    TRPQuenzoConsolidadoLogica& logica() { return logica_; }

    // Shows the mark of an order and reloads at once, without saving it: how the view
    // opens with the order read at start-up.
    void AplicarOrdem(int ordem);

    // Handlers of the controls and the timer, each under the logic's error guard.
    void tmHoraTimer();
    void CaptionClick(CaptionConsolidado caption);
    void btUpProdutoClick();
    void btDownProdutoClick();
    void btnFecharClick();
    void btnRecuperarClick();

    QWidget* pnlTitulo = nullptr;
    QLabel* lblHora = nullptr;
    QWidget* pnlPrincipal = nullptr;
    ui::QuenzoPanelColor* pnlCaptions = nullptr;
    QLabel* lblCodigo = nullptr;
    QLabel* lblDescricao = nullptr;
    QLabel* lblUnidade = nullptr;
    QLabel* lblQuantidade = nullptr;
    ui::QuenzoOfficeImage* imgOrdemCodigo = nullptr;
    ui::QuenzoOfficeImage* imgOrdemDescricao = nullptr;
    ui::QuenzoOfficeImage* imgOrdemQuantidade = nullptr;
    ui::QuenzoPanelColor* pnlConsulta = nullptr;
    TGradeConsolidado* dbgConsulta = nullptr;
    ui::FaixaRolagem* pnlRolagem = nullptr;
    ui::QuenzoBtnNavigation* btUpProduto = nullptr;
    ui::QuenzoBtnNavigation* btDownProduto = nullptr;
    ui::QuenzoPanelColor* pnlBotoes = nullptr;
    ui::QuenzoBtnbar* btnRecuperar = nullptr;
    ui::QuenzoBtnbar* btnFechar = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void done(int resultado) override;
    void RetomarTeclado() override;

private:
    void FormCreate();
    void Posicionar();

    // TelaTRPQuenzoConsolidado
    void ListaAlterada() override;
    void OrdemAlterada(int ordem) override;
    void Relogio(const QTime& hora) override;

    TMD& md_;
    TRPQuenzoConsolidadoLogica logica_;
};

// Makes the title bar's "Consolidado" (of the other views) open this view; start-up
// runs it once, beside the registration of the view of display mode "C".
void RegistrarConsolidadoNaBarra();

}  // namespace trp
