// trp-till orders: the simulated tills send orders to the stations.

#include "linha_comando.h"

#include "db/client_shutdown.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/sql_text.h"
#include "db/transaction.h"
#include "scenario/alimentador_pedidos.h"
#include "scenario/gerador_pedidos.h"
#include "platform/stop_signals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <cmath>

namespace trp::till {

namespace {
// Printed as it stands for -h or --help. When --seed is absent, the clock-derived seed is printed
// at the start of the run so the same mix can be asked for again.
const char* const kAjuda = R"(Usage: trp-till orders DB --count N [options]
       trp-till orders DB --rate SECONDS [--duration SECONDS] [options]

Writes orders as the suite's tills and pre-sale stations write them: sales
(VENDA, VENDAITEM) and pre-sales (PREVENDA, PREVENDAITEM) with the production
rows (TRP) of the stations, delivery and manual-invoice numbers, pagers, tickets,
take-away, additional information, the store's sale types, combos and composite
dishes with their component rows, quantities by weight; now and then a second
order of a sale, a pre-sale paid at a till, an item or an order cancelled.
The first 12 orders show every kind once; the mix is random after them.
Prints one line per order: type, number, station, till, items and details.

Options:
  --count N            write N orders at once and stop
  --rate SECONDS       write one order every SECONDS (decimals allowed)
  --duration SECONDS   with --rate: stop after SECONDS (default: run until stopped)
  --spread MINUTES     with --count: date the orders evenly over the last MINUTES,
                       so the stations show waiting times and colours (default 0)
  --store N            store number (default 1)
  --station LIST       stations that get the orders, e.g. 1 or 1,3,5, or "all"
                       for every station of the store (default 1)
  --till LIST          tills that send them (default 1,2,3,4: two counter tills,
                       the delivery desk, the dining room)
  --seed N             seed of the mix; the same seed on the same database state
                       writes the same orders (default: from the clock, printed)
  --user NAME          database user (default SYSDBA)
  --password PASSWORD  password (default lanternox)
  -h, --help           this help
)";

// Flushes after every order, so lines appear while a --rate feed is running and not only at exit.
// In porRitmo it is also the slot for each order the feeder writes.
void imprimir(const tools::PedidoSimulado& p) {
    out() << p.linha() << "\n";
    for (const QString& e : p.eventos) out() << "    -> " << e << "\n";
    out().flush();
}

// Reads the station codes of the store in ascending order, inside a short read-committed, no-wait
// transaction that is committed before returning. An empty result ends the command with exit code
// 1, since the orders would have no station.
std::vector<int> todasAsEstacoes(db::Connection& c, int loja) {
    db::Transaction tr(c, db::TransactionKind::ReadCommittedNoWait);
    db::Dataset d(&tr, QStringLiteral("SELECT TRP_CODIGO FROM CADTRP WHERE LOJ_CODIGO = %1 ORDER BY TRP_CODIGO")
                           .arg(db::sql::integer(loja)));
    d.open();
    std::vector<int> v;
    for (int i = 0; i < d.recordCount(); ++i) v.push_back(static_cast<int>(d.value(i, 0).asInteger()));
    tr.commit();
    if (v.empty()) falhar(QStringLiteral("store %1 has no stations: run \"trp-till setup\" first").arg(loja));
    return v;
}

// With a spread, order i (counted from 0) is dated now minus janela plus janela·(i+1)/quantos. For
// 10 minutes (600 s) and 4 orders this gives 450, 300, 150 and 0 seconds ago, so the last order
// carries the server's current time. Without a spread, momento stays empty.
int porQuantidade(db::Connection& c, const tools::OpcoesGerador& opcoes, int quantos, int espalharMinutos) {
    tools::Cenario cenario(c);
    tools::GeradorPedidos gerador(cenario, opcoes);
    const QDateTime agora = gerador.agoraServidor();
    const qint64 janela = static_cast<qint64>(espalharMinutos) * 60;
    for (int i = 0; i < quantos; ++i) {
        std::optional<QDateTime> momento;
        if (janela > 0) momento = agora.addSecs(-janela + janela * (i + 1) / quantos);
        try {
            imprimir(gerador.gravarProximo(momento));
        } catch (const db::DbError& e) {
            falhar(QStringLiteral("order %1 of %2 could not be written: %3")
                       .arg(QString::number(i + 1), QString::number(quantos), e.message()));
        }
    }
    out() << quantos << " orders written.\n";
    return kSucesso;
}

// Builds its own QCoreApplication so that the feeder's timer and signals run in an event loop. The
// loop ends on Ctrl+C or SIGTERM, on the database client's shutdown request, or when --duration
// runs out, and control then reaches stop() and the final count.
int porRitmo(const db::ConnectionParams& p, const tools::OpcoesGerador& opcoes, double ritmo, double duracao) {
    // Ctrl+C and SIGTERM end the feed in order, with its count: taken by a thread of our
    // own before the database client starts any, so its handler never takes them.
    platform::StopSignals::takeOnOwnThread();
    // QCoreApplication keeps references to argc and argv, so both are locals of this scope that
    // outlive app.
    int argc = 1;
    char nome[] = "trp-till";
    char* argv[] = {nome, nullptr};
    QCoreApplication app(argc, argv);
    platform::StopSignals parada(std::chrono::milliseconds(2000), [](int) { QCoreApplication::quit(); });
    // A shutdown wanted by the database client becomes the same stop request as Ctrl+C. The feed
    // therefore ends through the event loop, with its count printed.
    db::takeOverClientShutdown([]() noexcept { platform::StopSignals::request(0); });
    tools::AlimentadorPedidos alimentador(
        p, opcoes, std::chrono::milliseconds(static_cast<long long>(std::llround(ritmo * 1000))));
    QObject::connect(&alimentador, &tools::AlimentadorPedidos::pedidoGravado, &imprimir);
    if (duracao > 0)
        QTimer::singleShot(std::chrono::milliseconds(static_cast<long long>(std::llround(duracao * 1000))), &app,
                           &QCoreApplication::quit);
    alimentador.gravarUmPedido();  // the first one at once
    alimentador.start();
    app.exec();
    alimentador.stop();
    out() << alimentador.pedidosGravados() << " orders written";
    if (alimentador.falhas() > 0) out() << ", " << alimentador.falhas() << " failed (see the messages above)";
    out() << ".\n";
    // Exit code 1 only when nothing was written and at least one order failed. A run with some
    // failures but some orders written still returns kSucesso.
    return alimentador.pedidosGravados() == 0 && alimentador.falhas() > 0 ? kFalha : kSucesso;
}
}  // namespace

