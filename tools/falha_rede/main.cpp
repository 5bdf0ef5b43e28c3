// trp-falha-rede: plays a store's network between a terminal and the database server,
// for benchmarks and for trying the terminal on a network that fails.

#include "falha_rede/proxy_falhas.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <pthread.h>
#include <sys/time.h>

namespace {

// Printed to stdout with exit 0 for -h or --help, and to stderr with exit 2 when the program is
// run with no arguments at all.
const char* const kAjuda = R"(Usage: trp-falha-rede PORTA_ESCUTA HOST:PORTA_DESTINO [--atraso-ms X] [--stats ARQUIVO]

A TCP proxy that plays a store's network between a terminal and the database
server: it delays every chunk, counts round trips, and fails the way a network
fails. It listens on 127.0.0.1:PORTA_ESCUTA (0: any free port, told on stderr)
and forwards to HOST:PORTA_DESTINO (PORTA_DESTINO alone: 127.0.0.1).

Options:
  --atraso-ms X      delay in milliseconds added to every chunk in each direction
                     (decimals allowed; a round trip costs twice as much); 0: none
  --stats ARQUIVO    keeps ARQUIVO up to date (rewritten atomically, at most every
                     100 ms, when something changed) with one line:
                     round_trips=N up_chunks=N down_chunks=N up_bytes=N down_bytes=N connections=N
                     A round trip is counted each time the server answers after the
                     client has spoken. Read it before and after an operation to know
                     how many round trips the operation cost.

Faults, by signal to the process:
  SIGUSR1            black hole on/off: nothing is forwarded in either direction, but
                     every connection stays open and new ones are accepted (a cable
                     pulled, a switch hung); what was held is delivered when it is
                     switched off again.
  SIGUSR2            cut on/off: every open connection is reset and new ones are
                     refused (the server's machine rebooting, a router restarting).
  SIGINT, SIGTERM    end.
Each change of state is written to stderr with the time.

Example:
  trp-falha-rede 3051 127.0.0.1:3050 --atraso-ms 0.5 --stats /tmp/rede.txt &
  kill -USR1 %1      # the cable pulled ... and back: kill -USR1 %1

Exit codes: 0 ended by a signal, 1 the port could not be taken or HOST
could not be resolved, 2 wrong usage.
)";

constexpr int kSucesso = 0;
constexpr int kFalha = 1;
constexpr int kUso = 2;

// Prefixes local wall-clock time to the millisecond, as in "14:03:07.042 trp-falha-rede: ...". It
// flushes at once, so state changes appear in order even when stderr is a file or a pipe.
void dizer(const std::string& texto) {
    timeval agora{};
    ::gettimeofday(&agora, nullptr);
    tm local{};
    ::localtime_r(&agora.tv_sec, &local);
    char hora[16];
    std::strftime(hora, sizeof hora, "%H:%M:%S", &local);
    std::fprintf(stderr, "%s.%03ld trp-falha-rede: %s\n", hora, long(agora.tv_usec / 1000), texto.c_str());
    std::fflush(stderr);
}

// Exits with kUso (2) from inside the parser, so a bad value never reaches the caller.
[[noreturn]] void erroDeUso(const std::string& mensagem) {
    std::fprintf(stderr, "trp-falha-rede: %s\nRun \"trp-falha-rede --help\" for the usage.\n", mensagem.c_str());
    std::exit(kUso);
}

// Accepts only 1 to 9 ASCII digits, so strtol cannot overflow a long. "+80", " 80" and
// "1234567890" all give nullopt.
std::optional<long> inteiro(const std::string& texto) {
    if (texto.empty() || texto.size() > 9) return std::nullopt;
    for (char c : texto) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return std::strtol(texto.c_str(), nullptr, 10);
}

// minimo is 0 for the listening port (any free port) and 1 for the destination. Anything outside
// minimo..65535, such as "70000", ends the program with a usage error.
uint16_t porta(const std::string& texto, long minimo, const char* qual) {
    const auto n = inteiro(texto);
    if (!n || *n < minimo || *n > 65535) erroDeUso(std::string("bad ") + qual + " \"" + texto + "\"");
    return uint16_t(*n);
}

struct Opcoes {
    uint16_t portaEscuta = 0;
    std::string host = "127.0.0.1";
    uint16_t portaDestino = 0;
    std::chrono::microseconds atraso{0};
    std::string stats;
};

// "host:port", "[v6 address]:port" or "port".
void destino(const std::string& texto, Opcoes& o) {
    // Splitting at the last colon keeps a bracketed IPv6 address whole: "[::1]:3050" gives
    // "[::1]", which is stripped to "::1". An unbracketed "::1:3050" also splits as host "::1",
    // port 3050.
    const auto doisPontos = texto.rfind(':');
    if (doisPontos == std::string::npos) {
        o.portaDestino = porta(texto, 1, "destination port");
        return;
    }
    std::string host = texto.substr(0, doisPontos);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // ":3050" is refused for its empty host, unlike "3050" alone, which keeps the default loopback
    // host.
    if (host.empty()) erroDeUso("no host in \"" + texto + "\"");
    o.host = host;
    o.portaDestino = porta(texto.substr(doisPontos + 1), 1, "destination port");
}

Opcoes analisar(int argc, char** argv) {
    Opcoes o;
    std::vector<std::string> posicionais;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::optional<std::string> valor;
        // "--stats=FILE" is split into a name and a value. "--atraso-ms=" with nothing after it
        // gives an empty value, which both options reject.
        if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
            valor = a.substr(a.find('=') + 1);
            a = a.substr(0, a.find('='));
        }
        // Returns the inline value if there was one. Otherwise it consumes the next argument,
        // advancing i so the loop skips it. At the end of argv this is a usage error.
        auto proximo = [&]() -> std::string {
            if (valor) return *valor;
            if (i + 1 >= argc) erroDeUso(a + " needs a value");
            return argv[++i];
        };
        if (a == "-h" || a == "--help") {
            std::fputs(kAjuda, stdout);
            std::exit(kSucesso);
        } else if (a == "--atraso-ms") {
            const std::string v = proximo();
            char* fim = nullptr;
            errno = 0;
            const double ms = std::strtod(v.c_str(), &fim);
            // *fim rejects trailing text ("0.5ms"), errno rejects out-of-range input, and isfinite
            // rejects "inf" and "nan". The cap of 600000 ms is ten minutes.
            if (v.empty() || *fim || errno || !std::isfinite(ms) || ms < 0 || ms > 600000) {
                erroDeUso("bad --atraso-ms \"" + v + "\" (milliseconds, 0 to 600000)");
            }
            // Rounded to microseconds: 0.5 ms becomes 500 µs, and 0.0004 ms rounds to 0, meaning
            // no delay.
            o.atraso = std::chrono::microseconds(std::llround(ms * 1000));
        } else if (a == "--stats") {
            o.stats = proximo();
            if (o.stats.empty()) erroDeUso("--stats needs a file name");
        } else if (a.size() > 1 && a[0] == '-') {
            erroDeUso("unknown option \"" + a + "\"");
        } else {
            posicionais.push_back(a);
        }
    }
    if (posicionais.size() != 2) {
        // Giving only options, e.g. "--stats f", gets the short usage error rather than the full
        // help.
        if (posicionais.empty() && argc == 1) {
            std::fputs(kAjuda, stderr);
            std::exit(kUso);
        }
        erroDeUso("expected PORTA_ESCUTA and HOST:PORTA_DESTINO");
    }
    // Port 0 passes here; the port actually bound is reported once the proxy listens.
    o.portaEscuta = porta(posicionais[0], 0, "listening port");
    destino(posicionais[1], o);
    return o;
}

