// Benchmark of the all-items view: the refresh tick (the station's whole list read
// again), the grid model taking a tick's list, the completion of an item and of an
// order, and the order search; and of the consolidated view's tick and sort change;
// against station databases with 10 000 and 1 000 000 produced history rows and 30 and
// 300 open orders. Reports the milliseconds (wall time in this process), the part of
// them spent inside the statements, and the statements per operation, beside one
// query of the station's open rows.
//
//   trp-bench-todos [history rows ...]   (default: 10000 1000000)
//
// Each size is measured twice: on a history whose cancelled rows were completed with
// their orders, as this view completes them, and on the single-order benchmark's
// databases, whose history keeps them cancelled, as the single-order view leaves them:
// the view lists every cancelled row of the station, whatever its date.
//
// The grid is measured on Qt's offscreen platform, which the program chooses when
// QT_QPA_PLATFORM is not set.

#include "banco_bench.h"
#include "medicao.h"

#include "db/schema_names.h"
#include "all_items/consultar_todos.h"
#include "all_items/grade_todos.h"
#include "consolidated/trp_quenzo_consolidado.h"
#include "all_items/trp_quenzo_todos.h"
#include "all_items/trp_quenzo_todos_sql.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

using namespace trp;
using bench::Medida;
using bench::medir;
using bench::medirEmRodadas;

namespace {

// The history's cancelled rows of the databases measured: "completed" or "left".
const char* canceladosHistorico = "";

// Operation | history | its cancelled rows | open orders | rows in the list | ms | ms in statements | statements
// | round trips
void linha(const char* operacao, int historico, int abertos, std::size_t linhas, const Medida& m) {
    std::printf("| %s | %d | %s | %d | %zu | %.2f | %.2f | %.1f | %s |\n", operacao, historico, canceladosHistorico,
                abertos, linhas, m.ms, m.msBanco, m.instrucoes, bench::textoIdasEVoltas(m).c_str());
    std::fflush(stdout);
}

void linhaSemBanco(const char* operacao, int historico, int abertos, std::size_t linhas, const Medida& m) {
    std::printf("| %s | %d | %s | %d | %zu | %.2f | – | – | – |\n", operacao, historico, canceladosHistorico, abertos,
                linhas, m.ms);
    std::fflush(stdout);
}

int coluna(const TRPQuenzoTodosLogica& v, const char* nome) {
    return v.cdsTRP().fieldIndex(QString::fromLatin1(nome));
}

// Open main rows (an order's first row) spread over the list, n of them.
std::vector<ChaveTodos> linhasAbertasEspalhadas(const TRPQuenzoTodosLogica& v, int n) {
    std::vector<ChaveTodos> principais;
    for (const LinhaTodos& l : v.linhas())
        if (l.TRP_SITUACAO == db::situacao::Aberto && l.chave.TRP_SEQAUX < 2) principais.push_back(l.chave);
    std::vector<ChaveTodos> r;
    for (int i = 0; i < n && !principais.empty(); ++i)
        r.push_back(principais[principais.size() * static_cast<std::size_t>(i) / static_cast<std::size_t>(n)]);
    return r;
}

void irPara(TRPQuenzoTodosLogica& v, const ChaveTodos& chave) {
    const auto& l = v.linhas();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].chave == chave) return v.SelecionarLinha(static_cast<int>(i));
    std::fprintf(stderr, "! row %lld/%lld gone\n", static_cast<long long>(chave.TRP_SEQ),
                 static_cast<long long>(chave.TRP_SEQAUX));
}

// The list with every row's shown text changed: the most a tick can ask of the grid
// without rows coming or going.
std::vector<LinhaTodos> todasAlteradas(std::vector<LinhaTodos> linhas) {
    for (LinhaTodos& l : linhas) l.TRP_SENHA += QLatin1Char('*');
    return linhas;
}