// Checks the option combinations first, then reads every value, then attaches. The "all" station
// list can only be read from the database after abrir has confirmed the tables exist.
int comandoOrders(const QStringList& argumentos) {
    QCommandLineParser parser;
    opcoesDeConexao(parser);
    parser.addOption({QStringLiteral("count"), QStringLiteral("Orders to write."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("rate"), QStringLiteral("Seconds between orders."), QStringLiteral("SECONDS")});
    parser.addOption({QStringLiteral("duration"), QStringLiteral("Seconds to run."), QStringLiteral("SECONDS")});
    parser.addOption({QStringLiteral("spread"), QStringLiteral("Minutes to date orders over."), QStringLiteral("MINUTES"),
                      QStringLiteral("0")});
    parser.addOption({QStringLiteral("store"), QStringLiteral("Store number."), QStringLiteral("N"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("station"), QStringLiteral("Stations."), QStringLiteral("LIST"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("till"), QStringLiteral("Tills."), QStringLiteral("LIST"), QStringLiteral("1,2,3,4")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed."), QStringLiteral("N")});
    if (!analisar(parser, argumentos, QString::fromUtf8(kAjuda))) return kSucesso;

    const bool porContagem = parser.isSet(QStringLiteral("count"));
    // Equal isSet results mean both or neither option was given. Exactly one of --count and --rate
    // selects the mode.
    if (porContagem == parser.isSet(QStringLiteral("rate")))
        erroDeUso(QStringLiteral("give either --count N or --rate SECONDS"));
    if (porContagem && parser.isSet(QStringLiteral("duration")))
        erroDeUso(QStringLiteral("--duration goes with --rate, not with --count"));
    if (!porContagem && parser.isSet(QStringLiteral("spread")))
        erroDeUso(QStringLiteral("--spread goes with --count: with --rate every order is stamped when it is written"));

    tools::OpcoesGerador opcoes;
    opcoes.loja = inteiro(parser, QStringLiteral("store"), 1, 2147483647);
    opcoes.pdvs = lista(parser, QStringLiteral("till"));
    // Compared after trimming and lower-casing, so " ALL " also selects every station.
    // opcoes.estacoes then stays empty until todasAsEstacoes fills it after the attach.
    const bool todas = parser.value(QStringLiteral("station")).trimmed().toLower() == QLatin1String("all");
    if (!todas) opcoes.estacoes = lista(parser, QStringLiteral("station"));
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        opcoes.semente = parser.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok) erroDeUso(QStringLiteral("--seed takes a whole number from 0 to 4294967295"));
    } else {
        // The default seed is the epoch milliseconds modulo 1,000,000, so it always lies from 0 to
        // 999999. It is printed below so the run can be repeated.
        opcoes.semente = static_cast<quint32>(QDateTime::currentMSecsSinceEpoch() % 1000000);
    }
    // Values for the mode not chosen are set to 0 and never read. --spread's default "0" passes
    // the check because its minimum is 0.
    const int quantos = porContagem ? inteiro(parser, QStringLiteral("count"), 1, 100000) : 0;
    const int espalhar = porContagem ? inteiro(parser, QStringLiteral("spread"), 0, 24 * 60) : 0;
    const double ritmo = porContagem ? 0 : segundos(parser, QStringLiteral("rate"));
    // Left at 0 when absent, which porRitmo reads as "run until stopped". segundos rejects an
    // explicit 0, so only a missing option yields it.
    const double duracao = parser.isSet(QStringLiteral("duration")) ? segundos(parser, QStringLiteral("duration")) : 0;

    const db::ConnectionParams p = parametros(parser);
    db::Connection c;
    abrir(c, p);
    if (todas) opcoes.estacoes = todasAsEstacoes(c, opcoes.loja);

    QStringList estacoes;
    for (int e : opcoes.estacoes) estacoes << QString::number(e);
    out() << "Store " << opcoes.loja << ", station " << estacoes.join(QLatin1Char(',')) << ", seed " << opcoes.semente
          << " (repeat with --seed " << opcoes.semente << ")\n";
    out().flush();

    if (porContagem) return porQuantidade(c, opcoes, quantos, espalhar);
    // The feeder opens a connection of its own: an embedded file admits one process,
    // and this one holds its attachment only until here.
    c.detach();
    return porRitmo(p, opcoes, ritmo, duracao);
}

}  // namespace trp::till
