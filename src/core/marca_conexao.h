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

// The mark's text: empty when there is nothing to tell. desde: since when the
// connection is lost; acaoPerdida: when a cook's action met it; agora: the local time.
QString TextoMarcaConexao(const std::optional<QDateTime>& desde, const std::optional<QDateTime>& acaoPerdida,
                          const QDateTime& agora);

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
