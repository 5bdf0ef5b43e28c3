// Benchmark of the area view's refresh tick: every second each visible panel (one per
// till) is read again with one statement, and the server's clock once for them all.
// Measures the tick with 1, 2 and 4 panels against station databases with 10 000 and
// 1 000 000 produced history rows and 30 and 300 open orders (spread over tills 1 to
// 4 by the simulated tills), beside one query of the station's open rows, and the
// writing of one panel's lines from its rows (no database). Reports the milliseconds
// (wall time in this process), the part of them spent inside the statements, and the
// statements per tick and per panel.
//
//   trp-bench-area [history rows ...]   (default: 10000 1000000)

#include "banco_bench.h"
#include "medicao.h"

#include "area/carga_area.h"
#include "area/trp_quenzo_mult.h"
#include "area/trp_quenzo_mult_sql.h"
#include "core/descricoes_tipo_venda.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <vector>

using namespace trp;
using bench::Medida;
using bench::medirEmRodadas;

namespace {

// The area view's screen: 1280 × 1024 under a title bar of 31 pixels.
const QRect kTela(0, 0, 1280, 1024);
constexpr int kAlturaTitulo = 31;

// Operation | history | open orders | panels | lines in the panels | ms | ms in statements | statements | per panel
void linha(const char* operacao, int historico, int abertos, int paineis, std::size_t linhas, const Medida& m) {
    std::printf("| %s | %d | %d | %d | %zu | %.2f | %.2f | %.1f | %.2f |\n", operacao, historico, abertos, paineis,
                linhas, m.ms, m.msBanco, m.instrucoes, paineis > 0 ? m.instrucoes / paineis : m.instrucoes);
    std::fflush(stdout);
}

void linhaSemBanco(const char* operacao, int historico, int abertos, int paineis, std::size_t linhas,
                   const Medida& m) {
    std::printf("| %s | %d | %d | %d | %zu | %.2f | – | – | – |\n", operacao, historico, abertos, paineis, linhas,
                m.ms);
    std::fflush(stdout);
}

std::size_t linhasNosPaineis(const TRPQuenzoMultLogica& v) {
    std::size_t n = 0;
    for (int i = 1; i <= 4; ++i)
        if (v.painel(i).visivel) n += v.painel(i).linhas.size();
    return n;
}

void abrir(TMD& md, TRPQuenzoMultLogica& v, int paineis) {
    md.iTRP_QTDEAREA = static_cast<std::int16_t>(paineis);
    if (!v.Exibir(kTela, kAlturaTitulo)) {
        std::fprintf(stderr, "! the area view did not open\n");
        std::exit(1);
    }
    v.tmHora.stop();  // the ticks are called here, not by the timer
}

// Panel i's lines written from its rows, as a load does after its statement: the rows
// read once, then grouped, written and sorted again and again.
Medida medirEscrita(TMD& md, const TRPQuenzoMultLogica& v, int i, std::size_t& linhas) {
    const PainelArea& p = v.painel(i);
    const std::optional<int> pdv = v.ModoVis > 1 ? std::optional<int>(p.pdv) : std::nullopt;
    Query q;
    md.Consultar(sql_area::linhasDoPainel(sql_area::Filtro{md.iLojaPadrao, md.iTRP_CODIGO, pdv, true}), q,
                 transacao::Principal);
    const std::vector<area::FilaTRP> filas = area::LerFilas(*q);
    q.reset();

    area::ParametrosCarga par;
    par.pdv = pdv;
    par.comOrdem = i == 1;
    par.tamanhoFonte = v.TamanhoFonte();
    par.larguraGrade = p.geometria.larguraGrade;
    par.servidor = md.DataHoraServidor();
    par.separadorDecimal = QLocale().decimalPoint().at(0);
    DescricoesTipoVenda descricoes;
    const auto descricao = [&](int site, int tipo) { return descricoes(md, site, tipo); };
    const auto nenhuma = [](const area::PedidoVencido&) {};
    // The sale type texts are read on the first run and kept.
    area::MontarPainel(filas, par, descricao, nenhuma);

    Medida m = medirEmRodadas(5, 20, nullptr, [&](int) {
        area::Carga carga = area::MontarPainel(filas, par, descricao, nenhuma);
        area::Ordenar(carga.linhas, area::OrdemLista::PorControle);
        linhas = carga.linhas.size();
    });
    return m;
}

void medirConfiguracao(const db::ConnectionParams& params, int historico, int abertos) {
    bench::prepararPedidosAbertos(params, abertos);
    TMD md;
    bench::conectarEstacao(md, params, bench::ModoEstacao::Areas);
    md.aPDV_CODIGOAREA = {0, 1, 2, 3, 4};
    md.iFontTRP = 12;

    const Medida referencia = bench::medirReferencia(md);
    linha("reference: one query of the station's open rows", historico, abertos, 0, 0, referencia);

    for (int paineis : {1, 2, 4}) {
        TRPQuenzoMultLogica v(md);
        abrir(md, v, paineis);
        // Warm: the sale type texts are asked once and kept five minutes.
        for (int i = 0; i < 5; ++i) v.tmHoraTimer();
        if (qEnvironmentVariableIsSet("TRP_BENCH_SQL")) {
            std::fprintf(stderr, "-- one refresh tick, %d panels:\n", paineis);
            v.tmHoraTimer();
            std::fprintf(stderr, "--\n");
        }
        const Medida tique = medirEmRodadas(5, 20, nullptr, [&](int) { v.tmHoraTimer(); });
        linha("refresh tick (`tmHoraTimer`)", historico, abertos, paineis, linhasNosPaineis(v), tique);
        // Each panel's statement alone (the tills' filters are the same with 2 panels as with 4).
        if (paineis != 2) {
            for (int i = 1; i <= paineis; ++i) {
                const std::optional<int> pdv = paineis > 1 ? std::optional<int>(v.painel(i).pdv) : std::nullopt;
                const QString sql = sql_area::linhasDoPainel(
                    sql_area::Filtro{md.iLojaPadrao, md.iTRP_CODIGO, pdv, true});
                int linhasLidas = 0;
                const Medida m = medirEmRodadas(5, 20, nullptr, [&](int) {
                    Query q;
                    md.Consultar(sql, q, transacao::Principal);
                    linhasLidas = q->recordCount();
                });
                const QByteArray nome =
                    (pdv ? QStringLiteral("panel %1's statement alone (till %2; rows read: %3)").arg(i).arg(*pdv)
                         : QStringLiteral("the panel's statement alone (every till; rows read: %1)"))
                        .arg(linhasLidas)
                        .toUtf8();
                linha(nome.constData(), historico, abertos, 1, v.painel(i).linhas.size(), m);
            }
        }
        // The lines of the largest panel: the only one, or the first of four (the
        // counter tills' orders).
        if (paineis == 1 || paineis == 4) {
            std::size_t n = 0;
            const Medida m = medirEscrita(md, v, 1, n);
            linhaSemBanco(paineis == 1 ? "panel's lines written from its rows (every till)"
                                       : "panel 1's lines written from its rows (till 1)",
                          historico, abertos, paineis, n, m);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::DialogosMudos dialogos;
    instalarDialogs(&dialogos);

    std::vector<int> historicos;
    for (int i = 1; i < argc; ++i) historicos.push_back(std::atoi(argv[i]));
    if (historicos.empty()) historicos = {10000, 1000000};

    std::printf("| Operation | History rows | Open orders | Panels | Lines in the panels | ms per operation "
                "| ms in statements | statements per operation | statements per panel |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    try {
        for (int historico : historicos) {
            // The history the area view leaves: cancelled rows completed with their orders.
            const db::ConnectionParams params = bench::prepararBanco(historico, bench::CanceladosHistorico::Produzidos);
            for (int abertos : {30, 300}) medirConfiguracao(params, historico, abertos);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Database error: %s\n", qPrintable(e.message()));
        return 1;
    }
    instalarDialogs(nullptr);
    return 0;
}
