// Benchmark of the area view's refresh tick: every second each visible panel (one per
// till) is read again with one statement, and the server's clock once for them all.
// Measures the tick with 1, 2 and 4 panels against station databases with 10 000 and
// 1 000 000 produced history rows and 30 and 300 open orders (spread over tills 1 to
// 4 by the simulated tills), beside one query of the station's open rows; each panel's
// statement alone; the writing of a panel's lines from its rows (no database); and the
// window: the tick with every visible panel repainted, and one panel's grid taking new
// lines. Reports the milliseconds (wall time in this process), the part of them spent
// inside the statements, and the statements per tick and per panel. Each tick runs in
// rounds alternating with the reference query's, and is set against the reference of
// the same rounds, so that another program's burst on the machine weighs on both.
//
//   trp-bench-area [history rows ...]   (default: 10000 1000000)
//
// The window is measured on Qt's offscreen platform, which the program chooses when
// QT_QPA_PLATFORM is not set.

#include "banco_bench.h"
#include "medicao.h"

#include "area/carga_area.h"
#include "area/frm_trp_quenzo_mult.h"
#include "area/grade_area.h"
#include "area/trp_quenzo_mult.h"
#include "area/trp_quenzo_mult_sql.h"
#include "core/descricoes_tipo_venda.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

using namespace trp;
using bench::Medida;
using bench::medirEmRodadas;

