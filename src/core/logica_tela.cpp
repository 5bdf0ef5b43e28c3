/*
 * Runs every entry point of a screen's logic through one counted, guarded path. executar wraps the
 * action in executarProtegido along with the registered timers, counts nesting so only the
 * outermost end calls EncerrarOperacao, and compares the connection-failure count before and
 * after. Timer ticks go through tiqueSePuder, which drops them while an action or a database wait
 * is under way. A reconnection replays the tick of each timer that is still active.
 */
#include "core/logica_tela.h"

#include "services/error_guard.h"
#include "services/tmd.h"

#include <QElapsedTimer>
#include <QTimer>

namespace trp {

LogicaTela::LogicaTela(TMD& md, QObject* parent) : QObject(parent), md_(md) {
    // The key is kept so the destructor can unregister the callback.
    chaveReconexao_ = md_.AoReconectar([this] { conexaoVoltou(); });
}

LogicaTela::~LogicaTela() { md_.RemoverAoReconectar(chaveReconexao_); }

void LogicaTela::conexaoVoltou() {
    // Queued: the return is noticed inside the data module's own timer.
    QTimer::singleShot(0, this, [this] {
        // timers_ and tiques_ are filled together, so the same index gives a timer and its tick.
        for (std::size_t i = 0; i < timers_.size(); ++i)
            if (timers_[i]->isActive()) tiqueSePuder(tiques_[i]);
    });
}

void (*LogicaTela::medidorDeTiques)(std::int64_t ns) = nullptr;

void LogicaTela::tiqueSePuder(const std::function<void()>& tique) {
    // A tick that arrives at a busy moment is dropped, not queued or nested.
    if (acoesEmCurso_ != 0 || md_.Aguardando()) return;
    if (!medidorDeTiques) {
        executar(tique, false);
        return;
    }
    QElapsedTimer relogio;
    relogio.start();
    executar(tique, false);
    medidorDeTiques(relogio.nsecsElapsed());
}

bool LogicaTela::Executar(const std::function<void()>& acao) { return executar(acao, true); }

bool LogicaTela::executar(const std::function<void()>& acao, bool doCozinheiro) {
    const std::uint64_t falhasAntes = md_.FalhasDeConexao();
    ++acoesEmCurso_;
    const bool concluida = executarProtegido(acao, timers_);
    if (--acoesEmCurso_ == 0) md_.EncerrarOperacao();
    // A changed count means at least one connection failure happened during the action.
    if (doCozinheiro && md_.FalhasDeConexao() != falhasAntes) md_.AcaoNaoRegistrada();
    return concluida;
}

void LogicaTela::registrarTimer(QTimer& timer, int intervaloMs, std::function<void()> tique) {
    timer.setInterval(intervaloMs);
    timers_.push_back(&timer);
    // The tick is copied here before the lambda below moves it, so both the list and the
    // connection get it.
    tiques_.push_back(tique);
    connect(&timer, &QTimer::timeout, this, [this, tique = std::move(tique)] { tiqueSePuder(tique); });
}

}  // namespace trp
