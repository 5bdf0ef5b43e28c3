// Benchmark of the order board: the one-second tick (clock, page count and footer counts,
// elapsed times, header pictures with the sale states of per-entry orders, the
// per-entry reload) in the open, hold and completed views, the five-second tick (the
// page read again), a page change, a view switch, a hold and an order completion, with
// 8 and 12 areas,
// against station databases with 10 000 and 1 000 000 produced history rows and 30
// and 300 open orders. Reports the milliseconds (wall time in this process), the part
// of them spent inside the statements, and the statements per operation, beside one
// query of the station's open rows (the 1-second ticks also beside the reference measured
// in the same rounds). Every sale type is set to reload per entry, so every tick reads
// the per-entry areas' rows with its counts.
//
//   trp-bench-board [history rows ...]   (default: 10000 1000000)
//
// For a store's network, run it through build/tools/falha_rede/trp-falha-rede (3051, --atraso-ms 0.5) with
// TRP_TEST_HOST=127.0.0.1/3051.

#include "banco_bench.h"
#include "medicao.h"

#include "board/trp_multiplos_pedidos.h"
#include "db/transaction.h"
#include "scenario/dia_movimentado.h"

#include <QApplication>
#include <cstdio>
#include <functional>
#include <vector>

using namespace trp;
using bench::Medida;
using bench::medir;
using bench::medirEmRodadas;

namespace {

// Operation | history | open orders | areas | ms | ms in statements | statements | round trips
void linha(const char* operacao, int historico, int abertos, int areas, const Medida& m) {
    std::printf("| %s | %d | %d | %d | %.2f | %.2f | %.1f | %s |\n", operacao, historico, abertos, areas, m.ms,
                m.msBanco, m.instrucoes, bench::textoIdasEVoltas(m).c_str());
    std::fflush(stdout);
}

// A 1-second tick measured in rounds alternating with the reference query: the tick's
// line, then the reference of those same rounds with the ratio of their times in
// statements.
void linhaComReferencia(const char* operacao, TMD& md, int historico, int abertos, int areas,
                        const std::function<void(int)>& tique) {
    const bench::MedidaComReferencia m = bench::medirComReferencia(md, 7, 20, tique);
    linha(operacao, historico, abertos, areas, m.operacao);
    std::printf("| reference in the same rounds (tick / reference: %.2f) | %d | %d | %d | %.2f | %.2f | %.1f | %s |\n",
                m.operacao.msBanco / m.referencia.msBanco, historico, abertos, areas, m.referencia.ms,
                m.referencia.msBanco, m.referencia.instrucoes, bench::textoIdasEVoltas(m.referencia).c_str());
    std::fflush(stdout);
}

void medirQuadro(const db::ConnectionParams& params, int historico, int abertos) {
    bench::prepararPedidosAbertos(params, abertos);
    if (bench::diaMovimentado()) bench::completarCanceladosAntigos(params);
    TMD md;
    bench::conectarEstacao(md, params);
    md.bTRP_MUDARCOR = true;
    md.bTRP_REGTEMPOPRODUCAO = true;
    md.bCFG_BALTRPPORLANCTO = md.bCFG_DELTRPPORLANCTO = md.bCFG_MESTRPPORLANCTO = md.bCFG_CARTRPPORLANCTO = true;
    linha("reference: one query of the station's open rows", historico, abertos, 0, bench::medirReferencia(md));
    for (const int areas : {8, 12}) {
        TRPMultiplosPedidosLogica quadro(md);
        quadro.DefinirAreas(areas);
        quadro.Exibir();
        quadro.tmrHora.stop();
        quadro.tmrUpdateAll.stop();
        linhaComReferencia("1-second tick", md, historico, abertos, areas, [&](int) { quadro.tmrHoraTimer(); });
        linha("5-second tick", historico, abertos, areas,
              medirEmRodadas(5, 10, nullptr, [&](int) { quadro.tmrUpdateAllTimer(); }));
        // From page 1 to page 2 (the page is loaded and the tick runs once).
        linha("page change", historico, abertos, areas,
              medir(10, [&](int) {
                  if (quadro.nPaginaAtual > 1) quadro.PaginaAnterior();
              }, [&](int) { quadro.ProximaPagina(); }));
        if (quadro.nPaginaAtual > 1) quadro.PaginaAnterior();
        // Area 1's order put on hold (4 orders move to the hold view).
        linha("hold (pad 5)", historico, abertos, areas, medir(4, nullptr, [&](int) { quadro.AlternarEspera(0); }));
        // Open to hold view and back, one switch per run.
        linha("view switch (open / hold)", historico, abertos, areas,
              medir(10, nullptr, [&](int) { quadro.AlternarTelaEspera(); }));
        quadro.AlternarTelaEspera();
        linhaComReferencia("1-second tick, hold view", md, historico, abertos, areas, [&](int) { quadro.tmrHoraTimer(); });
        quadro.AlternarTelaEspera();
        // Area 1's order completed (sale items, averages, ticket panel when set).
        linha("order completion", historico, abertos, areas, medir(4, nullptr, [&](int) { quadro.BaixarPedido(0); }));
        quadro.AlternarTelaBaixados();
        linhaComReferencia("1-second tick, completed view", md, historico, abertos, areas, [&](int) { quadro.tmrHoraTimer(); });
        linha("view switch (completed / open)", historico, abertos, areas,
              medir(10, nullptr, [&](int) { quadro.AlternarTelaBaixados(); }));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::DialogosMudos dialogos;
    std::vector<int> historicos;
    for (int i = 1; i < argc; ++i) historicos.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (historicos.empty()) historicos = {10000, 1000000};
    std::printf("| Operation | History rows | Open orders | Areas | ms | ms in statements | Statements | Round trips |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    try {
        for (const int historico : historicos) {
            const db::ConnectionParams params =
                bench::prepararBanco(historico, bench::CanceladosHistorico::Produzidos);
            for (const int abertos : bench::pedidosAbertosAMedir({30, 300})) medirQuadro(params, historico, abertos);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Database error: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
