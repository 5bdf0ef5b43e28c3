#pragma once
// The mark a screen's title bar shows while the database cannot be reached: "Sem
// conexão desde 14:32:05" in white on red over the middle of the bar, from the first
// operation that met the lost connection until the first one that succeeds. The
// screen keeps refreshing behind it, and it goes away by itself when the server is
// back. A cook's action that met the lost connection adds that it was not recorded,
// which stays for a while after the connection is back.

#include <QDateTime>
#include <QLabel>
#include <QString>
#include <optional>

class QTimer;

namespace trp {

class TMD;

// What the mark tells.
struct EstadoConexao {
    std::optional<QDateTime> semConexaoDesde;  // nothing while connected
    int acoesNaoRegistradas = 0;                // refused since the connection was lost
    std::optional<QDateTime> voltouEm;          // when it came back, after a loss
    bool gravacaoIncerta = false;               // a commit that never answered
};

// The mark's text: empty when there is nothing to tell. After the return, the
// refused actions (and a write whose answer never came) are told for a while counted
// from the return, not from the action: a cook who acted during a long outage still
// learns it. agora: the local time.
QString TextoMarcaConexao(const EstadoConexao& estado, const QDateTime& agora);

class MarcaConexao : public QLabel {
public:
    // Placed over the middle of the title panel; it follows the data module on its own
    // timer, so a screen whose refresh failed still shows it.
    MarcaConexao(TMD& md, QWidget* painelTitulo);
    ~MarcaConexao() override;

    // Reads the data module's state now (the timer does it twice a second).
    void Atualizar();

private:
    TMD& md_;
    QTimer* timer_;
};

}  // namespace trp
