#pragma once
// The program's general error handler and the guard around every entry point
// (a button, a key, a timer tick): an error shows its message and abandons that
// one action; the timers it switched off are put back as they were before it.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

namespace trp {

// Shows the message of the exception being handled (call inside a catch block).
void TratarExcecaoGeral();

// Runs an action under the general error handler. The timers named are restored to
// their active/inactive state from before the action when it fails, so a database
// hiccup never leaves a kitchen screen without its refresh. Returns false when the
// action was abandoned.
bool executarProtegido(const std::function<void()>& acao, const std::vector<QTimer*>& timers = {});

// Remembers whether timers were running and puts that back when destroyed, unless
// dismissed. The guard uses it; long handlers can use it directly.
class TimerRestorer {
public:
    explicit TimerRestorer(const std::vector<QTimer*>& timers);
    ~TimerRestorer();
    void dismiss() { dismissed_ = true; }

private:
    std::vector<std::pair<QPointer<QTimer>, bool>> states_;  // a timer may die with its window
    bool dismissed_ = false;
};

}  // namespace trp
