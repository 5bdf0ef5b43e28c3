/*
 * Puts the network tool between the measured terminal and the server when TRP_BENCH_IDA_E_VOLTA_MS
 * is set. pelaRede starts one tool per process and rewrites each connection's database string to
 * reach the server through it, and idasEVoltas reads the tool's round-trip count.
 */
#include "rede_bench.h"

#include "falha_rede/proxy_falhas.h"

#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace trp::bench {

namespace {

std::unique_ptr<tools::ProxyFalhas>& proxy() {
    static std::unique_ptr<tools::ProxyFalhas> p;
    return p;
}

}  // namespace

db::ConnectionParams pelaRede(const db::ConnectionParams& params) {
    const char* pedido = std::getenv("TRP_BENCH_IDA_E_VOLTA_MS");
    if (!pedido || !*pedido) return params;
    // "host:path" or "host/port:path"
    const int doisPontos = params.database.indexOf(QLatin1Char(':'));
    if (doisPontos <= 0) return params;  // the embedded engine: no network to play
    const QString servidor = params.database.left(doisPontos);
    const QString host = servidor.section(QLatin1Char('/'), 0, 0);
    const QString porta = servidor.section(QLatin1Char('/'), 1, 1);
    // Only the first call creates the tool. Later calls, even for another host, reuse its first
    // target and delay.
    if (!proxy()) {
        proxy() = std::make_unique<tools::ProxyFalhas>(host.toStdString(),
                                                       static_cast<uint16_t>(porta.isEmpty() ? 3050 : porta.toUInt()));
        proxy()->iniciar();
        // The delay is added to each chunk in each direction: half a round trip.
        const double ms = std::atof(pedido);
        // The delay per direction is ms × 1000 / 2 microseconds, so 1 ms a round trip is 500 µs
        // each way.
        proxy()->definirAtraso(std::chrono::microseconds(static_cast<long long>(ms * 500.0)));
        std::fprintf(stderr, "Terminal through the network tool on port %u, %.2f ms a round trip\n",
                     static_cast<unsigned>(proxy()->porta()), ms);
    }
    db::ConnectionParams p = params;
    p.database = QStringLiteral("127.0.0.1/%1").arg(proxy()->porta()) + params.database.mid(doisPontos);
    return p;
}

std::optional<std::uint64_t> idasEVoltas() {
    if (!proxy()) return std::nullopt;
    return proxy()->contagem().idasEVoltas;
}

}  // namespace trp::bench
