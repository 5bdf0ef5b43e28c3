// Benchmark of the single-order view: the refresh tick, a navigation, the "Pendente"
// fetch and the completion of an item and of an order, against station databases with
// 10 000 and 1 000 000 produced history rows and 30 and 300 open orders. Reports the
// milliseconds (loopback server, wall time in this process) and the statements per
// operation.
//
//   trp-bench-pedido [history rows ...]   (default: 10000 1000000)
//
// With --indexes it measures instead the refresh tick on a store's database as the
// suite's installer leaves it (without the terminal's indexes) and after
// "--prepare-database" has added them, and the time that command takes:
//
//   trp-bench-pedido --indexes [history rows]   (default: 1000000)

#include "banco_bench.h"
#include "medicao.h"

#include "services/indices_banco.h"
#include "services/tmd.h"
#include "db/transaction.h"
#include "single_order/lista_pedidos_fontes.h"
#include "single_order/trp_quenzo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

using namespace trp;
using bench::conectarEstacao;
using bench::linha;
using bench::Medida;
using bench::medir;
using bench::medirEmRodadas;

namespace {

// The open orders of the station, in list order.
std::vector<EntradaPedido> pedidosAbertos(TMD& md) {
    ListaPedidos lista(md);
    lista.Carregar(QStringLiteral("A"));
    std::vector<EntradaPedido> r;
    if (lista.Vazia()) return r;
    for (lista.Primeiro();; lista.Proximo()) {
        if (!r.empty() && lista.Eof()) break;
        r.push_back(lista.Atual());
    }
    return r;
}

// Shows an open order as a navigation onto it leaves the view (a search keeps the
// previous order's TRP_SEQ, which the refresh would then look for first).
void exibir(TRPQuenzoLogica& v, const EntradaPedido& e) {
    v.iTRP_SEQ_SALVO = static_cast<std::int32_t>(e.MIN_SEQ);
    v.ExibirPedidoConsultado(e.CAI_DATA, e.VEN_CONTROLE, e.TRP_CTRLVENDA, e.TRP_HRPRODUCAOINI);
}

void ativarSemTimers(TRPQuenzoLogica& v) {
    v.Ativar();
    // The ticks are called here, not by the timers.
    v.tmHora.stop();
    v.tmProducao.stop();
    v.tmrBtnPendente.stop();
}

void medirConfiguracao(const db::ConnectionParams& params, int historico, int abertos) {
    bench::prepararPedidosAbertos(params, abertos);
    TMD md;
    conectarEstacao(md, params);
    TRPQuenzoLogica v(md);
    ativarSemTimers(v);

    const std::vector<EntradaPedido> abertosNaLista = pedidosAbertos(md);
    const EntradaPedido meio = abertosNaLista[abertosNaLista.size() / 2];

    linha("reference: one query of the station's open rows", historico, abertos, bench::medirReferencia(md));

    exibir(v, meio);
    for (int i = 0; i < 5; ++i) v.tmHoraTimer();
    if (qEnvironmentVariableIsSet("TRP_BENCH_SQL")) {
        std::fprintf(stderr, "-- one refresh tick:\n");
        v.tmHoraTimer();
        std::fprintf(stderr, "--\n");
    }
    linha("refresh tick (`tmHoraTimer`)", historico, abertos,
          medirEmRodadas(5, 40, nullptr, [&](int) { v.tmHoraTimer(); }));

    exibir(v, meio);
    linha("navigation (`Navegar`, next/previous)", historico, abertos,
          medirEmRodadas(5, 20, nullptr, [&](int i) { v.Navegar(QLatin1Char(i % 2 ? 'E' : 'D')); }));
    linha("navigation to first / last", historico, abertos,
          medirEmRodadas(5, 10, [&](int) { exibir(v, meio); },
                         [&](int i) { v.Navegar(QLatin1Char(i % 2 ? 'U' : 'P')); }));
    linha("\"Pendente\" fetch (`btnPendenteClick`)", historico, abertos,
          medirEmRodadas(5, 10, [&](int) { exibir(v, meio); }, [&](int) { v.btnPendenteClick(); }));

    // Completions take orders from both ends of the open list, so the ones left stay
    // spread over the day.
    const int n = std::min<int>(10, static_cast<int>(abertosNaLista.size()) / 3);
    linha("item completion (`Baixa_Trp`)", historico, abertos,
          medir(
              n,
              [&](int i) {
                  exibir(v, abertosNaLista[static_cast<std::size_t>(i)]);
                  int aberta = 0;
                  while (aberta + 1 < v.cdsTRP().recordCount() &&
                         v.cdsTRP().value(aberta, v.cdsTRP().fieldIndex(QStringLiteral("TRP_SITUACAO"))).asString() !=
                             QStringLiteral("A"))
                      ++aberta;
                  v.SelecionarLinha(aberta);
              },
              [&](int i) {
                  const bool mostrar = i == 0 && qEnvironmentVariableIsSet("TRP_BENCH_SQL");
                  if (mostrar) std::fprintf(stderr, "-- one item completion:\n");
                  v.Baixa_Trp();
                  if (mostrar) std::fprintf(stderr, "--\n");
              }));
    linha("order completion (`btnBaixarPedidoClick`)", historico, abertos,
          medir(
              n,
              [&](int i) {
                  exibir(v, abertosNaLista[abertosNaLista.size() - 1 - static_cast<std::size_t>(i)]);
                  v.SelecionarLinha(0);
              },
              [&](int i) {
                  const bool mostrar = i == 0 && qEnvironmentVariableIsSet("TRP_BENCH_SQL");
                  if (mostrar) std::fprintf(stderr, "-- one order completion:\n");
                  v.btnBaixarPedidoClick(false);
                  if (mostrar) std::fprintf(stderr, "--\n");
              }));
}

// The refresh tick on the order in the middle of the open list, on an attachment of its
// own: the indexes can only be dropped while no attachment has statements using them.
Medida medirTick(const db::ConnectionParams& params, int rodadas, int n) {
    TMD md;
    conectarEstacao(md, params);
    TRPQuenzoLogica v(md);
    ativarSemTimers(v);
    const std::vector<EntradaPedido> abertos = pedidosAbertos(md);
    exibir(v, abertos[abertos.size() / 2]);
    for (int i = 0; i < 2; ++i) v.tmHoraTimer();
    return medirEmRodadas(rodadas, n, nullptr, [&](int) { v.tmHoraTimer(); });
}

void removerIndicesDoTerminal(const db::ConnectionParams& params) {
    db::Connection c;
    c.attach(params);
    for (const IndiceTerminal& i : IndicesDoTerminal()) {
        db::Transaction tr(c, db::TransactionKind::ServerDefault);
        c.execute(tr, QStringLiteral("DROP INDEX ") + i.nome);
        tr.commit();
    }
}

void medirIndices(int historico) {
    const int abertos = 300;
    const db::ConnectionParams params = bench::prepararBanco(historico);
    bench::prepararPedidosAbertos(params, abertos);
    linha("refresh tick, with the terminal's indexes", historico, abertos, medirTick(params, 5, 40));
    removerIndicesDoTerminal(params);
    linha("refresh tick, without them (as the installer leaves a store's database)", historico, abertos,
          medirTick(params, 3, 5));
    db::Connection c;
    c.attach(params);
    QElapsedTimer relogio;
    relogio.start();
    CriarIndicesAusentes(c, [](const QString& l) { std::fprintf(stderr, "  %s\n", qPrintable(l)); });
    linha("adding them (`--prepare-database`)", historico, abertos,
          {static_cast<double>(relogio.nsecsElapsed()) / 1e6, 0});
    c.detach();
    linha("refresh tick, after adding them", historico, abertos, medirTick(params, 5, 40));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::DialogosMudos dialogos;
    instalarDialogs(&dialogos);

    std::vector<int> historicos;
    bool indices = false;
    for (int i = 1; i < argc; ++i) {
        if (QLatin1String(argv[i]) == QLatin1String("--indexes"))
            indices = true;
        else
            historicos.push_back(std::atoi(argv[i]));
    }
    if (historicos.empty()) historicos = indices ? std::vector<int>{1000000} : std::vector<int>{10000, 1000000};

    std::printf("| Operation | History rows | Open orders | ms per operation | statements per operation | round trips |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    try {
        for (int historico : historicos) {
            if (indices) {
                medirIndices(historico);
                continue;
            }
            const db::ConnectionParams params = bench::prepararBanco(historico);
            for (int abertos : bench::pedidosAbertosAMedir({30, 300})) medirConfiguracao(params, historico, abertos);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Database error: %s\n", qPrintable(e.message()));
        return 1;
    }
    instalarDialogs(nullptr);
    return 0;
}
