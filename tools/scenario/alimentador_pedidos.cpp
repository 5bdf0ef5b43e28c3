/*
 * Writes simulated orders on a timer. Each QTimer timeout calls gravarUmPedido, which builds on
 * first use the connection, then the Cenario over it, then the GeradorPedidos over the Cenario, in
 * that order, because each one holds a reference to the one before it. A successful write
 * increments the counter and emits pedidoGravado. Any exception is caught and handed to
 * relatarFalha, which counts it, prints it to stderr and emits falhou.
 */
#include "scenario/alimentador_pedidos.h"

#include "db/db_error.h"

#include <cstdio>
#include <exception>

namespace trp::tools {

AlimentadorPedidos::AlimentadorPedidos(const db::ConnectionParams& conexao, OpcoesGerador opcoes,
                                       std::chrono::milliseconds intervalo, QObject* parent)
    : QObject(parent), conexao_(conexao), opcoes_(std::move(opcoes)) {
    timer_.setInterval(intervalo);
    connect(&timer_, &QTimer::timeout, this, &AlimentadorPedidos::gravarUmPedido);
}

AlimentadorPedidos::~AlimentadorPedidos() { stop(); }

void AlimentadorPedidos::start() { timer_.start(); }

void AlimentadorPedidos::stop() {
    timer_.stop();
    // Only the attachment is dropped. The Connection, Cenario and generator objects stay, so a
    // later start() reuses them, and Cenario attaches again before its next statement batch.
    if (connection_) connection_->detach();
}

void AlimentadorPedidos::gravarUmPedido() {
    // The generator keeps its state (pre-sales waiting to be paid, recent sales)
    // across failures; only the attachment is renewed.
    try {
        if (!connection_) {
            connection_ = std::make_unique<db::Connection>();
            connection_->setParams(conexao_);
            cenario_ = std::make_unique<Cenario>(*connection_);
            gerador_ = std::make_unique<GeradorPedidos>(*cenario_, opcoes_);
        }
        const PedidoSimulado pedido = gerador_->gravarProximo();
        ++gravados_;
        emit pedidoGravado(pedido);
    } catch (const db::DbError& e) {
        // The objects are kept. The next tick reaches Cenario::executar, which attaches again
        // whenever the connection reports it is not attached.
        if (e.connectionLost()) connection_->dropLostAttachment();
        relatarFalha(e.message());
    } catch (const std::exception& e) {
        relatarFalha(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        relatarFalha(QStringLiteral("unknown error"));
    }
}

void AlimentadorPedidos::relatarFalha(const QString& mensagem) {
    ++falhas_;
    std::fprintf(stderr, "simulated till: could not write an order to %s: %s\n", qUtf8Printable(conexao_.database),
                 qUtf8Printable(mensagem));
    std::fflush(stderr);
    // A slot connected to this signal must not throw either; it runs inside the guard.
    try {
        emit falhou(mensagem);
    } catch (...) {
    }
}

}  // namespace trp::tools
