#include "medicao.h"

#include "contador_sql.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace trp::bench {

void DialogosMudos::caixaMensagem(const QString& texto, TipoCaixa) {
    std::fprintf(stderr, "! %s\n", qPrintable(texto));
}

Medida medir(int n, const std::function<void(int)>& preparar, const std::function<void(int)>& operacao) {
    double total = 0;
    std::int64_t nsBanco = 0;
    std::int64_t instrucoes = 0;
    for (int i = 0; i < n; ++i) {
        if (preparar) preparar(i);
        const std::int64_t antes = instrucoesExecutadas();
        const std::int64_t nsAntes = nsEmInstrucoes();
        QElapsedTimer relogio;
        relogio.start();
        operacao(i);
        total += static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        nsBanco += nsEmInstrucoes() - nsAntes;
        instrucoes += instrucoesExecutadas() - antes;
    }
    return {total / n, static_cast<double>(nsBanco) / 1e6 / n, static_cast<double>(instrucoes) / n};
}

namespace {
void consultarReferencia(TMD& md) {
    Query q;
    md.Consultar(QStringLiteral("SELECT * FROM TRP WHERE LOJ_CODIGO = ") + QString::number(md.iLojaPadrao) +
                     QStringLiteral(" AND TRP_CODIGO = ") + QString::number(md.iTRP_CODIGO) +
                     QStringLiteral(" AND TRP_SITUACAO = 'A'"),
                 q, transacao::Principal);
}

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
        daReferencia.push_back(medir(n, nullptr, [&](int) { consultarReferencia(md); }));
        daOperacao.push_back(medir(n, nullptr, operacao));
    }
    return {mediana(std::move(daOperacao)), mediana(std::move(daReferencia))};
}

void linha(const char* operacao, int historico, int abertos, const Medida& m) {
    std::printf("| %s | %d | %d | %.2f | %.1f |\n", operacao, historico, abertos, m.ms, m.instrucoes);
    std::fflush(stdout);
}

}  // namespace trp::bench
