#pragma once
// A TCP proxy that plays a store's network between a terminal and the database server:
// it delays every chunk, counts round trips, and fails the way a network fails.
//
//     trp::tools::ProxyFalhas proxy("127.0.0.1", 3050);
//     const uint16_t porta = proxy.iniciar();        // the terminal connects to 127.0.0.1:porta
//     proxy.definirAtraso(std::chrono::microseconds(500));
//     proxy.definirBuracoNegro(true);                  // a cable pulled
//     proxy.definirCorte(true);                        // the server's machine rebooting
//
// One background thread does all the work (poll over every socket). The switches are
// thread-safe and take effect before they return: once definirBuracoNegro(true) has
// returned nothing more is forwarded, once definirCorte(true) has returned every
// connection open before it has been reset.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace trp::tools {

// What went through the proxy since it started or since zerarContagem().
struct Contagem {
    // Times the server side sent data after the client had spoken since the last
    // count, per connection: how many waits for the server an operation cost.
    uint64_t idasEVoltas = 0;
    uint64_t pedacosSubida = 0;   // chunks client -> server
    uint64_t pedacosDescida = 0;  // chunks server -> client
    uint64_t bytesSubida = 0;
    uint64_t bytesDescida = 0;
    uint64_t conexoes = 0;  // connections forwarded to the server
    bool operator==(const Contagem&) const = default;
};

// "round_trips=N up_chunks=N down_chunks=N up_bytes=N down_bytes=N connections=N"
std::string linhaContagem(const Contagem& c);

class ProxyFalhas {
public:
    // hostDestino: a name or an address, resolved by iniciar().
    ProxyFalhas(std::string hostDestino, uint16_t portaDestino);
    ~ProxyFalhas();
    ProxyFalhas(const ProxyFalhas&) = delete;
    ProxyFalhas& operator=(const ProxyFalhas&) = delete;

    // Listens on 127.0.0.1:portaEscuta (0: any free port) and starts the thread;
    // returns the port. Throws std::runtime_error when the destination cannot be
    // resolved, std::system_error when the port cannot be taken, std::logic_error
    // when already running.
    uint16_t iniciar(uint16_t portaEscuta = 0);
    // Closes every connection and the listening socket and joins the thread.
    // Bytes still held or delayed are dropped. Safe to call more than once.
    void parar();
    bool rodando() const;
    uint16_t porta() const { return porta_; }

    // Added to every chunk in each direction (a round trip costs twice as much);
    // bytes keep their order. Applies to chunks read from now on.
    void definirAtraso(std::chrono::microseconds atraso);
    std::chrono::microseconds atraso() const { return std::chrono::microseconds(atrasoUs_.load()); }

    // Nothing is forwarded in either direction, connections stay open and new ones
    // are accepted; what is read meanwhile is held (up to a limit per direction, then
    // TCP's own flow control holds the rest) and delivered in order when switched off.
    void definirBuracoNegro(bool ligado);
    bool buracoNegro() const { return buracoNegro_.load(); }

    // Every open connection is reset on both sides (the peers read a reset) and new
    // ones are reset as soon as they are accepted, until switched off.
    void definirCorte(bool ligado);
    bool corte() const { return corte_.load(); }

    Contagem contagem() const;
    void zerarContagem();

private:
    struct Contadores {
        std::atomic<uint64_t> idasEVoltas{0}, pedacosSubida{0}, pedacosDescida{0}, bytesSubida{0},
            bytesDescida{0}, conexoes{0};
    };
    class Laco;  // the thread's state: sockets, queues

    // Wakes the thread and waits until it has seen the switches as they are now.
    void aplicar();
    void acordar();

    const std::string hostDestino_;
    const uint16_t portaDestino_;
    uint16_t porta_ = 0;

    std::atomic<int64_t> atrasoUs_{0};
    std::atomic<bool> buracoNegro_{false};
    std::atomic<bool> corte_{false};
    std::atomic<bool> parando_{false};
    Contadores contadores_;

    std::mutex ciclo_;  // iniciar() and parar() one at a time
    mutable std::mutex mutex_;
    std::condition_variable aplicado_;
    bool rodando_ = false;  // the thread runs (under mutex_)
    uint64_t pedidos_ = 0;  // changes of the switches asked for (under mutex_)
    uint64_t vistos_ = 0;   // ... and seen by the thread (under mutex_)
    int despertador_[2] = {-1, -1};  // pipe that wakes the thread's poll
    std::thread thread_;
};

}  // namespace trp::tools
