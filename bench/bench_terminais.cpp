// Twenty terminals on one server: four of each display mode, each a process of its own
// (trp-bench-ocioso as one terminal, offscreen at 1280 × 1024) with its own folder,
// station 1 of the benchmark's database, while a till writes an order every two
// seconds (trp-till orders). First each mode alone with the till, then all twenty
// together. Reports, per mode, each terminal's tick times (p50 / p90, the worst of its
// four) against the same mode alone, its processor share and memory, the errors shown;
// and for all of them the statements, round trips and time inside statements per
// second (on loopback the last is the server's work plus the client's call), beside the
// server process's own processor time per second.
//
//   scripts/test-server.sh start
//   cmake --build build --target trp-bench-terminais trp-bench-ocioso trp-till
//   build/bench/trp-bench-terminais            # or: ... trp-bench-terminais 150000
// TRP_BENCH_SEGUNDOS (default 60) the seconds measured; TRP_BENCH_DIA=movimentado the
// busy day; TRP_BENCH_IDA_E_VOLTA_MS each terminal's network (default 0: counted, no
// delay); TRP_BENCH_POR_MODO (default 4) the terminals of each mode.

#include "banco_bench.h"
#include "medicao.h"
#include "processador_servidor.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace trp;

namespace {

constexpr const char* kModos = "PTACM";
constexpr const char* kTela = R"({"screens":[{"name":"tela","x":0,"y":0,"width":1280,"height":1024}]})";

// One terminal's line of trp-bench-ocioso's table, in its columns.
struct Terminal {
    QChar modo;
    double cpu = 0;          // % of a core
    double instrucoes = 0;   // per second
    double idas = 0;         // per second
    double msInstrucoes = 0; // per second
    double p50 = 0, p90 = 0; // tick ms
    int erros = 0;
    double rssMb = 0;
    bool lido = false;
};

Terminal lerLinha(QChar modo, const QByteArray& saida) {
    Terminal t;
    t.modo = modo;
    for (const QByteArray& linha : saida.split('\n')) {
        if (!linha.startsWith("| ") || !linha.mid(2).startsWith(QString(modo).toLatin1())) continue;
        const QList<QByteArray> c = linha.split('|');
        if (c.size() < 17) continue;
        const auto num = [&](int i) { return c[i].trimmed().toDouble(); };
        t.cpu = num(6);
        t.instrucoes = num(7);
        t.idas = num(9);
        t.msInstrucoes = num(10);
        t.p50 = num(12);
        t.p90 = num(13);
        t.erros = static_cast<int>(num(14));
        t.rssMb = num(15);
        t.lido = true;
    }
    return t;
}

class Rodada {
public:
    Rodada(const QString& pasta, const db::ConnectionParams& params, int historico, int segundos)
        : pasta_(pasta), params_(params), historico_(historico), segundos_(segundos) {}

    // Runs the till and one terminal per letter of modos for the measured seconds.
    std::vector<Terminal> rodar(const QString& modos) {
        const QString bin = QCoreApplication::applicationDirPath();
        QProcess caixa;
        caixa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        caixa.setStandardOutputFile(QProcess::nullDevice());
        caixa.start(bin + QStringLiteral("/../tools/trp-till"),
                    {QStringLiteral("orders"), params_.database, QStringLiteral("--rate"), QStringLiteral("2"),
                     QStringLiteral("--duration"), QString::number(segundos_ + 20), QStringLiteral("--station"),
                     QStringLiteral("1"), QStringLiteral("--user"), params_.user, QStringLiteral("--password"),
                     params_.password});
        std::vector<std::unique_ptr<QProcess>> terminais;
        for (int i = 0; i < modos.size(); ++i) {
            const QString dir = pasta_ + QStringLiteral("/terminal-%1").arg(++numero_);
            QDir().mkpath(dir);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + pasta_ +
                                                              QStringLiteral("/tela.json"));
            env.insert(QStringLiteral("TRP_BENCH_TERMINAL"), QStringLiteral("1"));
            env.insert(QStringLiteral("TRP_BENCH_MODOS"), modos.mid(i, 1));
            env.insert(QStringLiteral("TRP_BENCH_SEGUNDOS"), QString::number(segundos_));
            if (!env.contains(QStringLiteral("TRP_BENCH_IDA_E_VOLTA_MS")))
                env.insert(QStringLiteral("TRP_BENCH_IDA_E_VOLTA_MS"), QStringLiteral("0"));
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->setWorkingDirectory(dir);
            p->setStandardErrorFile(dir + QStringLiteral("/stderr.txt"));
            p->start(bin + QStringLiteral("/trp-bench-ocioso"), {QString::number(historico_)});
            terminais.push_back(std::move(p));
        }
        // The server's processor time over the terminals' measured seconds, which
        // begin five seconds after their start.
        QThread::sleep(5);
        const std::optional<double> antes = bench::segundosDeProcessadorDoServidor();
        QThread::sleep(static_cast<unsigned long>(segundos_));
        const std::optional<double> depois = bench::segundosDeProcessadorDoServidor();
        servidorPorSegundo_ = antes && depois ? std::optional<double>((*depois - *antes) / segundos_) : std::nullopt;
        std::vector<Terminal> r;
        for (int i = 0; i < modos.size(); ++i) {
            terminais[static_cast<std::size_t>(i)]->waitForFinished((segundos_ + 120) * 1000);
            r.push_back(lerLinha(modos[i], terminais[static_cast<std::size_t>(i)]->readAllStandardOutput()));
            if (!r.back().lido)
                std::fprintf(stderr, "! terminal %d (%c) gave no figures: see %s/terminal-*/stderr.txt\n", i + 1,
                             modos[i].toLatin1(), qPrintable(pasta_));
        }
        caixa.kill();
        caixa.waitForFinished(5000);
        return r;
    }