// The grid model alone, and the grid on screen (the model, the view's answer to its
// signals and a repaint), taking the lists of one tick after another.
void medirGrade(int historico, int abertos, const std::vector<LinhaTodos>& antes,
                const std::vector<LinhaTodos>& depois) {
    const std::size_t n = antes.size();
    const std::vector<LinhaTodos> alteradas = todasAlteradas(antes);

    std::unique_ptr<TModeloTodos> modelo;
    linhaSemBanco("grid model: first fill", historico, abertos, n,
                  medirEmRodadas(5, 10, [&](int) { modelo = std::make_unique<TModeloTodos>(); },
                                 [&](int) { modelo->atualizar(antes); }));
    modelo = std::make_unique<TModeloTodos>();
    modelo->atualizar(antes);
    linhaSemBanco("grid model: tick, nothing changed", historico, abertos, n,
                  medirEmRodadas(5, 40, nullptr, [&](int) { modelo->atualizar(antes); }));
    linhaSemBanco("grid model: tick, an order left or came", historico, abertos, n,
                  medirEmRodadas(5, 40, nullptr, [&](int i) { modelo->atualizar(i % 2 ? antes : depois); }));
    linhaSemBanco("grid model: tick, every row changed", historico, abertos, n,
                  medirEmRodadas(5, 40, nullptr, [&](int i) { modelo->atualizar(i % 2 ? antes : alteradas); }));

    TGradeTodos grade;
    grade.resize(823, 560);  // the grid of a 1024 × 768 screen
    grade.show();
    grade.atualizar(antes, static_cast<int>(n / 2));
    QApplication::processEvents();
    const auto naTela = [&](const std::vector<LinhaTodos>& linhas) {
        grade.atualizar(linhas, static_cast<int>(linhas.size() / 2));
        grade.viewport()->repaint();
    };
    linhaSemBanco("grid on screen: tick, nothing changed", historico, abertos, n,
                  medirEmRodadas(5, 20, nullptr, [&](int) { naTela(antes); }));
    linhaSemBanco("grid on screen: tick, an order left or came", historico, abertos, n,
                  medirEmRodadas(5, 20, nullptr, [&](int i) { naTela(i % 2 ? antes : depois); }));
    linhaSemBanco("grid on screen: tick, every row changed", historico, abertos, n,
                  medirEmRodadas(5, 20, nullptr, [&](int i) { naTela(i % 2 ? antes : alteradas); }));
}

