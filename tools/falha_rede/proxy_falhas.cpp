#include "proxy_falhas.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace trp::tools {

namespace {

using Relogio = std::chrono::steady_clock;

constexpr size_t kTamanhoLeitura = 64 * 1024;
// Bytes held per direction (delayed, in a black hole, or waiting for a slow reader)
// before the proxy stops reading that side and lets TCP hold the rest.
constexpr size_t kLimiteRetido = 1024 * 1024;

void fechar(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Close with SO_LINGER 0: the peer reads a reset, not an end of stream.
void resetar(int& fd) {
    if (fd >= 0) {
        const linger l{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        fechar(fd);
    }
}

// Chunks are forwarded as they come: no waiting to coalesce small writes.
void semNagle(int fd) {
    const int um = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
}

[[noreturn]] void falhaDoSistema(const std::string& oQue) {
    throw std::system_error(errno, std::generic_category(), oQue);
}

struct Endereco {
    sockaddr_storage endereco{};
    socklen_t tamanho = 0;
    int familia = AF_INET;
};

std::vector<Endereco> resolver(const std::string& host, uint16_t porta) {
    addrinfo dicas{};
    dicas.ai_family = AF_UNSPEC;
    dicas.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    const std::string servico = std::to_string(porta);
    const int r = ::getaddrinfo(host.c_str(), servico.c_str(), &dicas, &lista);
    if (r != 0) {
        throw std::runtime_error("cannot resolve " + host + ": " + ::gai_strerror(r));
    }
    std::vector<Endereco> enderecos;
    for (addrinfo* a = lista; a; a = a->ai_next) {
        Endereco e;
        std::copy_n(reinterpret_cast<const char*>(a->ai_addr), a->ai_addrlen, reinterpret_cast<char*>(&e.endereco));
        e.tamanho = a->ai_addrlen;
        e.familia = a->ai_family;
        enderecos.push_back(e);
    }
    ::freeaddrinfo(lista);
    // A server that listens on IPv4 only is the common case: try IPv4 first.
    std::stable_partition(enderecos.begin(), enderecos.end(), [](const Endereco& e) { return e.familia == AF_INET; });
    return enderecos;
}

struct Pedaco {
    Relogio::time_point quando;  // not forwarded before this
    std::vector<char> bytes;
    size_t enviados = 0;
    bool contado = false;
};

// One direction of a connection.
struct Sentido {
    std::deque<Pedaco> fila;
    size_t retidos = 0;          // bytes in the queue not yet sent
    bool fim = false;            // the source has ended (end of stream or error)
    bool esperaEscrita = false;  // the destination's buffer is full: wait for POLLOUT
};

struct Conexao {
    int cliente = -1;
    int servidor = -1;
    bool conectando = true;
    size_t endereco = 0;  // the server address being tried
    bool clienteFalou = false;
    // A socket that reported a hang-up or an error is no longer polled (it would
    // report it again at once, forever).
    bool clienteMorto = false;
    bool servidorMorto = false;
    Sentido subida;   // client -> server
    Sentido descida;  // server -> client
    bool encerrar = false;  // close both sides
    bool abortar = false;   // reset both sides
};

}  // namespace

class ProxyFalhas::Laco {
public:
    Laco(ProxyFalhas& p, int escuta, std::vector<Endereco> enderecos)
        : p_(p), escuta_(escuta), enderecos_(std::move(enderecos)), buffer_(kTamanhoLeitura) {}
    ~Laco() {
        for (Conexao& c : conexoes_) {
            fechar(c.cliente);
            fechar(c.servidor);
        }
        fechar(escuta_);
    }

    void rodar() {
        std::vector<pollfd> pfds;
        std::vector<Conexao*> ordem;
        while (!p_.parando_.load()) {
            verChaves();
            const auto agora = Relogio::now();
            for (Conexao& c : conexoes_) {
                entregar(c, c.subida, true, agora);
                entregar(c, c.descida, false, agora);
            }
            removerEncerradas();

            pfds.clear();
            ordem.clear();
            pfds.push_back({p_.despertador_[0], POLLIN, 0});
            const bool escutar = agora >= escutaPausadaAte_;
            pfds.push_back({escutar ? escuta_ : -1, POLLIN, 0});
            for (Conexao& c : conexoes_) {
                ordem.push_back(&c);
                pfds.push_back({c.clienteMorto ? -1 : c.cliente, eventos(c, c.subida, c.descida), 0});
                const short servidor = c.conectando ? short(POLLOUT) : eventos(c, c.descida, c.subida);
                pfds.push_back({c.servidorMorto ? -1 : c.servidor, servidor, 0});
            }

            timespec espera{};
            const timespec* limite = nullptr;
            if (auto proximo = proximaEntrega(); proximo || !escutar) {
                auto ate = proximo ? *proximo : escutaPausadaAte_;
                if (!escutar) ate = std::min(ate, escutaPausadaAte_);
                const auto ns = std::max<int64_t>(
                    0, std::chrono::duration_cast<std::chrono::nanoseconds>(ate - Relogio::now()).count());
                espera.tv_sec = ns / 1000000000;
                espera.tv_nsec = ns % 1000000000;
                limite = &espera;
            }
            if (::ppoll(pfds.data(), pfds.size(), limite, nullptr) < 0) {
                if (errno == EINTR) continue;
                return;  // EINVAL or ENOMEM: nothing sensible left to do
            }

            const auto lido = Relogio::now();
            if (pfds[0].revents) esvaziarDespertador();
            for (size_t i = 0; i < ordem.size(); ++i) {
                Conexao& c = *ordem[i];
                const short rc = pfds[2 + 2 * i].revents;
                const short rs = pfds[3 + 2 * i].revents;
                if (c.conectando) {
                    // The client is not read before the server is there; one that
                    // gives up meanwhile ends the attempt.
                    if (rc & (POLLERR | POLLHUP)) {
                        c.abortar = true;
                    } else if (rs) {
                        conectado(c);
                    }
                    continue;
                }
                if (rc & (POLLIN | POLLERR | POLLHUP)) ler(c.cliente, c.subida, c.clienteMorto, rc, lido);
                if (rs & (POLLIN | POLLERR | POLLHUP)) ler(c.servidor, c.descida, c.servidorMorto, rs, lido);
                // POLLOUT: the next pass of entregar() writes.
            }
            if (pfds[1].revents) aceitar();
        }
    }

private:
    // The switches as they are now: a cut resets what is open. Then tells whoever
    // changed them that they have been seen.
    void verChaves() {
        uint64_t pedidos;
        {
            std::lock_guard lk(p_.mutex_);
            pedidos = p_.pedidos_;
            if (pedidos == p_.vistos_) return;
        }
        if (p_.corte_.load()) {
            for (Conexao& c : conexoes_) {
                resetar(c.cliente);
                resetar(c.servidor);
            }
            conexoes_.clear();
        }
        {
            std::lock_guard lk(p_.mutex_);
            p_.vistos_ = pedidos;
        }
        p_.aplicado_.notify_all();
    }

    void esvaziarDespertador() {
        char lixo[64];
        while (::read(p_.despertador_[0], lixo, sizeof lixo) > 0) {
        }
    }

    // What to poll a side for: reading while its direction has room, writing while
    // the other direction waits for room in it.
    static short eventos(const Conexao& c, const Sentido& deste, const Sentido& paraEste) {
        short e = 0;
        if (!c.conectando && !deste.fim && deste.retidos < kLimiteRetido) e |= POLLIN;
        if (paraEste.esperaEscrita) e |= POLLOUT;
        return e;
    }

    // When the next delayed chunk falls due; none in a black hole (switching it off
    // wakes the thread).
    std::optional<Relogio::time_point> proximaEntrega() const {
        if (p_.buracoNegro_.load()) return std::nullopt;
        std::optional<Relogio::time_point> proximo;
        for (const Conexao& c : conexoes_) {
            if (c.conectando) continue;
            for (const Sentido* s : {&c.subida, &c.descida}) {
                if (s->fila.empty() || s->esperaEscrita) continue;
                if (!proximo || s->fila.front().quando < *proximo) proximo = s->fila.front().quando;
            }
        }
        return proximo;
    }

    void entregar(Conexao& c, Sentido& s, bool subida, Relogio::time_point agora) {
        if (c.conectando || c.encerrar || c.abortar) return;
        s.esperaEscrita = false;
        if (p_.buracoNegro_.load()) return;
        const int destino = subida ? c.servidor : c.cliente;
        while (!s.fila.empty()) {
            Pedaco& h = s.fila.front();
            if (h.quando > agora) return;
            if (!h.contado) {
                contar(c, subida, h.bytes.size());
                h.contado = true;
            }
            const ssize_t n =
                ::send(destino, h.bytes.data() + h.enviados, h.bytes.size() - h.enviados, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    s.esperaEscrita = true;
                } else {
                    c.abortar = true;  // the destination is gone: nothing more can be delivered
                }
                return;
            }
            h.enviados += size_t(n);
            s.retidos -= size_t(n);
            if (h.enviados < h.bytes.size()) {
                s.esperaEscrita = true;
                return;
            }
            s.fila.pop_front();
        }
        // Everything the source sent has been delivered: a peer that ended ends the pair.
        if (s.fim) c.encerrar = true;
    }

    void contar(Conexao& c, bool subida, size_t bytes) {
        Contadores& k = p_.contadores_;
        if (subida) {
            ++k.pedacosSubida;
            k.bytesSubida += bytes;
            c.clienteFalou = true;
        } else {
            ++k.pedacosDescida;
            k.bytesDescida += bytes;
            if (c.clienteFalou) {
                ++k.idasEVoltas;
                c.clienteFalou = false;
            }
        }
    }

    void ler(int fd, Sentido& s, bool& morto, short revents, Relogio::time_point agora) {
        if (s.fim && !(revents & (POLLERR | POLLHUP))) return;
        const ssize_t n = ::recv(fd, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
        if (n > 0) {
            Pedaco p;
            // A chunk read under a shorter delay than the one ahead of it still waits
            // behind it: only the head of the queue is ever sent.
            p.quando = agora + std::chrono::microseconds(p_.atrasoUs_.load());
            p.bytes.assign(buffer_.begin(), buffer_.begin() + n);
            s.fila.push_back(std::move(p));
            s.retidos += size_t(n);
            return;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        s.fim = true;
        if (n < 0 || (revents & (POLLERR | POLLHUP))) morto = true;
    }

    void aceitar() {
        for (;;) {
            int fd = ::accept4(escuta_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    // Out of descriptors or memory: the socket stays readable, so wait
                    // a little instead of spinning on it.
                    escutaPausadaAte_ = Relogio::now() + std::chrono::milliseconds(100);
                }
                return;
            }
            if (p_.corte_.load()) {
                resetar(fd);
                continue;
            }
            semNagle(fd);
            Conexao c;
            c.cliente = fd;
            if (!conectar(c)) {
                resetar(c.cliente);
                continue;
            }
            conexoes_.push_back(std::move(c));
        }
    }

    // Starts connecting to the server from address c.endereco on; false when no
    // address is left.
    bool conectar(Conexao& c) {
        for (; c.endereco < enderecos_.size(); ++c.endereco) {
            const Endereco& e = enderecos_[c.endereco];
            int fd = ::socket(e.familia, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0) continue;
            semNagle(fd);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&e.endereco), e.tamanho) == 0) {
                c.servidor = fd;
                c.conectando = false;
                ++p_.contadores_.conexoes;
                return true;
            }
            if (errno == EINPROGRESS) {
                c.servidor = fd;
                c.conectando = true;
                return true;
            }
            fechar(fd);
        }
        return false;
    }

    void conectado(Conexao& c) {
        int erro = 0;
        socklen_t tamanho = sizeof erro;
        if (::getsockopt(c.servidor, SOL_SOCKET, SO_ERROR, &erro, &tamanho) < 0) erro = errno;
        if (erro == 0) {
            c.conectando = false;
            ++p_.contadores_.conexoes;
            return;
        }
        fechar(c.servidor);
        ++c.endereco;
        if (!conectar(c)) c.abortar = true;  // the server refuses: so does the proxy
    }

    void removerEncerradas() {
        conexoes_.remove_if([](Conexao& c) {
            if (c.abortar) {
                resetar(c.cliente);
                resetar(c.servidor);
                return true;
            }
            if (c.encerrar) {
                fechar(c.cliente);
                fechar(c.servidor);
                return true;
            }
            return false;
        });
    }

    ProxyFalhas& p_;
    int escuta_;
    const std::vector<Endereco> enderecos_;
    std::vector<char> buffer_;
    std::list<Conexao> conexoes_;
    Relogio::time_point escutaPausadaAte_{};
};

