#include "core/logica_tela.h"

#include "services/error_guard.h"
#include "services/tmd.h"

namespace trp {

bool LogicaTela::Executar(const std::function<void()>& acao) { return executar(acao, true); }

bool LogicaTela::executar(const std::function<void()>& acao, bool doCozinheiro) {
    const std::uint64_t falhasAntes = md_.FalhasDeConexao();
    ++acoesEmCurso_;
    const bool concluida = executarProtegido(acao, timers_);
    if (--acoesEmCurso_ == 0) md_.EncerrarOperacao();
    if (doCozinheiro && md_.FalhasDeConexao() != falhasAntes) md_.AcaoNaoRegistrada();
    return concluida;
}

void LogicaTela::registrarTimer(QTimer& timer, int intervaloMs, std::function<void()> tique) {
    timer.setInterval(intervaloMs);
    timers_.push_back(&timer);
    connect(&timer, &QTimer::timeout, this, [this, tique = std::move(tique)] {
        if (acoesEmCurso_ == 0) executar(tique, false);
    });
}

}  // namespace trp
