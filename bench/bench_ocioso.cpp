// What a terminal costs the computer while nobody touches it: each display mode's real
// screen, its timers running, over the station's open orders, for a while (one minute;
// TRP_BENCH_SEGUNDOS); the process's processor time (the screen and the session thread
// with the database client) over the wall time, and the statements it sent. The first
// seconds, the screen's start, are not counted.
//
//   scripts/test-server.sh start
//   cmake --build build --target trp-bench-ocioso
//   Xvfb :77 -screen 0 1280x1024x24 &
//   DISPLAY=:77 QT_QPA_PLATFORM=xcb build/bench/trp-bench-ocioso   # or: ... trp-bench-ocioso 10000
// TRP_BENCH_ABERTOS (default 300) and TRP_BENCH_DIA=movimentado as the other benchmarks
// (on a busy day the board's station has completed the old cancelled rows it showed, as
// in trp-bench-board); TRP_BENCH_MODOS ("PTACM") the modes to measure.
// TRP_BENCH_TERMINAL=1 makes it one terminal among others (trp-bench-terminais): the
// database, its orders and the station are taken as they are, nothing is written first.

#include "area/frm_trp_quenzo_mult.h"
#include "banco_bench.h"
#include "board/frm_trp_multiplos_pedidos.h"
#include "contador_sql.h"
#include "medicao.h"
#include "rede_bench.h"
#include "db/dataset.h"
#include "db/transaction.h"
#include "core/logica_tela.h"
#include "services/dialogs_service.h"
#include "single_order/frm_trp_quenzo.h"
#include "consolidated/frm_trp_quenzo_consolidado.h"
#include "all_items/frm_trp_quenzo_todos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace trp;

namespace {

constexpr int kAquecimentoMs = 5000;

double segundosDeProcessador() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return s(r.ru_utime) + s(r.ru_stime);
}

// The server's next transaction number, read on an attachment of its own (which starts
// one transaction for it); nothing else writes to the benchmark's database meanwhile.
std::int64_t proximaTransacao(const db::ConnectionParams& params) {
    db::Connection c;
    c.attach(params);
    db::Transaction tr(c, db::TransactionKind::ReadCommittedNoWait);
    db::Dataset d(&tr, QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE"));
    d.open();
    const std::int64_t n = d.value(0, 0).asInteger();
    tr.commit();
    return n;
}

struct Modo {
    const char* nome;
    bench::ModoEstacao estacao;
    std::function<void(TMD&)> abrir;
};

// Opens the mode's screen modally, measures it after the warm-up and closes it.
// The ticks of the measured seconds.
std::vector<std::int64_t> tiques;
bool medindoTiques = false;
void medirTique(std::int64_t ns) {
    if (medindoTiques) tiques.push_back(ns);
}

double percentil(std::vector<std::int64_t> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return static_cast<double>(v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))]) / 1e6;
}

// Counts the database errors the terminal showed.
class DialogosContados : public bench::DialogosMudos {
public:
    void caixaMensagem(const QString& texto, TipoCaixa tipo) override {
        ++erros;
        bench::DialogosMudos::caixaMensagem(texto, tipo);
    }
    int erros = 0;
};
DialogosContados* dialogos = nullptr;

