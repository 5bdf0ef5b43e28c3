/*
 * Times benchmark operations. medir brackets each run with readings of the statement counters, the
 * tool's round trips and the thread's processor time, then averages them per run into a Medida.
 * The round functions repeat medir and keep the median round; medirComReferencia alternates the
 * operation with the reference query. linha prints a Medida as a table row.
 */
#include "medicao.h"

#include "contador_sql.h"
#include "rede_bench.h"

#include <QElapsedTimer>
#include <ctime>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace trp::bench {

namespace {
// Processor time this thread has used, in nanoseconds: 2 s and 500 ns give 2000000500.
std::int64_t nsCpuDaThread() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}
}  // namespace

void DialogosMudos::caixaMensagem(const QString& texto, TipoCaixa) {
    std::fprintf(stderr, "! %s\n", qPrintable(texto));
}

// The preparation runs outside every reading, so only operacao(i) is counted. Each figure is
// summed over the runs and divided by n at the end, e.g. runs of 2, 3 and 4 ms give ms 3.
Medida medir(int n, const std::function<void(int)>& preparar, const std::function<void(int)>& operacao) {
    double total = 0;
    std::int64_t nsBanco = 0;
    std::int64_t instrucoes = 0;
    std::uint64_t idas = 0;
    std::int64_t nsCpu = 0;
    for (int i = 0; i < n; ++i) {
        if (preparar) preparar(i);
        const std::int64_t cpuAntes = nsCpuDaThread();
        const std::int64_t antes = instrucoesExecutadas();
        const std::int64_t nsAntes = nsEmInstrucoes();
        const std::optional<std::uint64_t> idasAntes = idasEVoltas();
        QElapsedTimer relogio;
        relogio.start();
        operacao(i);
        total += static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        nsBanco += nsEmInstrucoes() - nsAntes;
        instrucoes += instrucoesExecutadas() - antes;
        if (idasAntes) idas += *idasEVoltas() - *idasAntes;
        nsCpu += nsCpuDaThread() - cpuAntes;
    }
    Medida m{total / n, static_cast<double>(nsBanco) / 1e6 / n, static_cast<double>(instrucoes) / n};
    m.msCpuDaThread = static_cast<double>(nsCpu) / 1e6 / n;
    // When the terminal attaches directly, idasEVoltas keeps its -1, which textoIdasEVoltas prints
    // as a dash.
    if (idasEVoltas()) m.idasEVoltas = static_cast<double>(idas) / n;
    return m;
}

namespace {
// Reads every column of the station's open rows for the default store: the query that both
// reference measurements time.
void consultarReferencia(TMD& md) {
    Query q;
    md.Consultar(QStringLiteral("SELECT * FROM TRP WHERE LOJ_CODIGO = ") + QString::number(md.iLojaPadrao) +
                     QStringLiteral(" AND TRP_CODIGO = ") + QString::number(md.iTRP_CODIGO) +
                     QStringLiteral(" AND TRP_SITUACAO = 'A'"),
                 q, transacao::Principal);
}

// Rounds are ordered by wall time alone, and the whole Medida of the middle round is returned, so
// its statements and database time belong to that same round. With an even count the upper middle
// is taken, e.g. the third fastest of four.
Medida mediana(std::vector<Medida> medidas) {
    std::sort(medidas.begin(), medidas.end(), [](const Medida& a, const Medida& b) { return a.ms < b.ms; });
    return medidas[medidas.size() / 2];
}
}  // namespace

Medida medirEmRodadas(int rodadas, int n, const std::function<void(int)>& preparar,
                      const std::function<void(int)>& operacao) {
    std::vector<Medida> medidas;
    for (int r = 0; r < rodadas; ++r) medidas.push_back(medir(n, preparar, operacao));
    return mediana(std::move(medidas));
}

Medida medirReferencia(TMD& md) {
    return medirEmRodadas(5, 40, nullptr, [&](int) { consultarReferencia(md); });
}

MedidaComReferencia medirComReferencia(TMD& md, int rodadas, int n, const std::function<void(int)>& operacao) {
    std::vector<Medida> daOperacao;
    std::vector<Medida> daReferencia;
    for (int r = 0; r < rodadas; ++r) {
        // Each round measures the reference first and the operation right after it, so the two
        // rounds of a pair run close together in time.
        daReferencia.push_back(medir(n, nullptr, [&](int) { consultarReferencia(md); }));
        daOperacao.push_back(medir(n, nullptr, operacao));
    }
    return {mediana(std::move(daOperacao)), mediana(std::move(daReferencia))};
}

std::string textoIdasEVoltas(const Medida& m) {
    if (m.idasEVoltas < 0) return "–";
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f", m.idasEVoltas);
    return texto;
}

void linha(const char* operacao, int historico, int abertos, const Medida& m) {
    std::printf("| %s | %d | %d | %.2f | %.1f | %s |\n", operacao, historico, abertos, m.ms, m.instrucoes,
                textoIdasEVoltas(m).c_str());
    std::fflush(stdout);
}

}  // namespace trp::bench
