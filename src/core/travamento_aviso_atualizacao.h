#pragma once
// TfrmSYSMensagem: the update-in-progress box. While it is shown it probes the
// updater's markers again every second and closes as soon as an update is still
// running; start-up ends the program when it closes.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace trp {

class TfrmSYSMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSYSMensagem(int iPDV_CODIGO, QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QLabel* imgAtencao;
    QLabel* imgErro;
    QLabel* lblMensagem;
    QWidget* pnlOK;
    QPushButton* btnOK;
    QWidget* pnlSimNao;
    QPushButton* btnSim;
    QPushButton* btnNao;
    QTimer* Timer1;
    QTimer* Timer2;
    bool bLigarTimer = false;

    // Kind "ATENCAO" shows the warning icon, "ERRO" the error icon.
    void definirTipo(const QString& tipo);
    // Tall: 352 pixels instead of 195.
    void definirAlto(bool alto);
    void mostrarSimNao(bool simNao);
    // True after a re-check found an update still running.
    bool atualizacaoEmAndamento() const { return atualizacaoEmAndamento_; }

    void Timer1Timer();
    void Timer2Timer();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void posicionarFaixas();

    int iPDV_CODIGO_;
    bool atualizacaoEmAndamento_ = false;
};

// Shows the box modally: (message, kind, tall, with timer) -> closed with "OK".
bool ExibirSYSMensagem(const QString& mensagem, const QString& tipo, bool alto, bool comTimer, int iPDV_CODIGO);

}  // namespace trp
