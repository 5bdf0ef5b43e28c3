#pragma once
// The called-tickets screen: the list of tickets sent to the station's panel, paging
// buttons, and a touch on a row to call that ticket again.

#include "core/cons_senhas.h"
#include "ui/quadro_lista.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace trp {

namespace ui {
class QuenzoBtnbar;
class QuenzoBtnNavigation;
class QuenzoPanelColor;
}  // namespace ui

class TfrmConsSenhas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsSenhas(TMD& md, QWidget* parent = nullptr);

    // Creates the screen, loads the list, shows it modally and releases it when closed.
    // A list that cannot be read is reported and the screen is not shown.
    static void ExibirForm(TMD& md, QWidget* parent = nullptr);

    ConsSenhasLogica& logica() { return logica_; }
    // Fills the grid from the list and puts it on the current row.
    void MostrarLista();

    // The design size of the frame, kept centred on the screen.
    static constexpr int kLarguraQuadro = ui::kLarguraQuadroLista;
    static constexpr int kAlturaQuadro = ui::kAlturaQuadroLista;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void montarTela();
    void dbgSenhasCellClick(int linha);
    void dbgSenhasLinhaMudou(int linha);
    void btnPaginaAcimaClick();
    void btnPaginaAbaixoClick();
    void irParaLinhaAtual();
    void marcarLinhaAtual();

    ConsSenhasLogica logica_;
    ui::QuenzoPanelColor* pnlQuadro = nullptr;
    QTableWidget* dbgSenhas = nullptr;
    ui::QuenzoBtnNavigation* btnPaginaAcima = nullptr;
    ui::QuenzoBtnNavigation* btnPaginaAbaixo = nullptr;
    ui::QuenzoBtnbar* btnFechar = nullptr;
    bool preenchendo_ = false;
};

// Makes the title bar's "Senhas" button open this screen (over the button's window).
// Called once at start-up.
void RegistrarTelaSenhas();

}  // namespace trp
