#pragma once
// A simulated till inside another program: writes one generated order every
// interval through a connection of its own. The demo runs it inside the terminal's
// process, since the embedded engine lets only one process open a database file.

#include "db/connection.h"
#include "scenario/gerador_pedidos.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

namespace trp::tools {

class AlimentadorPedidos : public QObject {
    Q_OBJECT
public:
    // Nothing is opened before the first tick.
    AlimentadorPedidos(const db::ConnectionParams& conexao, OpcoesGerador opcoes,
                       std::chrono::milliseconds intervalo, QObject* parent = nullptr);
    ~AlimentadorPedidos() override;

    void start();
    // Stops the ticks and closes the connection.
    void stop();
    bool isRunning() const { return timer_.isActive(); }

    int pedidosGravados() const { return gravados_; }
    int falhas() const { return falhas_; }

    // Writes one order now. Never throws: a failure is reported to stderr and
    // through falhou(), and the next tick tries again on a fresh connection.
    void gravarUmPedido();

signals:
    void pedidoGravado(const trp::tools::PedidoSimulado& pedido);
    void falhou(const QString& mensagem);

private:
    void relatarFalha(const QString& mensagem);

    db::ConnectionParams conexao_;
    OpcoesGerador opcoes_;
    QTimer timer_;
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<Cenario> cenario_;
    std::unique_ptr<GeradorPedidos> gerador_;
    int gravados_ = 0;
    int falhas_ = 0;
};

}  // namespace trp::tools
