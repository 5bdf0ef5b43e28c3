/*
 * Wraps the views already registered under the mode letters P, T, A, C and M so that opening one
 * first starts a feeder of generated orders for the opened station. Each order the feeder writes
 * is echoed as a line on stderr.
 */
#include "alimentador_demo.h"

#include "app/visoes.h"
#include "scenario/alimentador_pedidos.h"
#include "services/tmd.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

namespace trp::demo {

namespace {

void iniciarAlimentador(TMD& md, std::chrono::milliseconds intervalo) {
    tools::OpcoesGerador opcoes;
    opcoes.loja = md.iLojaPadrao;
    opcoes.estacoes = {md.iTRP_CODIGO};
    // Taken from the clock in whole seconds, so feeders started within the same second get the
    // same value.
    opcoes.semente = static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
    // Parented to the application object, so the feeder outlives this function and ends with the
    // application. Each opening of a wrapped view creates another feeder.
    auto* alimentador =
        new tools::AlimentadorPedidos(md.ibdConexao().params(), opcoes, intervalo, QCoreApplication::instance());
    QObject::connect(alimentador, &tools::AlimentadorPedidos::pedidoGravado, alimentador,
                     [](const tools::PedidoSimulado& pedido) {
                         std::fprintf(stderr, "%s\n", qUtf8Printable(pedido.linha()));
                         std::fflush(stderr);
                     });
    std::fprintf(stderr, "Simulated till: one order for station %d every %g s\n", md.iTRP_CODIGO,
                 static_cast<double>(intervalo.count()) / 1000.0);
    alimentador->start();
}

}  // namespace

void RegistrarAlimentadorDemonstracao(std::chrono::milliseconds intervalo) {
    for (const QChar modo : QStringLiteral("PTACM")) {
        const AbrirVisao* registrada = visaoRegistrada(modo);
        // A letter with no view is left unregistered rather than getting a view that only feeds
        // orders.
        if (!registrada) continue;
        // The previous opener is captured by copy, so the new registration under the same letter
        // calls the old view instead of itself.
        registrarVisao(modo, [abrir = *registrada, intervalo](TMD& md) {
            iniciarAlimentador(md, intervalo);
            return abrir(md);
        });
    }
}

}  // namespace trp::demo
