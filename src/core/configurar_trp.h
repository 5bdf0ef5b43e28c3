#pragma once
// TfrmPDVQuenzo: the terminal setup dialog. Asks for the station (TRP) and terminal
// numbers when the station's local file lacks them, writes them with the default
// font settings, and hands them back.

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QWidget;

namespace trp {

class TMD;

namespace ui {
class QuenzoBtnbar;
class QuenzoPanelColor;
}  // namespace ui

class TfrmPDVQuenzo : public QDialog {
    Q_OBJECT
public:
    // The data module builds the title bar (the dialog runs during its creation).
    TfrmPDVQuenzo(TMD& md, const QString& arquivo, QWidget* parent = nullptr);

    // Shows the dialog modally: true when confirmed, with the numbers typed handed
    // back; otherwise the numbers are left as they were.
    static bool ExibirForm(TMD& md, const QString& arquivo, std::int16_t& trp, std::int16_t& terminal);

    // The numbers of the fields (0 or less left the field empty).
    void mostrarNumeros(std::int16_t trp, std::int16_t terminal);
    std::int16_t trp() const { return trp_; }
    std::int16_t terminal() const { return terminal_; }

    QWidget* pnlTitulo;
    ui::QuenzoPanelColor* pnlDados;
    QLabel* imgInformacao;
    QLabel* lblMensagem;
    QLabel* lblTRP;
    QLineEdit* edtTRP;
    QLabel* lblTerminal;
    QLineEdit* edtTerminal;
    ui::QuenzoPanelColor* pnlBotoes;
    ui::QuenzoBtnbar* btnConfirmar;
    ui::QuenzoBtnbar* btnFechar;

    void btnConfirmarClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool teclaDoFormulario(QKeyEvent* e);
    void gravar();

    QString arquivo_;
    std::int16_t trp_ = 0;
    std::int16_t terminal_ = 0;
};

}  // namespace trp
