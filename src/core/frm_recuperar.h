#pragma once
// The recall screen: the station's last completed orders, newest first, one row each
// with its number, items, finish time, how it was completed and whether its ticket was
// called; a touch on a row asks to reopen that order. Every view opens it from its bar
// and its key (kTeclaRecuperar).

#include "core/recuperar_pedidos.h"
#include "ui/quadro_lista.h"

#include <QDialog>
#include <functional>
#include <optional>

class QTableWidget;

namespace trp {

namespace ui {
class QuenzoBtnbar;
class QuenzoBtnNavigation;
class QuenzoPanelColor;
}  // namespace ui

class TfrmRecuperar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRecuperar(TMD& md, QWidget* parent = nullptr);

    RecuperarLogica& logica() { return logica_; }
    // Fills the grid from the list.
    void MostrarLista();
    // A touch on a row: the confirmation, the reopen; the screen closes after a reopen
    // so the view shows the order.
    void dbgPedidosCellClick(int linha);
    // The order reopened here, if any.
    const std::optional<escrita::ChavePedido>& Reaberto() const { return reaberto_; }

    static constexpr int kLarguraQuadro = ui::kLarguraQuadroLista;
    static constexpr int kAlturaQuadro = ui::kAlturaQuadroLista;

    QTableWidget* dbgPedidos = nullptr;
    ui::QuenzoBtnbar* btnFechar = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void montarTela();
    void paginar(bool abaixo);

    RecuperarLogica logica_;
    std::optional<escrita::ChavePedido> reaberto_;
    ui::QuenzoPanelColor* pnlQuadro = nullptr;
    ui::QuenzoBtnNavigation* btnPaginaAcima = nullptr;
    ui::QuenzoBtnNavigation* btnPaginaAbaixo = nullptr;
};

// Opens the recall over the view's window, modally; the order reopened, if any. A list
// that cannot be read is reported and the screen is not shown.
using AbrirRecuperar = std::function<std::optional<escrita::ChavePedido>(TMD& md, QWidget* dono)>;
std::optional<escrita::ChavePedido> ExibirRecuperar(TMD& md, QWidget* dono);
// Tests put their own opening here; nullptr puts the screen back.
void definirAbrirRecuperar(AbrirRecuperar abrir);

}  // namespace trp
