#pragma once
// TfrmConsultar: the order search of the single-order view, a small borderless dialog
// with the sale type list, the order number field and a numeric keypad for touch.

#include "services/tmd.h"
#include "single_order/consultar.h"

#include <QDialog>
#include <QList>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace trp {

namespace ui {
class QuenzoBtnbar;
class QuenzoBtnKeyboard;
class QuenzoPanelColor;
}  // namespace ui

class TfrmConsultar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsultar(TMD& md, QWidget* parent = nullptr);

    // Shows the dialog modally: the order's key when a search closed it, nothing when
    // it was closed otherwise.
    static std::optional<PedidoEncontrado> ExibirForm(TMD& md, QWidget* parent = nullptr);

    // The order found by the search that closed the dialog.
    const std::optional<PedidoEncontrado>& Encontrado() const { return encontrado_; }

    // "Consultar [F2]", the keypad's "Enter", Enter in the field and F2.
    void btnConsultarClick();

    ui::QuenzoPanelColor* pnlTitulo;
    QLabel* imgInformacao;
    QLabel* lblTitulo;
    ui::QuenzoPanelColor* pnlConsulta;
    QComboBox* cmbTipoVenda;
    QLineEdit* edtPedido;
    ui::QuenzoPanelColor* pnlTeclado;
    QList<ui::QuenzoBtnKeyboard*> btnDigitos;  // 0 to 9, by digit
    ui::QuenzoBtnKeyboard* btnVirgula;
    ui::QuenzoBtnKeyboard* btnLimpar;
    ui::QuenzoBtnKeyboard* btnApagar;
    ui::QuenzoBtnKeyboard* btnEnter;
    ui::QuenzoPanelColor* pnlBotoes;
    ui::QuenzoBtnbar* btnConsultar;
    ui::QuenzoBtnbar* btnFechar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Keys seen before the controls: F2 anywhere, Enter in the list and in the field,
    // and the field's filter (digits and backspace only).
    bool FormKeyDown(QKeyEvent* e);
    void TeclaDigitoClick(QChar digito);
    void btnLimparClick();
    void btnApagarClick();
    void focarCampo();

    ConsultarLogica consulta_;
    std::optional<PedidoEncontrado> encontrado_;
};

}  // namespace trp