namespace {

// The area view's screen: 1280 × 1024 under a title bar of 31 pixels.
const QRect kTela(0, 0, 1280, 1024);
constexpr int kAlturaTitulo = 31;
constexpr int kRodadas = 7;

// Operation | history | open orders | panels | lines in the panels | ms | ms in statements | statements |
// per panel | the reference's ms in statements in the same rounds | the ratio of the two | round trips
void linha(const QString& operacao, int historico, int abertos, int paineis, std::size_t linhas, const Medida& m,
           const std::optional<Medida>& referencia = std::nullopt) {
    std::printf("| %s | %d | %d | %d | %zu | %.2f | %.2f | %.1f | %.2f |", qPrintable(operacao), historico, abertos,
                paineis, linhas, m.ms, m.msBanco, m.instrucoes, paineis > 0 ? m.instrucoes / paineis : m.instrucoes);
    if (referencia)
        std::printf(" %.2f | %.2f |", referencia->msBanco, m.msBanco / referencia->msBanco);
    else
        std::printf(" – | – |");
    std::printf(" %s |\n", bench::textoIdasEVoltas(m).c_str());
    std::fflush(stdout);
}

void linhaSemBanco(const QString& operacao, int historico, int abertos, int paineis, std::size_t linhas,
                   const Medida& m) {
    std::printf("| %s | %d | %d | %d | %zu | %.2f | – | – | – | – | – | – |\n", qPrintable(operacao), historico, abertos,
                paineis, linhas, m.ms);
    std::fflush(stdout);
}

// The tick measured in rounds alternating with the reference's.
void linhaDoTique(const QString& operacao, int historico, int abertos, int paineis, std::size_t linhas, TMD& md,
                  const std::function<void(int)>& tique) {
    const bench::MedidaComReferencia m = bench::medirComReferencia(md, kRodadas, 20, tique);
    linha(operacao, historico, abertos, paineis, linhas, m.operacao, m.referencia);
    // What the screen's thread itself spent (the rest of the tick it waited).
    linhaSemBanco(QStringLiteral("  its screen thread's processor time"), historico, abertos, paineis, linhas,
                  Medida{m.operacao.msCpuDaThread, 0, 0});
}

std::size_t linhasNosPaineis(const TRPQuenzoMultLogica& v) {
    std::size_t n = 0;
    for (int i = 1; i <= 4; ++i)
        if (v.painel(i).visivel) n += v.painel(i).linhas.size();
    return n;
}

// The statement's filter as the view's load writes it outside assembly mode.
sql_area::Filtro filtroDoPainel(TMD& md, std::optional<int> pdv) {
    sql_area::Filtro f;
    f.loja = md.iLojaPadrao;
    f.trp = md.iTRP_CODIGO;
    f.pdv = pdv;
    f.canceladosDesde =
        sql_area::CanceladosDesde(md.DataHoraServidor().date(), md.bTRP_OCULTARPEDIDO, md.iTRP_OCULTARPEDIDOTEMPO);
    return f;
}

std::optional<int> pdvDoFiltro(const TRPQuenzoMultLogica& v, int i) {
    return v.ModoVis > 1 ? std::optional<int>(v.painel(i).pdv) : std::nullopt;
}

// Each panel's statement alone, as the panel's load runs it.
void medirInstrucoes(TMD& md, const TRPQuenzoMultLogica& v, int historico, int abertos) {
    for (int i = 1; i <= v.ModoVis; ++i) {
        const std::optional<int> pdv = pdvDoFiltro(v, i);
        const QString sql = sql_area::linhasDoPainel(filtroDoPainel(md, pdv));
        int lidas = 0;
        const Medida m = medirEmRodadas(kRodadas, 20, nullptr, [&](int) {
            Query q;
            md.Consultar(sql, q, transacao::Principal);
            lidas = q->recordCount();
        });
        const QString nome = pdv ? QStringLiteral("panel %1's statement alone (till %2, %3 rows read)").arg(i).arg(*pdv)
                                 : QStringLiteral("the panel's statement alone (every till, %1 rows read)");
        linha(nome.arg(lidas), historico, abertos, 1, v.painel(i).linhas.size(), m);
    }
}

// Panel i's lines written from its rows, as a load does after its statement: the rows
// read once, then grouped, written and sorted again and again.
void medirEscrita(TMD& md, const TRPQuenzoMultLogica& v, int i, int historico, int abertos) {
    const PainelArea& p = v.painel(i);
    const std::optional<int> pdv = pdvDoFiltro(v, i);
    Query q;
    md.Consultar(sql_area::linhasDoPainel(filtroDoPainel(md, pdv)), q,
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
    area::MontarPainel(filas, par, descricao, nenhuma);  // reads the sale type texts, kept

    std::size_t n = 0;
    const Medida m = medirEmRodadas(kRodadas, 20, nullptr, [&](int) {
        area::Carga carga = area::MontarPainel(filas, par, descricao, nenhuma);
        area::Ordenar(carga.linhas, area::OrdemLista::PorControle);
        n = carga.linhas.size();
    });
    linhaSemBanco(pdv ? QStringLiteral("panel %1's lines written from its rows (till %2, no database)").arg(i).arg(*pdv)
                      : QStringLiteral("the panel's lines written from its rows (every till, no database)"),
                  historico, abertos, v.ModoVis, n, m);

    // As a tick after the first writes them: the item lines of unchanged orders kept.
    area::MemoriaItens memoria;
    par.memoria = &memoria;
    area::MontarPainel(filas, par, descricao, nenhuma);
    const Medida comMemoria = medirEmRodadas(kRodadas, 20, nullptr, [&](int) {
        area::Carga carga = area::MontarPainel(filas, par, descricao, nenhuma);
        area::Ordenar(carga.linhas, area::OrdemLista::PorControle);
    });
    linhaSemBanco(pdv ? QStringLiteral("panel %1's lines, the unchanged orders' item lines kept (till %2)").arg(i).arg(*pdv)
                      : QStringLiteral("the panel's lines, the unchanged orders' item lines kept (every till)"),
                  historico, abertos, v.ModoVis, n, comMemoria);
}

// The window: the tick with every visible panel repainted at once, and one panel's
// grid taking the lines of a tick (the same ones; every line's text changed) and
// repainting.
void medirJanela(TMD& md, int paineis, int historico, int abertos) {
    TfrmTRPQuenzoMult frm(md, kTela);
    frm.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    TRPQuenzoMultLogica& v = frm.logica();
    v.tmHora.stop();
    for (int i = 0; i < 3; ++i) v.tmHoraTimer();
    QApplication::processEvents();

    const auto repintar = [&] {
        for (int i = 1; i <= paineis; ++i) frm.painel(i).dbgConsulta->repaint();
    };
    linhaDoTique(QStringLiteral("refresh tick with the window (`tmHoraTimer`, the panels repainted)"), historico,
                 abertos, paineis, linhasNosPaineis(v), md, [&](int) {
                     v.tmHoraTimer();
                     repintar();
                 });

    TGradeArea* grade = frm.painel(1).dbgConsulta;
    const std::vector<area::LinhaArea> antes = v.painel(1).linhas;
    std::vector<area::LinhaArea> alteradas = antes;
    for (area::LinhaArea& l : alteradas) l.LINHA += QLatin1Char('*');
    const int atual = static_cast<int>(antes.size() / 2);
    const auto naTela = [&](const std::vector<area::LinhaArea>& linhas) {
        grade->definirLinhas(linhas, atual);
        grade->repaint();
    };
    const QString qual = paineis == 1 ? QStringLiteral("the panel") : QStringLiteral("panel 1");
    linhaSemBanco(qual + QStringLiteral("'s grid: a tick's lines, nothing changed (`definirLinhas`, repaint)"),
                  historico, abertos, 1, antes.size(),
                  medirEmRodadas(kRodadas, 20, nullptr, [&](int) { naTela(antes); }));
    linhaSemBanco(qual + QStringLiteral("'s grid: a tick's lines, every line changed"), historico, abertos, 1,
                  antes.size(),
                  medirEmRodadas(kRodadas, 20, nullptr, [&](int i) { naTela(i % 2 ? antes : alteradas); }));
    frm.hide();
}

// The station's open rows: the same at the end of a configuration as at its start,
// unless another program wrote into the database meanwhile.
int linhasAbertas(TMD& md) {
    Query q;
    md.Consultar(QStringLiteral("SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = 1 AND TRP_CODIGO = 1 AND TRP_SITUACAO = 'A'"),
                 q, transacao::Principal);
    return static_cast<int>(q->value(0, 0).asInteger());
}

void medirConfiguracao(const db::ConnectionParams& params, int historico, int abertos) {
    bench::prepararPedidosAbertos(params, abertos);
    TMD md;
    bench::conectarEstacao(md, params, bench::ModoEstacao::Areas);
    md.aPDV_CODIGOAREA = {0, 1, 2, 3, 4};
    md.iFontTRP = 12;
    const int abertasNoInicio = linhasAbertas(md);

    linha(QStringLiteral("reference: one query of the station's open rows"), historico, abertos, 0, 0,
          bench::medirReferencia(md));

    for (int paineis : {1, 2, 4}) {
        md.iTRP_QTDEAREA = static_cast<std::int16_t>(paineis);
        TRPQuenzoMultLogica v(md);
        if (!v.Exibir(kTela, kAlturaTitulo)) {
            std::fprintf(stderr, "! the area view did not open\n");
            std::exit(1);
        }
        v.tmHora.stop();  // the ticks are called here, not by the timer
        // Warm: the sale type texts are asked once and kept five minutes.
        for (int i = 0; i < 5; ++i) v.tmHoraTimer();
        if (qEnvironmentVariableIsSet("TRP_BENCH_SQL")) {
            std::fprintf(stderr, "-- one refresh tick, %d panels:\n", paineis);
            v.tmHoraTimer();
            std::fprintf(stderr, "--\n");
        }
        linhaDoTique(QStringLiteral("refresh tick (`tmHoraTimer`)"), historico, abertos, paineis, linhasNosPaineis(v),
                     md, [&](int) { v.tmHoraTimer(); });
        // With 2 panels the tills' statements are those of the first two of 4.
        if (paineis != 2) {
            medirInstrucoes(md, v, historico, abertos);
            medirEscrita(md, v, 1, historico, abertos);
        }
        medirJanela(md, paineis, historico, abertos);
    }
    if (linhasAbertas(md) != abertasNoInicio)
        std::fprintf(stderr, "! the station's open rows changed during the measurement of %d orders: another program "
                             "wrote into the database, and the figures are not of these orders\n",
                     abertos);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::DialogosMudos dialogos;
    instalarDialogs(&dialogos);

    std::vector<int> historicos;
    for (int i = 1; i < argc; ++i) historicos.push_back(std::atoi(argv[i]));
    if (historicos.empty()) historicos = {10000, 1000000};

    std::printf("| Operation | History rows | Open orders | Panels | Lines in the panels | ms per operation "
                "| ms in statements | statements per operation | statements per panel "
                "| reference in the same rounds, ms in statements | in statements ÷ reference | round trips |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    try {
        for (int historico : historicos) {
            // The history this view leaves: cancelled rows completed with their orders.
            const db::ConnectionParams params = bench::prepararBanco(historico, bench::CanceladosHistorico::Produzidos);
            for (int abertos : bench::pedidosAbertosAMedir({30, 300})) medirConfiguracao(params, historico, abertos);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Database error: %s\n", qPrintable(e.message()));
        return 1;
    }
    instalarDialogs(nullptr);
    return 0;
}
