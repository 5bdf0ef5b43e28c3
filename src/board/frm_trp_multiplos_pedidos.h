#pragma once
// TfrmTRPMultiplosPedidos: the order board, the station's screen in display mode "M"
// (and every mode without a view of its own). 8 or 12 areas over a 1024 × 768 board,
// centred on a larger screen, each with its order header, its item grid, its scroll
// strip and its confirmation panel; the toolbar in the title bar and the footer. The
// work is done by TRPMultiplosPedidosLogica; this window draws it and forwards keys,
// touches and buttons, every action under the logic's error guard.

#include "board/trp_multiplos_pedidos.h"
#include "services/tmd.h"
#include "ui/tela_principal.h"

#include <QRect>
#include <array>
#include <functional>

class QFrame;
class QLabel;

namespace trp {

namespace ui {
class FlatButton;
class PictureBox;
class QuenzoBtnbar;
class QuenzoBtnNavigation;
class QuenzoPanelColor;
}  // namespace ui

class TGradeQuadro;

class TfrmTRPMultiplosPedidos : public ui::TelaPrincipal, private TelaTRPMultiplosPedidos {
    Q_OBJECT
public:
    // The board over a screen area (the primary screen's when none is given), with 8
    // or 12 areas.
    TfrmTRPMultiplosPedidos(TMD& md, int areas, const QRect& tela = QRect(), QWidget* parent = nullptr);
    ~TfrmTRPMultiplosPedidos() override;

    // Opens the board with that many areas and returns when it is closed. A screen
    // narrower than 1024 pixels gets a message instead.
    static void ExibirForm(TMD& md, int Areas);

    TRPMultiplosPedidosLogica& logica() { return logica_; }

    struct ControlesArea {
        QFrame* pnlArea = nullptr;
        QWidget* pnlCabecalho = nullptr;
        ui::PictureBox* JvImage = nullptr;
        QLabel* lblTipoVenda = nullptr;
        QLabel* lblTime = nullptr;
        QLabel* lblPDV = nullptr;
        QLabel* lblPager = nullptr;
        QLabel* lblViagem = nullptr;
        QLabel* lblInfAdic = nullptr;
        ui::QuenzoBtnbar* btnEspera = nullptr;
        ui::QuenzoBtnbar* btnBaixa = nullptr;
        QLabel* StaticText = nullptr;
        QWidget* pnlgrid = nullptr;
        TGradeQuadro* GridArea = nullptr;
        QWidget* pnlControl = nullptr;
        ui::QuenzoBtnNavigation* btnRolarAbaixo = nullptr;
        ui::QuenzoBtnNavigation* btnRolarAcima = nullptr;
        ui::QuenzoPanelColor* pnlConfirmaArea = nullptr;
        ui::QuenzoBtnbar* btnBaixaPedido = nullptr;
        ui::QuenzoBtnbar* btnCancel = nullptr;
    };
    // Area a, 0-based.
    ControlesArea& area(int a) { return areas_[static_cast<std::size_t>(a)]; }
    // The board's 1024 × 768 client area inside the window.
    QWidget* quadro() const { return quadro_; }
    // The point size of the texts the cook reads: the headers, the grids, the footer's
    // figures. The title bar's font button switches it.
    int fontePontos() const { return pontos_; }
    void aplicarFonte(int pontos);

    QWidget* pnlTitulo = nullptr;
    QWidget* pnlRodape = nullptr;
    QLabel* lblHora = nullptr;
    ui::FlatButton* btnAjuda = nullptr;
    ui::FlatButton* btnRecuperar = nullptr;  // "Recuperar [F8]"
    ui::FlatButton* btnBaixado = nullptr;
    ui::QuenzoPanelColor* hdrSituacao = nullptr;
    ui::FlatButton* btnEmEspera = nullptr;
    ui::FlatButton* btnVoltarPagina = nullptr;
    ui::QuenzoPanelColor* hdrPagina = nullptr;
    ui::FlatButton* btnAvancarPagina = nullptr;
    // The footer's statistics (created when the board is shown).
    QLabel* lblPedidos = nullptr;
    QLabel* lblBaixados = nullptr;
    QLabel* lblEmAberto = nullptr;
    QLabel* lblEmEspera = nullptr;
    QLabel* lblCancelados = nullptr;
    QLabel* lblBaixadosHora = nullptr;
    QLabel* lblTempoMedio = nullptr;
    QLabel* lblDiario = nullptr;
    QLabel* lblHoraAtual = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormCreate();
    void criarArea(int a);
    void criarBarraFerramentas();
    void CriarEstatisticas();
    void aplicarLayout();
    void ajustarArea(int a);
    void montarCabecalho(int a);
    void montarGrade(int a);
    void posicionarRodape();
    void FormShow();
    void executar(const std::function<void()>& acao);
    void btnRecuperarClick();
    bool teclaDoQuadro(QKeyEvent* e);
    int areaDoControle(QObject* objeto) const;
    void pintarSelecao(int a, bool selecionada);

    // TelaTRPMultiplosPedidos
    void AreaAlterada(int a) override;
    void CabecalhosVinculados() override;
    void AreaSelecionada(int anterior, int a) override;
    void IndicadorPagina(const QString& texto) override;
    void Relogio(const QString& hora) override;
    void TemposAlterados() override;
    void RolagemAlterada() override;
    FocoConfirmacao FocoDaConfirmacao(int a) override;
    void ExibirAjuda() override;
    void VisaoAlterada() override;
    void BotoesAlterados() override;
    void EstatisticasAlteradas() override;
    void FocarConfirmacao(int a, FocoConfirmacao foco) override;

    TMD& md_;
    QRect tela_;
    TRPMultiplosPedidosLogica logica_;
    std::array<ControlesArea, quadro::kMaxAreas> areas_;
    QWidget* quadro_ = nullptr;
    bool exibido_ = false;
    int pontos_ = 8;
};

}  // namespace trp
