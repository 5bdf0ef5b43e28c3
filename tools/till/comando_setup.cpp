// trp-till setup: what the back office sets up for a store.

#include "linha_comando.h"

#include "db/db_error.h"
#include "scenario/loja_simulada.h"

namespace trp::till {

namespace {
// Printed as it stands for -h or --help. The command then returns kSucesso without attaching.
const char* const kAjuda = R"(Usage: trp-till setup DB [--store N] [--layout row|keyvalue] [--legend TEXT]
                      [--user NAME] [--password PASSWORD]

Writes what the back office sets up for store N (rows of the same keys are replaced):
  - stations 1 to 5 (CADTRP), one per display mode:
      1 "P" single-order view      2 "T" all-items view      3 "A" area view (tills 1-4)
      4 "C" consolidated products  5 "M" order board (8 areas)
  - tills 1 to 4 (CADPDV): Caixa 01, Caixa 02, Delivery, Salão
  - the store's own sale types (CADTIPOVENDA)
  - the store settings (CONFIGGERAL) in either layout of the table

Options:
  --store N            store number (LOJ_CODIGO, default 1)
  --layout LAYOUT      "row": one row per store with a column per setting (default);
                       "keyvalue": one row per setting (CFG_HABILITACAO, CFG_VALOR)
  --legend TEXT        the text the tills put before the customer's name in the
                       additional information of counter orders (default "Cliente:")
  --user NAME          database user (default SYSDBA)
  --password PASSWORD  password (default lanternox)
  -h, --help           this help
)";

// Case-insensitive: "S" or "s" reads as yes, and anything else, including an empty flag, reads as
// no.
QString sim(const QString& flag) { return flag.toUpper() == QLatin1String("S") ? QStringLiteral("yes") : QStringLiteral("no"); }

// Builds the second printed line of a station. Colour and auto-complete times appear only when
// their flag is set, while production times always appear as yes or no. For example, mudarCor "s"
// with mudarCorTempo 120 adds "colour after 120 s".
QString opcoes(const tools::Estacao& e) {
    QStringList o;
    if (e.mudarCor.toUpper() == QLatin1String("S")) o << QStringLiteral("colour after %1 s").arg(e.mudarCorTempo);
    if (e.ocultarPedido.toUpper() == QLatin1String("S"))
        o << QStringLiteral("auto-complete after %1 s").arg(e.ocultarPedidoTempo);
    o << QStringLiteral("production times: ") + sim(e.regTempoProducao);
    if (e.enviarPedidoPainelSenha == QLatin1String("S")) o << QStringLiteral("ticket panel %1").arg(e.pnl);
    return o.join(QStringLiteral(", "));
}
}  // namespace

int comandoSetup(const QStringList& argumentos) {
    QCommandLineParser parser;
    opcoesDeConexao(parser);
    parser.addOption({QStringLiteral("store"), QStringLiteral("Store number."), QStringLiteral("N"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("layout"), QStringLiteral("row or keyvalue."), QStringLiteral("LAYOUT"),
                      QStringLiteral("row")});
    parser.addOption({QStringLiteral("legend"), QStringLiteral("Counter legend."), QStringLiteral("TEXT"),
                      QStringLiteral("Cliente:")});
    if (!analisar(parser, argumentos, QString::fromUtf8(kAjuda))) return kSucesso;

    tools::OpcoesLoja o;
    o.loja = inteiro(parser, QStringLiteral("store"), 1, 2147483647);
    // Matched case-insensitively, so "ROW" is accepted. The usage error quotes the value as it was
    // typed, not the lower-cased copy.
    const QString layout = parser.value(QStringLiteral("layout")).toLower();
    if (layout == QLatin1String("row")) o.layout = tools::LayoutConfig::UmaLinha;
    else if (layout == QLatin1String("keyvalue")) o.layout = tools::LayoutConfig::ChaveValor;
    else erroDeUso(QStringLiteral("--layout is \"row\" or \"keyvalue\", not \"%1\"").arg(parser.value(QStringLiteral("layout"))));
    o.legenda = parser.value(QStringLiteral("legend"));
    // QString::size counts UTF-16 code units, so a legend of 55 plain letters passes and a 56th
    // ends the command with exit code 2.
    if (o.legenda.size() > 55) erroDeUso(QStringLiteral("--legend takes at most 55 characters"));

    const db::ConnectionParams p = parametros(parser);
    db::Connection c;
    abrir(c, p);
    tools::Cenario cenario(c);
    tools::LojaMontada loja;
    // A failure while writing ends the command with exit code 1, naming the database.
    try {
        loja = tools::montarLojaSimulada(cenario, o);
    } catch (const db::DbError& e) {
        falhar(QStringLiteral("cannot write the store's set-up into %1: %2").arg(p.database, e.message()));
    }
    // The report below never reads the database again. Stations come from the returned
    // LojaMontada, and tills and sale types come from the fixed lists of the scenario, so the file
    // can be released first.
    c.detach();

    out() << "Store " << o.loja << " set up in " << p.database << "\n\nStations (CADTRP):\n";
    for (const tools::Estacao& e : loja.estacoes)
        out() << "  " << e.trp << "  \"" << e.tipo.value_or(QString()) << "\"  " << e.descricao.leftJustified(22)
              << tools::descricaoModo(e) << "\n        " << opcoes(e) << "\n";
    out() << "\nTills (CADPDV):\n";
    for (const tools::PdvSimulado& t : tools::pdvsSimulados()) out() << "  " << t.codigo << "  " << t.descricao << "\n";
    out() << "\nStore sale types (CADTIPOVENDA):\n";
    for (const tools::TipoVendaLoja& t : tools::tiposVendaLojaSimulada())
        out() << "  " << t.codigo << "  " << t.nome
              << (t.descricaoProducao.isEmpty() ? QString() : QStringLiteral(" (shown as %1)").arg(t.descricaoProducao))
              << "\n";
    out() << "\nStore settings (CONFIGGERAL, "
          << (o.layout == tools::LayoutConfig::UmaLinha ? "one row per store" : "one row per setting")
          << "): legend \"" << o.legenda << "\", additional information shown for counter and delivery orders,"
          << " tables and cards reloaded per item on the board\n";
    return kSucesso;
}

}  // namespace trp::till
