/*
 * Wraps the opener of each registered view letter among P, T, A, C and M so that a simulated till
 * may start just before the view opens. iniciarAlimentador reads the feed interval from the
 * environment and builds generator options for the station's store and code. It then starts a
 * feeder parented to the application, which prints each written order to stderr.
 */
#include "app/startup/demo_alimentador.h"

#include "app/startup/visoes.h"
#include "app/tmd.h"
#include "scenario/alimentador_pedidos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <chrono>
#include <cstdio>

namespace trp {

namespace {

void iniciarAlimentador(TMD& md) {
    bool numero = false;
    const double segundos = qEnvironmentVariable(kVariavelAlimentadorDemo).toDouble(&numero);
    // An unset, non-numeric, zero or negative value starts no feeder; for example "0.5" gives one
    // order every 500 ms.
    if (!numero || segundos <= 0) return;
    tools::OpcoesGerador opcoes;
    opcoes.loja = md.iLojaPadrao;
    opcoes.estacoes = {md.iTRP_CODIGO};
    // The seed comes from the current second, so each run generates a different sequence of
    // orders.
    opcoes.semente = static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
    auto* alimentador = new tools::AlimentadorPedidos(
        md.ibdConexao.params(), opcoes, std::chrono::milliseconds(static_cast<long long>(segundos * 1000)),
        QCoreApplication::instance());
    QObject::connect(alimentador, &tools::AlimentadorPedidos::pedidoGravado, alimentador,
                     [](const tools::PedidoSimulado& pedido) {
                         std::fprintf(stderr, "%s\n", qUtf8Printable(pedido.linha()));
                         std::fflush(stderr);
                     });
    std::fprintf(stderr, "Simulated till: one order for station %d every %g s\n", md.iTRP_CODIGO, segundos);
    alimentador->start();
}

}  // namespace

void RegistrarAlimentadorDemonstracao() {
    for (const QChar modo : QStringLiteral("PTACM")) {
        const AbrirVisao* registrada = visaoRegistrada(modo);
        if (!registrada) continue;
        // The copy of the earlier opener is captured by value, so replacing the registry entry
        // under the same letter does not make the wrapper call itself.
        registrarVisao(modo, [abrir = *registrada](TMD& md) {
            iniciarAlimentador(md);
            abrir(md);
        });
    }
}

}  // namespace trp
