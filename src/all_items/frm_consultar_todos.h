#pragma once
// TfrmConsultarTodos: the all-items view's order search, full screen for touch: six
// sale type buttons, the order number field of six digits and a numeric keypad.

#include "services/tmd.h"
#include "all_items/consultar_todos.h"

#include <QDialog>
#include <QList>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace trp {

namespace ui {
class QuenzoBtnbar;
class QuenzoBtnKeyboard;
class QuenzoGlowButton;
class QuenzoPanelColor;
}  // namespace ui

class TfrmConsultarTodos : public QDialog {
    Q_OBJECT
public:
    // Over a screen area: the primary screen's when none is given.
    explicit TfrmConsultarTodos(TMD& md, const QRect& tela = QRect(), QWidget* parent = nullptr);

    // Shows the dialog modally: the sale found when a search closed it, nothing when
    // it was closed otherwise.
    static std::optional<VendaEncontrada> ExibirForm(TMD& md, QWidget* parent = nullptr);

    const std::optional<VendaEncontrada>& Encontrada() const { return encontrada_; }
    // The pressed sale type button (botao_tipo_venda).
    int TipoVenda() const { return tipoVenda_; }

    // "Enter" of the keypad and Enter in the field.
    void btnEnterClick();
    // A sale type button: the only one pressed; the field gets the focus.
    void TipoVendaClick(int botao);

    QWidget* pnlTitulo = nullptr;
    QWidget* pnlRodape = nullptr;
    QWidget* pnlBloco = nullptr;
    ui::QuenzoPanelColor* pnlTipoVenda = nullptr;
    QList<ui::QuenzoGlowButton*> btnTiposVenda;  // by botao_tipo_venda
    ui::QuenzoPanelColor* pnlTeclado = nullptr;
    QLineEdit* edtPedido = nullptr;
    QList<ui::QuenzoBtnKeyboard*> btnDigitos;  // 0 to 9, by digit
    ui::QuenzoBtnKeyboard* btnVirgula = nullptr;
    ui::QuenzoBtnKeyboard* btnLimpar = nullptr;
    ui::QuenzoBtnKeyboard* btnApagar = nullptr;
    ui::QuenzoBtnKeyboard* btnEnter = nullptr;
    ui::QuenzoBtnbar* btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void criarTipos();
    void criarTeclado();
    void Posicionar();
    // Keys seen before the controls: Enter in the field, and the field's filter.
    bool FormKeyDown(QKeyEvent* e);
    void TeclaDigitoClick(QChar digito);
    void focarCampo();

    ConsultarTodosLogica consulta_;
    std::optional<VendaEncontrada> encontrada_;
    int tipoVenda_ = botao_tipo_venda::Balcao;
};

}  // namespace trp