void medir(const db::ConnectionParams& params, const Modo& modo, int historico, int abertos, int segundos,
           bool terminal) {
    TMD md;
    bench::conectarEstacao(md, params, modo.estacao, !terminal);
    md.aPDV_CODIGOAREA = {0, 1, 2, 3, 4};
    md.iTRP_QTDEAREA = static_cast<std::int16_t>(modo.estacao == bench::ModoEstacao::Quadro ? 12 : 4);
    double cpu0 = 0;
    std::int64_t instrucoes0 = 0, transacoes0 = 0, ns0 = 0;
    std::uint64_t idas0 = 0;
    int erros0 = 0;
    QElapsedTimer relogio;
    QTimer::singleShot(kAquecimentoMs, [&] {
        cpu0 = segundosDeProcessador();
        instrucoes0 = bench::instrucoesExecutadas();
        ns0 = bench::nsEmInstrucoes();
        // Among other terminals the server's count is theirs too.
        if (!terminal) transacoes0 = proximaTransacao(params);
        idas0 = bench::idasEVoltas().value_or(0);
        erros0 = dialogos->erros;
        tiques.clear();
        medindoTiques = true;
        relogio.start();
    });
    double cpu = 0, parede = 0;
    std::int64_t instrucoes = 0, transacoes = -1, ns = 0;
    std::uint64_t idas = 0;
    int erros = 0;
    QTimer::singleShot(kAquecimentoMs + segundos * 1000, [&] {
        medindoTiques = false;
        cpu = segundosDeProcessador() - cpu0;
        parede = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
        instrucoes = bench::instrucoesExecutadas() - instrucoes0;
        ns = bench::nsEmInstrucoes() - ns0;
        // Less the one this count itself started before.
        if (!terminal) transacoes = proximaTransacao(params) - transacoes0 - 1;
        idas = bench::idasEVoltas().value_or(0) - idas0;
        erros = dialogos->erros - erros0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
    });
    modo.abrir(md);
    if (parede <= 0) {
        std::fprintf(stderr, "! %s closed before it was measured: a screen too narrow for it? Run it on a display of "
                             "1280 x 1024 (Xvfb).\n", modo.nome);
        return;
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("| %s | %d | %d | %.0f | %.0f | %.2f | %.1f | %s | %s | %.1f | %zu | %.2f | %.2f | %d | %.0f |\n",
                modo.nome, historico, abertos, parede, cpu * 1000.0, 100.0 * cpu / parede,
                static_cast<double>(instrucoes) / parede,
                transacoes >= 0 ? QByteArray::number(static_cast<double>(transacoes) / parede, 'f', 2).constData() : "–",
                bench::idasEVoltas() ? QByteArray::number(static_cast<double>(idas) / parede, 'f', 1).constData() : "–",
                static_cast<double>(ns) / 1e6 / parede, tiques.size(), percentil(tiques, 0.5), percentil(tiques, 0.9),
                erros, static_cast<double>(uso.ru_maxrss) / 1024.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogosContados contados;
    dialogos = &contados;
    instalarDialogs(&contados);
    LogicaTela::medidorDeTiques = medirTique;
    const bool terminal = qEnvironmentVariableIsSet("TRP_BENCH_TERMINAL");
    const int historico = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int segundos = qEnvironmentVariableIsSet("TRP_BENCH_SEGUNDOS")
                             ? qEnvironmentVariableIntValue("TRP_BENCH_SEGUNDOS")
                             : 60;
    // TRP_BENCH_MODOS ("AM"): only those modes.
    const QString modosPedidos = qEnvironmentVariable("TRP_BENCH_MODOS");
    const Modo modos[] = {
        {"P single order", bench::ModoEstacao::PedidoIndividual, [](TMD& md) { TfrmTRPQuenzo::ExibirForm(md); }},
        {"T all items", bench::ModoEstacao::Todos, [](TMD& md) { TfrmTRPQuenzoTodos::ExibirForm(md); }},
        {"A areas, 4 panels", bench::ModoEstacao::Areas, [](TMD& md) { TfrmTRPQuenzoMult::ExibirForm(md); }},
        {"C consolidated", bench::ModoEstacao::Consolidado, [](TMD& md) { TfrmTRPQuenzoConsolidado::ExibirForm(md); }},
        {"M order board, 12 areas", bench::ModoEstacao::Quadro,
         [](TMD& md) { TfrmTRPMultiplosPedidos::ExibirForm(md, md.iTRP_QTDEAREA); }},
    };
    std::printf("| Mode | History rows | Open orders | Seconds measured | Processor ms | %% of a core | "
                "Statements per second | Transactions started per second | Round trips per second | "
                "ms in statements per second | Ticks | Tick p50 ms | Tick p90 ms | Errors shown | Max RSS MB |\n"
                "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    try {
        const db::ConnectionParams params = bench::prepararBanco(historico, bench::CanceladosHistorico::Produzidos);
        for (const int abertos : bench::pedidosAbertosAMedir({300})) {
            if (!terminal) bench::prepararPedidosAbertos(params, abertos);
            for (const Modo& m : modos) {
                if (!modosPedidos.isEmpty() && !modosPedidos.contains(QLatin1Char(m.nome[0]))) continue;
                if (!terminal && m.estacao == bench::ModoEstacao::Quadro && bench::diaMovimentado())
                    bench::completarCanceladosAntigos(params);
                medir(params, m, historico, abertos, segundos, terminal);
            }
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Database error: %s\n", qPrintable(e.message()));
        return 1;
    }
    instalarDialogs(nullptr);
    return 0;
}