std::string linhaContagem(const Contagem& c) {
    return "round_trips=" + std::to_string(c.idasEVoltas) + " up_chunks=" + std::to_string(c.pedacosSubida) +
           " down_chunks=" + std::to_string(c.pedacosDescida) + " up_bytes=" + std::to_string(c.bytesSubida) +
           " down_bytes=" + std::to_string(c.bytesDescida) + " connections=" + std::to_string(c.conexoes);
}

ProxyFalhas::ProxyFalhas(std::string hostDestino, uint16_t portaDestino)
    : hostDestino_(std::move(hostDestino)), portaDestino_(portaDestino) {}

ProxyFalhas::~ProxyFalhas() { parar(); }

uint16_t ProxyFalhas::iniciar(uint16_t portaEscuta) {
    std::lock_guard ciclo(ciclo_);
    if (thread_.joinable()) throw std::logic_error("the proxy is already running");

    std::vector<Endereco> enderecos = resolver(hostDestino_, portaDestino_);
    if (enderecos.empty()) {
        throw std::runtime_error("no address for " + hostDestino_);
    }

    int escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (escuta < 0) falhaDoSistema("socket");
    const int um = 1;
    ::setsockopt(escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    local.sin_port = htons(portaEscuta);
    socklen_t tamanho = sizeof local;
    if (::bind(escuta, reinterpret_cast<const sockaddr*>(&local), sizeof local) < 0 || ::listen(escuta, 128) < 0 ||
        ::getsockname(escuta, reinterpret_cast<sockaddr*>(&local), &tamanho) < 0) {
        const int erro = errno;
        fechar(escuta);
        errno = erro;
        falhaDoSistema("cannot listen on 127.0.0.1:" + std::to_string(portaEscuta));
    }
    if (::pipe2(despertador_, O_NONBLOCK | O_CLOEXEC) < 0) {
        const int erro = errno;
        fechar(escuta);
        errno = erro;
        falhaDoSistema("pipe");
    }
    auto laco = std::make_unique<Laco>(*this, escuta, std::move(enderecos));  // owns escuta from here
    porta_ = ntohs(local.sin_port);
    parando_ = false;
    {
        std::lock_guard lk(mutex_);
        rodando_ = true;
        pedidos_ = vistos_ = 0;
    }
    try {
        thread_ = std::thread([this, laco = std::move(laco)] {
            laco->rodar();
            {
                std::lock_guard lk(mutex_);
                rodando_ = false;
            }
            aplicado_.notify_all();
        });
    } catch (...) {
        {
            std::lock_guard lk(mutex_);
            rodando_ = false;
        }
        fechar(despertador_[0]);
        fechar(despertador_[1]);
        throw;
    }
    return porta_;
}

void ProxyFalhas::parar() {
    std::lock_guard ciclo(ciclo_);
    if (!thread_.joinable()) return;
    parando_ = true;
    acordar();
    thread_.join();  // the thread's lambda owned the loop: every socket is closed now
    {
        std::lock_guard lk(mutex_);
        rodando_ = false;
    }
    aplicado_.notify_all();
    fechar(despertador_[0]);
    fechar(despertador_[1]);
}

bool ProxyFalhas::rodando() const {
    std::lock_guard lk(mutex_);
    return rodando_;
}

void ProxyFalhas::acordar() {
    const char um = 1;
    // A full pipe already wakes the thread.
    [[maybe_unused]] const ssize_t n = ::write(despertador_[1], &um, 1);
}

void ProxyFalhas::aplicar() {
    std::unique_lock lk(mutex_);
    if (!rodando_) return;
    const uint64_t meu = ++pedidos_;
    acordar();
    aplicado_.wait(lk, [&] { return vistos_ >= meu || !rodando_; });
}

void ProxyFalhas::definirAtraso(std::chrono::microseconds atraso) {
    atrasoUs_ = std::max<int64_t>(0, atraso.count());
    aplicar();
}

void ProxyFalhas::definirBuracoNegro(bool ligado) {
    buracoNegro_ = ligado;
    aplicar();
}

void ProxyFalhas::definirCorte(bool ligado) {
    corte_ = ligado;
    aplicar();
}

Contagem ProxyFalhas::contagem() const {
    Contagem c;
    c.idasEVoltas = contadores_.idasEVoltas.load();
    c.pedacosSubida = contadores_.pedacosSubida.load();
    c.pedacosDescida = contadores_.pedacosDescida.load();
    c.bytesSubida = contadores_.bytesSubida.load();
    c.bytesDescida = contadores_.bytesDescida.load();
    c.conexoes = contadores_.conexoes.load();
    return c;
}

void ProxyFalhas::zerarContagem() {
    contadores_.idasEVoltas = 0;
    contadores_.pedacosSubida = 0;
    contadores_.pedacosDescida = 0;
    contadores_.bytesSubida = 0;
    contadores_.bytesDescida = 0;
    contadores_.conexoes = 0;
}

}  // namespace trp::tools