void medirConfiguracao(const db::ConnectionParams& params, int historico, int abertos) {
    bench::prepararPedidosAbertos(params, abertos);
    TMD md;
    bench::conectarEstacao(md, params);
    TRPQuenzoTodosLogica v(md);
    v.Ativar();
    v.tmHora.stop();  // the ticks are called here, not by the timer
    const std::size_t n = v.linhas().size();

    linha("reference: one query of the station's open rows", historico, abertos, n, bench::medirReferencia(md));

    // Warm: the sale type texts are asked once and kept five minutes.
    for (int i = 0; i < 5; ++i) v.tmHoraTimer();
    if (qEnvironmentVariableIsSet("TRP_BENCH_SQL")) {
        std::fprintf(stderr, "-- one refresh tick:\n");
        v.tmHoraTimer();
        std::fprintf(stderr, "--\n");
    }
    linha("refresh tick (`tmHoraTimer`)", historico, abertos, n,
          medirEmRodadas(5, 20, nullptr, [&](int) { v.tmHoraTimer(); }));
    // The stores that hide orders past their time run the overdue completion's two
    // statements on every tick; with a limit of almost nine hours nothing here is overdue,
    // and the list stays as the other measurements expect it.
    md.bTRP_OCULTARPEDIDO = true;
    md.iTRP_OCULTARPEDIDOTEMPO = 32000;
    linha("refresh tick, automatic completion on (nothing overdue)", historico, abertos, n,
          medirEmRodadas(5, 20, nullptr, [&](int) { v.tmHoraTimer(); }));
    md.bTRP_OCULTARPEDIDO = bench::diaMovimentado();
    const QDate canceladosDesde = sql_todos::CanceladosDesde(md.DataHoraServidor().date());
    linha("the tick's list statement alone", historico, abertos, n, medirEmRodadas(5, 20, nullptr, [&](int) {
              Query q;
              md.Consultar(sql_todos::itensEstacao(md.iLojaPadrao, md.iTRP_CODIGO, canceladosDesde), q,
                            transacao::Principal);
          }));

    {
        // The consolidated view shares the station's open rows: its totals, every 2 s.
        TRPQuenzoConsolidadoLogica c(md);
        c.tmHora.stop();
        for (int i = 0; i < 3; ++i) c.tmHoraTimer();
        linha("consolidated view: refresh tick (`tmHoraTimer`)", historico, abertos, c.cdsTRP().size(),
              medirEmRodadas(5, 20, nullptr, [&](int) { c.tmHoraTimer(); }));
        linha("consolidated view: another sort order (`AplicarOrdem`, a caption's click less its save)", historico,
              abertos, c.cdsTRP().size(), medirEmRodadas(5, 20, nullptr, [&](int i) {
                  c.AplicarOrdem(i % 2 ? ordem_consolidado::Quantidade : ordem_consolidado::Descricao);
              }));
    }

    ConsultarTodosLogica consulta(md);
    const int tipo = coluna(v, "TRP_TIPOVENDA");
    int linhaDelivery = -1;
    for (int i = 0; i < static_cast<int>(n) && linhaDelivery < 0; ++i)
        if (v.cdsTRP().value(i, tipo).asInteger() == db::tipovenda::Delivery &&
            v.linhas()[static_cast<std::size_t>(i)].TRP_SITUACAO == db::situacao::Aberto)
            linhaDelivery = i;
    if (linhaDelivery >= 0) {
        const LinhaTodos procurada = v.linhas()[static_cast<std::size_t>(linhaDelivery)];
        const QString numero = QString::number(procurada.TRP_CTRLVENDA);
        linha("search, found, and the move to it (`Consultar`, `IrParaVenda`)", historico, abertos, n,
              medirEmRodadas(5, 20, [&](int) { v.SelecionarLinha(0); }, [&](int) {
                  if (const auto venda = consulta.Consultar(botao_tipo_venda::Delivery, numero))
                      v.IrParaVenda(*venda);
              }));
    }
    linha("search, not found", historico, abertos, n, medirEmRodadas(5, 20, nullptr, [&](int) {
              consulta.Consultar(botao_tipo_venda::Mesa, QStringLiteral("999999"));
          }));
    linha("\"Pendente\" (`btnPendenteClick`)", historico, abertos, n,
          medirEmRodadas(5, 40, [&](int) { v.SelecionarLinha(static_cast<int>(n) - 1); },
                         [&](int) { v.btnPendenteClick(); }));

    // Completions take orders spread over the list; each runs a tick of its own.
    const int vezes = std::min(10, abertos / 3);
    const std::vector<ChaveTodos> itens = linhasAbertasEspalhadas(v, vezes);
    linha("item completion (`Baixa_Trp`, with its tick)", historico, abertos, n,
          medir(static_cast<int>(itens.size()), [&](int i) { irPara(v, itens[static_cast<std::size_t>(i)]); },
                [&](int) { v.Baixa_Trp(); }));

    std::vector<LinhaTodos> antes;
    std::vector<LinhaTodos> depois;
    const std::vector<ChaveTodos> pedidos = linhasAbertasEspalhadas(v, vezes);
    linha("order completion (`btnBaixarPedidoClick`, with its tick)", historico, abertos, n,
          medir(
              static_cast<int>(pedidos.size()),
              [&](int i) {
                  // The lists on either side of the first completion feed the grid below.
                  if (i == 0) antes = v.linhas();
                  if (i == 1) depois = v.linhas();
                  irPara(v, pedidos[static_cast<std::size_t>(i)]);
              },
              [&](int) { v.btnBaixarPedidoClick(); }));
    if (depois.empty()) depois = v.linhas();

    medirGrade(historico, abertos, antes, depois);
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

    std::printf("| Operation | History rows | History's cancelled rows | Open orders | Rows in the list "
                "| ms per operation | ms in statements | statements per operation | round trips |\n");
    std::printf("|---|---:|---|---:|---:|---:|---:|---:|---:|\n");
    try {
        for (int historico : historicos) {
            for (const auto cancelados : {bench::CanceladosHistorico::Produzidos, bench::CanceladosHistorico::Deixados}) {
                canceladosHistorico = cancelados == bench::CanceladosHistorico::Produzidos ? "completed" : "left";
                const db::ConnectionParams params = bench::prepararBanco(historico, cancelados);
                for (int abertos : bench::pedidosAbertosAMedir({30, 300})) medirConfiguracao(params, historico, abertos);
            }
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Database error: %s\n", qPrintable(e.message()));
        return 1;
    }
    instalarDialogs(nullptr);
    return 0;
}
