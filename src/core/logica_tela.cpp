#include "core/logica_tela.h"

#include "services/error_guard.h"
#include "services/tmd.h"

namespace trp {

bool LogicaTela::Executar(const std::function<void()>& acao) {
    ++acoesEmCurso_;
    const bool concluida = executarProtegido(acao, timers_);
    if (--acoesEmCurso_ == 0) md_.EncerrarOperacao();
    return concluida;
}

void LogicaTela::registrarTimer(QTimer& timer, int intervaloMs, std::function<void()> tique) {
    timer.setInterval(intervaloMs);
    timers_.push_back(&timer);
    connect(&timer, &QTimer::timeout, this, [this, tique = std::move(tique)] {
        if (acoesEmCurso_ == 0) Executar(tique);
    });
}

}  // namespace trp