// Writes the counts beside the file and renames it over: a reader never sees half a line.
class ArquivoStats {
public:
    explicit ArquivoStats(std::string caminho) : caminho_(std::move(caminho)) {}

    // The temporary file sits beside the target with ".tmp" appended, so the rename stays within
    // one directory. escrita_ advances only on success, so after a failure mudou() stays true and
    // the next tick retries.
    void escrever(const trp::tools::Contagem& c) {
        const std::string tmp = caminho_ + ".tmp";
        std::string erro;
        if (FILE* f = std::fopen(tmp.c_str(), "w")) {
            const std::string linha = trp::tools::linhaContagem(c) + "\n";
            const bool escrito = std::fwrite(linha.data(), 1, linha.size(), f) == linha.size();
            // fclose is checked as well, since buffered data may first fail when it is flushed
            // there.
            if (std::fclose(f) != 0 || !escrito) {
                erro = "cannot write " + tmp + ": " + std::strerror(errno);
            } else if (std::rename(tmp.c_str(), caminho_.c_str()) != 0) {
                erro = "cannot rename " + tmp + " to " + caminho_ + ": " + std::strerror(errno);
            }
        } else {
            erro = "cannot write " + tmp + ": " + std::strerror(errno);
        }
        if (erro.empty()) {
            if (falhando_) dizer("stats written again to " + caminho_);
            falhando_ = false;
            escrita_ = c;
        } else if (!falhando_) {  // once, not ten times a second
            dizer(erro);
            falhando_ = true;
        }
    }
    // Something changed since the last write that succeeded.
    bool mudou(const trp::tools::Contagem& c) const { return !escrita_ || !(*escrita_ == c); }

private:
    std::string caminho_;
    // Empty until the first successful write, so mudou() is true until one succeeds.
    std::optional<trp::tools::Contagem> escrita_;
    bool falhando_ = false;
};

