#pragma once
// What every screen's logic class shares: the timers it owns and the guard around
// every entry point. A screen is a logic class (state, timers, the work of every
// key, touch and tick) and a form (Tfrm...) that only draws and forwards; the logic
// runs without the form, in tests and benchmarks.
//
//   class TRPQuenzoLogica : public LogicaTela { ... };        // the logic
//   class TelaTRPQuenzo { virtual void ItensAlterados() {} };  // what it asks the form
//   class TfrmTRPQuenzo : ..., private TelaTRPQuenzo { ... };  // the form

#include "core/dialogos.h"

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

namespace trp {

class TMD;

class LogicaTela : public QObject {
public:
    // The screen's timers tick at once when the connection comes back, so fresh data
    // follows the return instead of the next interval.
    explicit LogicaTela(TMD& md, QObject* parent = nullptr);
    ~LogicaTela() override;

    // Runs an entry point (a key, a button, a touch, a tick) under the general error
    // handler: an error shows its message and abandons the action, and the screen's
    // timers are put back as they were before it, so a database hiccup never leaves
    // the screen without its refresh. When the outermost action ends, a transaction it
    // left open is rolled back (TMD::EncerrarOperacao). False when the action was
    // abandoned. A cook's action (not a tick) that met a lost connection is marked as
    // not recorded (TMD::AcaoNaoRegistrada), which the title bar's mark tells.
    bool Executar(const std::function<void()>& acao);
    // The same for a timer's tick, which records nothing of the cook's.
    bool ExecutarTique(const std::function<void()>& tique) { return executar(tique, false); }

    // True while an action runs (its modal dialog runs an event loop).
    bool acaoEmCurso() const { return acoesEmCurso_ > 0; }

    // Told the wall time of every timer's tick that ran, when set (benchmarks).
    static void (*medidorDeTiques)(std::int64_t ns);

protected:
    // Makes a timer of the logic's: ticks run under Executar, and a tick that arrives
    // while another action runs (inside its modal dialog) or while the GUI waits for a
    // database call is skipped, not nested.
    void registrarTimer(QTimer& timer, int intervaloMs, std::function<void()> tique);

private:
    bool executar(const std::function<void()>& acao, bool doCozinheiro);
    void tiqueSePuder(const std::function<void()>& tique);
    void conexaoVoltou();

    TMD& md_;
    TelaAberta telaAberta_;
    std::vector<QTimer*> timers_;
    std::vector<std::function<void()>> tiques_;  // each timer's tick, in timers_'s order
    int chaveReconexao_ = 0;
    int acoesEmCurso_ = 0;
};

}  // namespace trp
