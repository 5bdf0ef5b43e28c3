#pragma once
// TfrmTRPQuenzoMult: the area view, the station's screen in display mode "A" (and in
// assembly mode). Up to four panels side by side, one per till, each with its till's
// caption, the list of its open orders, two page buttons and the order menu. The work
// is done by TRPQuenzoMultLogica; this window lays the panels out where the logic
// says, draws their lines and forwards touches, keys and buttons, every action under
// the logic's error guard.

#include "area/trp_quenzo_mult.h"
#include "services/tmd.h"
#include "ui/tela_principal.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRect>
#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;

namespace trp {

namespace ui {
class PictureBox;
class QuenzoBtnbar;
class QuenzoBtnNavigation;
class QuenzoPanelColor;
}  // namespace ui

class TGradeArea;

namespace platform {
class AssemblyWindows;
}

class TfrmTRPQuenzoMult : public ui::TelaPrincipal, private TelaTRPQuenzoMult {
    Q_OBJECT
public:
    // The view over a screen area: the primary screen's when none is given.
    explicit TfrmTRPQuenzoMult(TMD& md, const QRect& tela = QRect(), QWidget* parent = nullptr);
    ~TfrmTRPQuenzoMult() override;

    // Opens the view over the whole screen and returns when it is closed (which ends
    // the program). A screen narrower than 1024 pixels gets a message instead.
    static void ExibirForm(TMD& md);

    TRPQuenzoMultLogica& logica() { return logica_; }

    // The controls of panel i, named as the panel's parts (pn1, pnTopo1, ...).
    struct ControlesPainel {
        QFrame* pn = nullptr;                      // the frame
        ui::QuenzoPanelColor* pnTopo = nullptr;    // header bar
        QLabel* lblPDV = nullptr;                  // "PDV:"
        QLabel* pnlPDV = nullptr;                  // the till's caption
        QWidget* pnlFundo = nullptr;               // list area
        TGradeArea* dbgConsulta = nullptr;
        ui::QuenzoPanelColor* pnl = nullptr;       // footer
        ui::QuenzoBtnNavigation* btnDown = nullptr;
        ui::QuenzoBtnNavigation* btnUp = nullptr;
        ui::QuenzoPanelColor* pnMenuPDV = nullptr; // the order menu
        QFrame* pnlMenu = nullptr;                 // its inner panel
        ui::QuenzoBtnbar* btBaixarPedidoPDV = nullptr;
        ui::QuenzoBtnbar* btCancelarPedidoPDV = nullptr;
        ui::QuenzoBtnbar* btBaixarItemPDV = nullptr;  // hidden and disabled, no action
    };
    // Panel i, 1 to 4.
    ControlesPainel& painel(int i) { return paineis_[static_cast<std::size_t>(i - 1)]; }
    // Assembly mode's window operations (the platform's; tests put a recorder here).
    void definirJanelas(std::unique_ptr<platform::AssemblyWindows> janelas);

    QWidget* pnlTitulo = nullptr;
    QLabel* lblHora = nullptr;
    // "Recuperar [F8]", between panel 1's page buttons; none in assembly mode.
    ui::QuenzoBtnbar* btnRecuperar = nullptr;
    void btnRecuperarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void done(int resultado) override;
    void RetomarTeclado() override;

private:
    void FormCreate();
    void criarPainel(int i);
    void FormShow();
    void posicionarPainel(int i);
    void paginar(int i, bool paraBaixo);
    void executar(const std::function<void()>& acao);
    // The server's time for the colours.
    QDateTime agoraServidor() const;

    // TelaTRPQuenzoMult
    void PaineisConfigurados() override;
    void PainelAlterado(int i) override;
    void TemposDoPainelAlterados(int i) override;
    void LinhaAtualAlterada(int i) override;
    void MenuAlterado(int i) override;
    void Relogio(const QString& hora) override;
    void FocarGrade(int i) override;
    void Encerrar() override;
    void Restaurar() override;
    void Minimizar() override;
    void DevolverFocoPDV() override;
    void prepararMontagem();

    TMD& md_;
    QRect tela_;
    TRPQuenzoMultLogica logica_;
    std::array<ControlesPainel, 4> paineis_;
    ui::PictureBox* fundo_ = nullptr;
    bool exibido_ = false;
    // Notes the server clock the logic last read, for the waiting times between ticks.
    void anotarRelogio();
    QDateTime relogioServidor_;
    QElapsedTimer desdeRelogio_;
    std::unique_ptr<platform::AssemblyWindows> janelas_;
};

}  // namespace trp