// Formats with %g: 500 µs becomes "0.5" and 0 becomes "0".
std::string milissegundos(std::chrono::microseconds d) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%g", double(d.count()) / 1000.0);
    return texto;
}

}  // namespace

int main(int argc, char** argv) {
    const Opcoes o = analisar(argc, argv);

    // The signals are taken here with sigtimedwait; blocked before the proxy's
    // thread starts, so that thread inherits the mask and never takes one.
    sigset_t sinais;
    sigemptyset(&sinais);
    for (int s : {SIGUSR1, SIGUSR2, SIGINT, SIGTERM}) sigaddset(&sinais, s);
    // Blocked signals stay pending until sigtimedwait takes them, so no handler runs and a signal
    // sent between waits is not lost.
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    trp::tools::ProxyFalhas proxy(o.host, o.portaDestino);
    uint16_t escuta = 0;
    try {
        // Returns the port actually bound, which differs from o.portaEscuta when that was 0.
        // Failing to resolve or to listen ends with kFalha (1).
        escuta = proxy.iniciar(o.portaEscuta);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trp-falha-rede: %s\n", e.what());
        return kFalha;
    }
    // Stores the delay and, with the loop running, waits until the loop has picked it up.
    proxy.definirAtraso(o.atraso);
    dizer("listening on 127.0.0.1:" + std::to_string(escuta) + ", forwarding to " + o.host + ":" +
          std::to_string(o.portaDestino) + ", delay " + milissegundos(o.atraso) + " ms per chunk each way");

    std::optional<ArquivoStats> stats;
    if (!o.stats.empty()) {
        stats.emplace(o.stats);
        // Written at once, so the file holds the starting counts before any traffic.
        stats->escrever(proxy.contagem());
    }

    using Relogio = std::chrono::steady_clock;
    const auto intervalo = std::chrono::milliseconds(100);
    auto proximaEscrita = Relogio::now() + intervalo;
    for (;;) {
        // Waits at most until the next 100 ms tick; a signal ends the wait early. A tick already
        // past gives a zero timeout, which only checks for a pending signal. A timeout or EINTR
        // returns -1, which matches no branch below.
        const auto falta = std::chrono::duration_cast<std::chrono::nanoseconds>(proximaEscrita - Relogio::now());
        const int64_t ns = std::max<int64_t>(0, falta.count());
        const timespec espera{time_t(ns / 1000000000), long(ns % 1000000000)};
        const int sinal = ::sigtimedwait(&sinais, nullptr, &espera);
        if (sinal == SIGINT || sinal == SIGTERM) {
            dizer(sinal == SIGINT ? "SIGINT: ending" : "SIGTERM: ending");
            break;
        }
        if (sinal == SIGUSR1) {
            // Each SIGUSR1 flips the state read back from the proxy, so two signals restore the
            // previous one. SIGUSR2 does the same for the cut.
            const bool ligado = !proxy.buracoNegro();
            proxy.definirBuracoNegro(ligado);
            dizer(ligado ? "black hole on: nothing forwarded, connections kept open"
                         : "black hole off: forwarding again, what was held delivered");
        } else if (sinal == SIGUSR2) {
            const bool ligado = !proxy.corte();
            proxy.definirCorte(ligado);
            dizer(ligado ? "cut on: connections reset, new ones refused" : "cut off: accepting connections again");
        }
        // Checked after every wake, not only on timeout, so a stream of signals cannot keep the
        // file from being updated. It is rewritten only when the counts differ from the last
        // successful write.
        if (Relogio::now() >= proximaEscrita) {
            if (stats) {
                const trp::tools::Contagem c = proxy.contagem();
                if (stats->mudou(c)) stats->escrever(c);
            }
            // Scheduled from now rather than from the missed tick, so a late tick pushes the later
            // ones back instead of firing several at once.
            proximaEscrita = Relogio::now() + intervalo;
        }
    }

    // Stops and joins the proxy's thread before the last read, so the final line includes every
    // count the loop made.
    proxy.parar();
    if (stats) {
        const trp::tools::Contagem c = proxy.contagem();
        if (stats->mudou(c)) stats->escrever(c);
    }
    return kSucesso;
}
