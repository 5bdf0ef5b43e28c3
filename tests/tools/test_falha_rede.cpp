// The network fault proxy between a client and a small echo server on a thread of
// the test: forwarding, delay, black hole, cut, the count of round trips, and the
// trp-falha-rede program as a user runs it.

#include "falha_rede/proxy_falhas.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;
using trp::tools::Contagem;
using trp::tools::ProxyFalhas;
using Relogio = std::chrono::steady_clock;

namespace {

// Move-only owner of one descriptor, where -1 means none. Declaring the move constructor removes
// the implicit copy, so a descriptor is never closed twice by two copies.
class Socket {
public:
    explicit Socket(int fd = -1) : fd_(fd) {}
    ~Socket() { fechar(); }
    // The moved-from object keeps -1, so its destructor closes nothing.
    Socket(Socket&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Socket& operator=(Socket&& o) noexcept {
        // Without the self-check, moving a socket onto itself would close its own descriptor and
        // keep the dead number.
        if (this != &o) {
            fechar();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    int fd() const { return fd_; }
    // Resetting to -1 makes a second fechar() or the destructor a no-op. Otherwise a descriptor
    // number the kernel may already have reused could be closed again.
    void fechar() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// On any failure this returns an empty Socket with fd -1, which tests check with ASSERT_GE. If
// socket() itself failed, connect gets -1 and fails too.
Socket conectar(uint16_t porta) {
    Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(porta);
    if (::connect(s.fd(), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return Socket();
    return s;
}

// Loops because send may accept only part of the buffer. MSG_NOSIGNAL turns a write to a closed
// peer into an error return instead of a SIGPIPE that would kill the test binary.
bool enviar(const Socket& s, const std::string& bytes) {
    size_t feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::send(s.fd(), bytes.data() + feito, bytes.size() - feito, MSG_NOSIGNAL);
        if (n <= 0) return false;
        feito += size_t(n);
    }
    return true;
}

// The result of one ler call: the bytes read, and whether and how the stream ended.
struct Lido {
    std::string bytes;
    bool fim = false;  // end of stream or error
    int erro = 0;      // errno of the error, 0 for an end of stream
};

// Reads until `quantos` bytes, the end of the stream, an error or the time limit.
Lido ler(const Socket& s, size_t quantos, std::chrono::milliseconds limite) {
    // Returns whatever arrived by the deadline, with fim still false on a timeout. A poll timeout
    // or interruption loops back to the deadline check.
    Lido l;
    const auto ate = Relogio::now() + limite;
    char buffer[65536];
    while (l.bytes.size() < quantos) {
        const auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(ate - Relogio::now()).count();
        // A remaining time of exactly 0 still gets one non-blocking poll before giving up.
        if (falta < 0) break;
        pollfd p{s.fd(), POLLIN, 0};
        if (::poll(&p, 1, int(falta)) <= 0) continue;
        // Asks for no more than is still missing, so bytes past `quantos` stay in the socket for
        // the next read.
        const ssize_t n = ::recv(s.fd(), buffer, std::min(sizeof buffer, quantos - l.bytes.size()), 0);
        if (n <= 0) {
            l.fim = true;
            // errno is kept only for a failed recv, for example ECONNRESET after a reset. A return
            // of 0 is an orderly end and records 0.
            l.erro = n < 0 ? errno : 0;
            break;
        }
        l.bytes.append(buffer, size_t(n));
    }
    return l;
}

// Polls the condition every 2 ms without an event loop. It is meant for state changed by other
// threads (the echo server's atomics, the proxy) or by the condition itself.
template <typename F>
bool esperarQue(F condicao, std::chrono::milliseconds limite = 2000ms) {
    const auto ate = Relogio::now() + limite;
    while (!condicao()) {
        if (Relogio::now() > ate) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Echoes what it reads on every connection; a '#' in what it read makes it close
// that connection after the echo, a '!' makes it answer in two sends.
class ServidorEco {
public:
    // Binds port 0 (sin_port stays zero from the value-initialized address), so the kernel picks a
    // free port, which getsockname reads back. The pipe exists only to wake the thread when the
    // server is destroyed.
    ServidorEco() {
        escuta_ = Socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof a;
        if (::bind(escuta_.fd(), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(escuta_.fd(), 16) != 0 ||
            ::getsockname(escuta_.fd(), reinterpret_cast<sockaddr*>(&a), &tamanho) != 0 ||
            ::pipe2(parar_, O_CLOEXEC) != 0) {
            // The thread has not started yet when this throws, and escuta_ closes the listener as
            // the member is destroyed.
            throw std::runtime_error(std::string("echo server: ") + std::strerror(errno));
        }
        porta = ntohs(a.sin_port);
        thread_ = std::thread([this] { rodar(); });
    }
    ~ServidorEco() {
        // The byte makes the pipe readable, and rodar returns on its next poll. The join comes
        // before closing the pipe, so the thread never polls a closed descriptor.
        [[maybe_unused]] const ssize_t n = ::write(parar_[1], "x", 1);
        thread_.join();
        ::close(parar_[0]);
        ::close(parar_[1]);
    }

    uint16_t porta = 0;
    // Counters are atomic because the server thread writes them while the test thread reads them.
    std::atomic<int> aceitas{0};
    std::atomic<int> encerradas{0};  // connections ended by the other side, or by '#'
    // Total bytes received over all connections, counted before echoing.
    std::atomic<size_t> recebidos{0};

private:
    void rodar() {
        std::vector<Socket> clientes;
        char buffer[65536];
        for (;;) {
            // Rebuilt on every pass so the indexes match: the pipe is at 0, the listener at 1, and
            // client i at 2 + i.
            std::vector<pollfd> pfds{{parar_[0], POLLIN, 0}, {escuta_.fd(), POLLIN, 0}};
            for (const Socket& c : clientes) pfds.push_back({c.fd(), POLLIN, 0});
            // A failed poll, such as an interrupted one, just polls again.
            if (::poll(pfds.data(), pfds.size(), -1) < 0) continue;
            if (pfds[0].revents) return;
            for (size_t i = 0; i < clientes.size(); ++i) {
                if (!pfds[2 + i].revents) continue;
                const ssize_t n = ::recv(clientes[i].fd(), buffer, sizeof buffer, 0);
                // A recv of 0 (peer closed) or an error gives an empty view. Nothing is echoed,
                // and the connection is closed and counted below.
                const std::string_view lido(buffer, n > 0 ? size_t(n) : 0);
                if (n > 0) recebidos += size_t(n);
                bool ecoou = n > 0;
                // For example, "em duas vezes!" (14 bytes) goes back as 7 + 7 bytes, 5 ms apart,
                // so the proxy sees two chunks for one request. A lone "!" is echoed whole.
                if (ecoou && lido.find('!') != std::string_view::npos && lido.size() > 1) {
                    ecoou = enviar(clientes[i], std::string(lido.substr(0, lido.size() / 2)));
                    std::this_thread::sleep_for(5ms);
                    ecoou = ecoou && enviar(clientes[i], std::string(lido.substr(lido.size() / 2)));
                } else if (ecoou) {
                    ecoou = enviar(clientes[i], std::string(lido));
                }
                // A failed send also closes the connection. '#' closes it only after its echo has
                // been sent.
                if (!ecoou || lido.find('#') != std::string_view::npos) {
                    clientes[i].fechar();
                    ++encerradas;
                }
            }
            // Closed clients are erased only after the pass, so the pfds indexes stay valid while
            // it runs.
            std::erase_if(clientes, [](const Socket& c) { return c.fd() < 0; });
            if (pfds[1].revents) {
                // Accepted after the erase, so the new client joins the pollfd list on the next
                // pass.
                clientes.emplace_back(::accept4(escuta_.fd(), nullptr, nullptr, SOCK_CLOEXEC));
                ++aceitas;
            }
        }
    }

    Socket escuta_;
    int parar_[2] = {-1, -1};
    std::thread thread_;
};

// One request, its echo read back: the time it took.
std::chrono::milliseconds idaEVolta(const Socket& s, const std::string& pedido) {
    const auto inicio = Relogio::now();
    EXPECT_TRUE(enviar(s, pedido));
    EXPECT_EQ(ler(s, pedido.size(), 2000ms).bytes, pedido);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio);
}

// Members start in declaration order: the echo server first, so its port exists for the proxy,
// then the proxy's listening port from iniciar(). Destruction runs in reverse, proxy before echo
// server.
struct Rede {
    ServidorEco eco;
    ProxyFalhas proxy{"127.0.0.1", eco.porta};
    uint16_t porta = proxy.iniciar();
};

// Lists /proc/self/fd. The iterator's own descriptor is counted on both calls, so two counts still
// compare.
size_t descritoresAbertos() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST(FalhaRede, ForwardsBothWaysAndCountsOneRoundTripPerExchange) {
    Rede r;
    Socket s = conectar(r.porta);
    ASSERT_GE(s.fd(), 0);

    const int exchanges = 20;
    size_t bytes = 0;
    for (int i = 0; i < exchanges; ++i) {
        const std::string pedido = "pedido " + std::to_string(i);
        idaEVolta(s, pedido);
        bytes += pedido.size();
    }
    Contagem c = r.proxy.contagem();
    // Each request's echo is read before the next send, so the proxy sees exactly one round trip
    // per exchange.
    EXPECT_EQ(c.idasEVoltas, uint64_t(exchanges));
    EXPECT_EQ(c.bytesSubida, bytes);
    EXPECT_EQ(c.bytesDescida, bytes);
    // At least one chunk per direction per exchange. The kernel may split a write into more.
    EXPECT_GE(c.pedacosSubida, uint64_t(exchanges));
    EXPECT_GE(c.pedacosDescida, uint64_t(exchanges));
    EXPECT_EQ(c.conexoes, 1u);
    EXPECT_EQ(trp::tools::linhaContagem(c),
              "round_trips=20 up_chunks=" + std::to_string(c.pedacosSubida) +
                  " down_chunks=" + std::to_string(c.pedacosDescida) + " up_bytes=" + std::to_string(bytes) +
                  " down_bytes=" + std::to_string(bytes) + " connections=1");

    r.proxy.zerarContagem();
    EXPECT_EQ(r.proxy.contagem(), Contagem{});
    for (int i = 0; i < 3; ++i) idaEVolta(s, "de novo");
    // 3 + 1 = 4 round trips, even though the last answer comes back in two chunks.
    idaEVolta(s, "em duas vezes!");  // one answer in two chunks: still one round trip
    EXPECT_EQ(r.proxy.contagem().idasEVoltas, 4u);

    // More than the proxy holds per direction, sent while the echo comes back: nothing
    // lost, nothing reordered, no deadlock when a reader is slower than the writer.
    std::string grande(3 * 1024 * 1024, '\0');
    // Only the letters a to z, so neither '#' (close) nor '!' (split echo) appears. 3 MiB in all.
    for (size_t i = 0; i < grande.size(); ++i) grande[i] = char('a' + (i * 7 + i / 65536) % 26);  // no '#'
    // Sent from another thread: the echo server only drains its socket while echoing, so a single
    // thread sending 3 MiB before reading would block once the buffers fill.
    std::thread envio([&] { EXPECT_TRUE(enviar(s, grande)); });
    const Lido eco = ler(s, grande.size(), 10000ms);
    envio.join();
    EXPECT_FALSE(eco.fim);
    EXPECT_TRUE(eco.bytes == grande) << "echoed " << eco.bytes.size() << " of " << grande.size() << " bytes";
}

TEST(FalhaRede, DelayAppliesInEachDirection) {
    Rede r;
    Socket s = conectar(r.porta);
    ASSERT_GE(s.fd(), 0);
    // The first exchange has already gone both ways, so the timed one below pays only the delay.
    idaEVolta(s, "aquece");  // the connection to the server is made
    r.proxy.definirAtraso(40ms);
    // 40 ms up plus 40 ms down gives at least 80 ms.
    EXPECT_GE(idaEVolta(s, "lento"), 80ms);
    EXPECT_EQ(r.proxy.atraso(), 40ms);
}

TEST(FalhaRede, ChangingTheDelayNeverReordersBytes) {
    Rede r;
    Socket s = conectar(r.porta);
    ASSERT_GE(s.fd(), 0);
    idaEVolta(s, "aquece");
    std::string esperado;
    for (int i = 0; i < 300; ++i) esperado += std::to_string(i) + ";";

    // Chunks read under a long delay followed by chunks read under none, both ways.
    std::atomic<bool> enviado{false};
    std::thread envio([&] {
        for (int i = 0; i < 300; ++i) {
            EXPECT_TRUE(enviar(s, std::to_string(i) + ";"));
            if (i % 10 == 9) std::this_thread::sleep_for(1ms);
        }
        enviado = true;
    });
    // Odd passes set 20 ms and even passes set 0, switching every 3 ms while the 300 numbered
    // tokens are sent. An exact concatenated echo shows no chunk overtook one held longer.
    for (int i = 0; !enviado; ++i) {
        r.proxy.definirAtraso(i % 2 ? std::chrono::microseconds(20ms) : 0us);
        std::this_thread::sleep_for(3ms);
    }
    envio.join();
    // With the delay back at 0, anything still held drains within the read's 5 s.
    r.proxy.definirAtraso(0us);
    EXPECT_EQ(ler(s, esperado.size(), 5000ms).bytes, esperado);
}

TEST(FalhaRede, ADelayedChunkHoldsNoOtherConnection) {
    Rede r;
    Socket a = conectar(r.porta);
    Socket b = conectar(r.porta);
    ASSERT_GE(a.fd(), 0);
    ASSERT_GE(b.fd(), 0);
    idaEVolta(a, "a");
    idaEVolta(b, "b");

    const auto atraso = 300ms;
    r.proxy.definirAtraso(atraso);
    const auto inicio = Relogio::now();
    ASSERT_TRUE(enviar(a, "1"));
    // The sleep lets the proxy read "1" while the 300 ms delay is in force.
    std::this_thread::sleep_for(20ms);  // the proxy reads "1" under the long delay
    r.proxy.definirAtraso(0us);
    ASSERT_TRUE(enviar(a, "2"));  // may not overtake "1"
    idaEVolta(b, "x");
    pollfd p{a.fd(), POLLIN, 0};
    // A zero-timeout poll checks whether a already had an answer when b's exchange finished.
    const bool aJaRespondeu = ::poll(&p, 1, 0) > 0;

    EXPECT_EQ(ler(a, 2, 2000ms).bytes, "12");
    // If less than 300 ms passed, "1" did not wait out the long delay, and a may rightly have
    // answered early, so nothing is checked.
    if (Relogio::now() - inicio >= atraso) {  // "1" was read before the delay was lowered
        EXPECT_FALSE(aJaRespondeu) << "b's exchange waited for a's delayed chunk";
    }
}

TEST(FalhaRede, BlackHoleHoldsWhatComesAndDeliversItInOrderWhenSwitchedOff) {
    Rede r;
    Socket antiga = conectar(r.porta);
    ASSERT_GE(antiga.fd(), 0);
    idaEVolta(antiga, "ok");
    const Contagem antes = r.proxy.contagem();

    r.proxy.definirBuracoNegro(true);
    EXPECT_TRUE(r.proxy.buracoNegro());
    // New connections are still accepted while the black hole is on.
    Socket nova = conectar(r.porta);  // accepted all the same
    ASSERT_GE(nova.fd(), 0);
    for (const char* parte : {"abc", "def", "ghi"}) {
        ASSERT_TRUE(enviar(antiga, parte));
        ASSERT_TRUE(enviar(nova, parte));
        std::this_thread::sleep_for(5ms);  // separate chunks
    }
    // 100 ms of silence on both connections, with neither stream ended.
    for (const Socket* s : {&antiga, &nova}) {
        const Lido l = ler(*s, 1, 100ms);
        EXPECT_EQ(l.bytes, "");
        EXPECT_FALSE(l.fim) << "the connection must stay open";
    }
    // Only the 2 bytes of "ok" reached the server. Held chunks are not counted as sent up either.
    EXPECT_EQ(r.eco.recebidos.load(), 2u);  // the "ok" only
    EXPECT_EQ(r.proxy.contagem().pedacosSubida, antes.pedacosSubida);

    r.proxy.definirBuracoNegro(false);
    // Once switched off, each connection gets its three held parts in order as one 9-byte echo.
    EXPECT_EQ(ler(antiga, 9, 2000ms).bytes, "abcdefghi");
    EXPECT_EQ(ler(nova, 9, 2000ms).bytes, "abcdefghi");
    idaEVolta(nova, "segue");
}

TEST(FalhaRede, BlackHoleHoldsAnAnswerAlreadyOnItsWay) {
    Rede r;
    Socket s = conectar(r.porta);
    ASSERT_GE(s.fd(), 0);
    idaEVolta(s, "ok");
    const auto atraso = 50ms;
    r.proxy.definirAtraso(atraso);
    const auto envio = Relogio::now();
    ASSERT_TRUE(enviar(s, "resposta"));
    // 2 + 8 bytes: "ok" and "resposta" have both reached the server, so the echo is inside the
    // proxy under the 50 ms delay.
    ASSERT_TRUE(esperarQue([&] { return r.eco.recebidos.load() == 2 + 8; }));
    r.proxy.definirBuracoNegro(true);  // the echo is on its way back, delayed
    // If 100 ms have already passed, the echo may have been delivered before the black hole went
    // on, so the test cannot tell.
    if (Relogio::now() - envio >= 2 * atraso) GTEST_SKIP() << "the machine is too slow to switch in time";

    // Waits 150 ms, past the point where the delayed echo would otherwise have arrived.
    const Lido retido = ler(s, 1, 2 * atraso + 50ms);
    EXPECT_EQ(retido.bytes, "");
    EXPECT_FALSE(retido.fim);
    r.proxy.definirBuracoNegro(false);
    EXPECT_EQ(ler(s, 8, 2000ms).bytes, "resposta");
}

TEST(FalhaRede, CutResetsOpenConnectionsAndRefusesNewOnesUntilSwitchedOff) {
    Rede r;
    Socket ativa = conectar(r.porta);
    Socket ociosa = conectar(r.porta);
    ASSERT_GE(ativa.fd(), 0);
    ASSERT_GE(ociosa.fd(), 0);
    idaEVolta(ativa, "ok");
    // The idle connection never exchanged anything. Waiting until the proxy counts it makes sure
    // it is open on both sides before the cut.
    ASSERT_TRUE(esperarQue([&] { return r.proxy.contagem().conexoes == 2; }));
    r.proxy.definirBuracoNegro(true);
    // These bytes are held in the black hole when the cut comes.
    ASSERT_TRUE(enviar(ativa, "retido"));

    r.proxy.definirCorte(true);
    EXPECT_TRUE(r.proxy.corte());
    for (const Socket* s : {&ativa, &ociosa}) {
        const Lido l = ler(*s, 64, 2000ms);
        EXPECT_EQ(l.bytes, "");
        EXPECT_TRUE(l.fim);
        EXPECT_EQ(l.erro, ECONNRESET) << "a reset, not an end of stream: " << std::strerror(l.erro);
    }
    EXPECT_TRUE(esperarQue([&] { return r.eco.encerradas.load() == 2; })) << "the server's side is reset too";
    r.proxy.definirBuracoNegro(false);  // what was held went down with the connection

    const int aceitasAntes = r.eco.aceitas.load();
    Socket recusada = conectar(r.porta);
    // The kernel may complete the connect from the listen backlog before the proxy resets it.
    // Either way nothing reaches the echo server, and the count stays at 2.
    if (recusada.fd() >= 0) {  // accepted and reset at once
        const Lido l = ler(recusada, 1, 2000ms);
        EXPECT_EQ(l.bytes, "");
        EXPECT_TRUE(l.fim);
    }
    EXPECT_EQ(r.eco.aceitas.load(), aceitasAntes);
    EXPECT_EQ(r.proxy.contagem().conexoes, 2u);
    // Still only "ok": "retido" was dropped with its connection, not delivered when the black hole
    // went off.
    EXPECT_EQ(r.eco.recebidos.load(), 2u) << "held bytes must not be delivered after a cut";

    r.proxy.definirCorte(false);
    Socket depois = conectar(r.porta);
    ASSERT_GE(depois.fd(), 0);
    idaEVolta(depois, "de volta");
    // The connection opened after the cut went off is the third one counted.
    EXPECT_EQ(r.proxy.contagem().conexoes, 3u);
}

TEST(FalhaRede, EitherSideClosingClosesThePairAfterWhatItSent) {
    const size_t descritores = descritoresAbertos();
    {
        Rede r;
        // A 20 ms delay is on throughout, so the close has to wait behind bytes still being
        // delayed.
        r.proxy.definirAtraso(20ms);
        // The server answers and closes: the answer arrives, then the end of stream.
        Socket s = conectar(r.porta);
        ASSERT_GE(s.fd(), 0);
        ASSERT_TRUE(enviar(s, "tchau#"));
        // The whole echo arrives first, then an orderly end of stream (error 0), not a reset.
        const Lido l = ler(s, 64, 2000ms);
        EXPECT_EQ(l.bytes, "tchau#");
        EXPECT_TRUE(l.fim);
        EXPECT_EQ(l.erro, 0);

        // The client closes: the server's side ends too.
        Socket c = conectar(r.porta);
        ASSERT_GE(c.fd(), 0);
        idaEVolta(c, "oi");
        const int antes = r.eco.encerradas.load();
        c.fechar();
        EXPECT_TRUE(esperarQue([&] { return r.eco.encerradas.load() == antes + 1; }));

        // Stopping ends what is still open, even a connection with bytes held.
        Socket presa = conectar(r.porta);
        ASSERT_GE(presa.fd(), 0);
        r.proxy.definirBuracoNegro(true);
        ASSERT_TRUE(enviar(presa, "preso"));
        r.proxy.parar();
        EXPECT_FALSE(r.proxy.rodando());
        // parar() ends the connection, even with "preso" still held.
        EXPECT_TRUE(ler(presa, 64, 2000ms).fim);
        r.proxy.parar();  // twice is harmless
    }
    // Counted after Rede is destroyed, so the proxy's and echo server's sockets, pipe and threads
    // must all be gone.
    EXPECT_EQ(descritoresAbertos(), descritores) << "a descriptor leaked";
}

// --- the program ---

struct Execucao {
    // Stays -1 when the program times out or does not exit normally.
    int codigo = -1;
    QString erros;
};

// Runs the program at the path given by TRP_FALHA_REDE_PROGRAM. After 5 s it is killed and reaped,
// and codigo stays -1.
Execucao trpFalhaRede(const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral(TRP_FALHA_REDE_PROGRAM), argumentos);
    Execucao e;
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

TEST(FalhaRede, ProgramRefusesAWrongCommandLine) {
    // Each case must exit with 2: no arguments, a missing upstream, a non-numeric port, a port
    // above 65535, an empty upstream port or host, a negative or malformed delay, --stats without
    // a file, and an unknown option.
    const QStringList casos[] = {
        {},
        {QStringLiteral("3051")},
        {QStringLiteral("porta"), QStringLiteral("3050")},
        {QStringLiteral("70000"), QStringLiteral("3050")},
        {QStringLiteral("3051"), QStringLiteral("servidor:")},
        {QStringLiteral("3051"), QStringLiteral(":3050")},
        {QStringLiteral("3051"), QStringLiteral("3050"), QStringLiteral("--atraso-ms"), QStringLiteral("-1")},
        {QStringLiteral("3051"), QStringLiteral("3050"), QStringLiteral("--atraso-ms"), QStringLiteral("1x")},
        {QStringLiteral("3051"), QStringLiteral("3050"), QStringLiteral("--stats")},
        {QStringLiteral("3051"), QStringLiteral("3050"), QStringLiteral("--outra")},
    };
    for (const QStringList& args : casos) {
        const Execucao e = trpFalhaRede(args);
        EXPECT_EQ(e.codigo, 2) << args.join(QLatin1Char(' ')).toStdString() << "\n" << e.erros.toStdString();
    }
    // --help alone exits 0.
    EXPECT_EQ(trpFalhaRede({QStringLiteral("--help")}).codigo, 0);
}

TEST(FalhaRede, ProgramKeepsTheStatsFileAndTakesItsSignals) {
    ServidorEco eco;
    const std::string stats =
        (std::filesystem::temp_directory_path() / ("trp-falha-rede-" + std::to_string(::getpid()) + ".txt")).string();
    QProcess p;
    // Listen port 0 lets the program pick a free port, which is then read from its "listening on"
    // line on stderr.
    p.start(QStringLiteral(TRP_FALHA_REDE_PROGRAM),
            {QStringLiteral("0"), QStringLiteral("127.0.0.1:%1").arg(eco.porta), QStringLiteral("--stats"),
             QString::fromStdString(stats)});
    ASSERT_TRUE(p.waitForStarted());
    QString erros;
    const QRegularExpression escuta(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QRegularExpressionMatch m;
    ASSERT_TRUE(esperarQue([&] {
        // Waits up to 10 ms for output and accumulates stderr, since the line may arrive in
        // pieces.
        p.waitForReadyRead(10);
        erros += QString::fromUtf8(p.readAllStandardError());
        m = escuta.match(erros);
        return m.hasMatch();
    })) << erros.toStdString();
    const uint16_t porta = uint16_t(m.captured(1).toUInt());

    // Reads the stats file's first line. A missing file gives "".
    auto linha = [&] {
        std::ifstream f(stats);
        std::string l;
        std::getline(f, l);
        return l;
    };
    Socket s = conectar(porta);
    ASSERT_GE(s.fd(), 0);
    for (int i = 0; i < 3; ++i) idaEVolta(s, "abcd");
    // The file is rewritten while the program runs: three 4-byte exchanges make 12 bytes each way
    // on one connection.
    EXPECT_TRUE(esperarQue([&] {
        return linha() == "round_trips=3 up_chunks=3 down_chunks=3 up_bytes=12 down_bytes=12 connections=1";
    })) << linha();

    auto esperarEstado = [&](const char* estado) {
        return esperarQue([&] {
            p.waitForReadyRead(10);
            erros += QString::fromUtf8(p.readAllStandardError());
            return erros.contains(QLatin1String(estado));
        });
    };
    ::kill(pid_t(p.processId()), SIGUSR2);
    // The first SIGUSR2 turns the cut on, and the open connection is reset.
    const Lido cortada = ler(s, 1, 2000ms);
    EXPECT_TRUE(cortada.fim);
    EXPECT_EQ(cortada.erro, ECONNRESET);
    ASSERT_TRUE(esperarEstado("cut on")) << erros.toStdString();
    ::kill(pid_t(p.processId()), SIGUSR2);
    // A second SIGUSR2 turns the cut off, so new connections are forwarded again.
    ASSERT_TRUE(esperarEstado("cut off")) << erros.toStdString();
    Socket outra = conectar(porta);
    ASSERT_GE(outra.fd(), 0);
    idaEVolta(outra, "de volta");
    ::kill(pid_t(p.processId()), SIGUSR1);
    // SIGUSR1 switches the black hole on, so SIGTERM below must end the program with it on.
    ASSERT_TRUE(esperarEstado("black hole on")) << erros.toStdString();

    const auto inicio = Relogio::now();
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(2000));
    // SIGTERM must end the program normally, with exit code 0, within a second.
    EXPECT_LT(Relogio::now() - inicio, 1s);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    // The final counts add the fourth exchange: 12 + 8 = 20 bytes each way, on 2 connections.
    EXPECT_EQ(linha(), "round_trips=4 up_chunks=4 down_chunks=4 up_bytes=20 down_bytes=20 connections=2");
    // No "<stats>.tmp" may be left beside the stats file.
    EXPECT_FALSE(std::filesystem::exists(stats + ".tmp"));
    std::filesystem::remove(stats);
}

}  // namespace
