/*
 * Logs any exception that escapes a user action, shows it in an error box, and lets a guarded
 * action fail without changing the running state of the given timers. executarProtegido creates a
 * TimerRestorer before it runs the action. On success it dismisses the restorer, so the action's
 * own timer changes stand. On any exception it calls TratarExcecaoGeral from inside its catch
 * block, and the restorer's destructor then puts the timers back.
 */
#include "services/error_guard.h"

#include "services/dialogs_service.h"
#include "services/registro.h"
#include "services/registro_textos.h"
#include "db/db_error.h"
#include "db/value.h"

#include <QPointer>
#include <QTimer>
#include <exception>

namespace trp {

void TratarExcecaoGeral() {
    try {
        // Rethrowing the exception being handled lets the clauses below sort it by type; with no
        // exception in flight this rethrow calls std::terminate.
        throw;
    } catch (const db::ConnectionLostError&) {
        // The data module has already told the user once; every refresh tick until
        // the server is back would otherwise repeat it.
    } catch (const db::DbError& e) {
        // The log gets the code and a filtered copy of the server text, while the dialog shows the
        // server message unfiltered.
        registrarErro(QStringLiteral("Ação abandonada, erro do banco de dados %1: %2")
                          .arg(e.code())
                          .arg(MensagemDoBancoParaRegistro(e.message())));
        dialogs().caixaMensagem(e.message(), TipoCaixa::Erro);
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("Ação abandonada: %1").arg(QString::fromUtf8(e.what())));
        dialogs().caixaMensagem(QString::fromUtf8(e.what()), TipoCaixa::Erro);
    } catch (...) {
        registrarErro(QStringLiteral("Ação abandonada: erro desconhecido"));
        dialogs().caixaMensagem(QStringLiteral("Erro desconhecido."), TipoCaixa::Erro);
    }
}

TimerRestorer::TimerRestorer(const std::vector<QTimer*>& timers) {
    for (QTimer* t : timers)
        if (t) states_.emplace_back(t, t->isActive());
}

TimerRestorer::~TimerRestorer() {
    if (dismissed_) return;
    for (auto& [timer, active] : states_) {
        if (!timer) continue;
        // Only a timer whose state differs from the recorded one is touched, so a timer still
        // running is not restarted.
        if (active && !timer->isActive()) timer->start();
        if (!active && timer->isActive()) timer->stop();
    }
}

bool executarProtegido(const std::function<void()>& acao, const std::vector<QTimer*>& timers) {
    TimerRestorer restorer(timers);
    try {
        acao();
        // The restorer lives to the end of the function, so on failure the timers are restored
        // only after the error dialog returns.
        restorer.dismiss();
        return true;
    } catch (...) {
        TratarExcecaoGeral();
        return false;
    }
}

}  // namespace trp