    // The server's processor seconds per second in the last round; empty when the
    // server's process could not be read.
    std::optional<double> servidorPorSegundo() const { return servidorPorSegundo_; }

private:
    std::optional<double> servidorPorSegundo_;
    QString pasta_;
    db::ConnectionParams params_;
    int historico_;
    int segundos_;
    int numero_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::DialogosMudos dialogos;
    instalarDialogs(&dialogos);
    const int historico = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 150000;
    const int segundos = qEnvironmentVariableIsSet("TRP_BENCH_SEGUNDOS") ? qEnvironmentVariableIntValue("TRP_BENCH_SEGUNDOS")
                                                                         : 60;
    const int porModo = qEnvironmentVariableIsSet("TRP_BENCH_POR_MODO") ? qEnvironmentVariableIntValue("TRP_BENCH_POR_MODO")
                                                                         : 4;
    const int abertos = bench::pedidosAbertosAMedir({300}).front();
    QTemporaryDir pasta;
    QFile tela(pasta.filePath(QStringLiteral("tela.json")));
    if (!tela.open(QIODevice::WriteOnly)) return 1;
    tela.write(kTela);
    tela.close();
    try {
        const db::ConnectionParams params = bench::prepararBanco(historico, bench::CanceladosHistorico::Produzidos);
        bench::prepararPedidosAbertos(params, abertos);
        if (bench::diaMovimentado()) bench::completarCanceladosAntigos(params);
        {
            // The area view's tills; the station's mode stays as the terminals find it.
            TMD md;
            bench::conectarEstacao(md, params, bench::ModoEstacao::Areas);
        }
        Rodada rodada(pasta.path(), params, historico, segundos);

        std::vector<Terminal> sos;
        std::vector<std::optional<double>> servidorSo;
        for (const char* m = kModos; *m; ++m) {
            std::fprintf(stderr, "-- %c alone\n", *m);
            sos.push_back(rodada.rodar(QString(QLatin1Char(*m))).front());
            servidorSo.push_back(rodada.servidorPorSegundo());
        }
        QString todos;
        for (int i = 0; i < porModo; ++i) todos += QLatin1String(kModos);
        std::fprintf(stderr, "-- %lld terminals together\n", static_cast<long long>(todos.size()));
        const std::vector<Terminal> juntos = rodada.rodar(todos);

        std::printf("History rows %d, open orders %d, %d s measured, a till writing an order every 2 s.\n\n", historico,
                    abertos, segundos);
        const auto servidor = [](const std::optional<double>& s) {
            return s ? QString::number(*s, 'f', 3) : QStringLiteral("?");
        };
        std::printf("| Mode | Alone: tick p50 / p90 ms | Together: tick p50 / p90 ms (worst terminal) | "
                    "Together: %% of a core (worst) | Max RSS MB (worst) | Errors shown | Alone with the till: "
                    "server's processor, s per second |\n"
                    "|---|---:|---:|---:|---:|---:|---:|\n");
        double instrucoes = 0, idas = 0, msInstrucoes = 0;
        int erros = 0;
        for (const Terminal& t : juntos) {
            instrucoes += t.instrucoes;
            idas += t.idas;
            msInstrucoes += t.msInstrucoes;
            erros += t.erros;
        }
        for (std::size_t i = 0; i < sos.size(); ++i) {
            const Terminal& so = sos[i];
            double p50 = 0, p90 = 0, cpu = 0, rss = 0;
            int errosModo = 0;
            for (const Terminal& t : juntos) {
                if (t.modo != so.modo) continue;
                p50 = std::max(p50, t.p50);
                p90 = std::max(p90, t.p90);
                cpu = std::max(cpu, t.cpu);
                rss = std::max(rss, t.rssMb);
                errosModo += t.erros;
            }
            std::printf("| %c | %.1f / %.1f | %.1f / %.1f | %.2f | %.0f | %d | %s |\n", so.modo.toLatin1(), so.p50,
                        so.p90, p50, p90, cpu, rss, errosModo + so.erros, qPrintable(servidor(servidorSo[i])));
        }
        std::printf("\n| Terminals | Statements per second | Round trips per second | Time inside statements, "
                    "s per second | Server's processor, s per second | Errors shown |\n|---:|---:|---:|---:|---:|---:|\n");
        std::printf("| %zu | %.1f | %.1f | %.3f | %s | %d |\n", juntos.size(), instrucoes, idas, msInstrucoes / 1000.0,
                    qPrintable(servidor(rodada.servidorPorSegundo())), erros);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Database error: %s\n", qPrintable(e.message()));
        return 1;
    }
    instalarDialogs(nullptr);
    return 0;
}
