#pragma once
// TfrmAjuda: the order board's help screen, the list of its shortcut keys. A small
// modal window that closes with ENTER or its button.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace trp {

namespace ui {
class QuenzoBtnbar;
class QuenzoPanelColor;
}  // namespace ui

class TfrmAjuda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAjuda(QWidget* parent = nullptr);

    // Creates the screen, shows it modally and releases it when it closes.
    static void ExibirForm(QWidget* parent = nullptr);

    // The lines of the shortcut list, in order.
    static QStringList Linhas();

    ui::QuenzoPanelColor* pnlLabel = nullptr;
    ui::QuenzoPanelColor* pnlHistorico = nullptr;
    ui::QuenzoPanelColor* pnlBotoes = nullptr;
    QLabel* lblTitulo = nullptr;
    QPlainTextEdit* memObs = nullptr;
    ui::QuenzoBtnbar* btnFechar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace trp
