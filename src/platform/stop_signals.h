#pragma once
// The stop the system asks of the program: SIGTERM (a service manager, a shutdown),
// SIGINT (Ctrl+C) and SIGHUP (the end of the session), brought into the Qt event
// loop. The handlers only write to a pipe; a socket notifier on the pipe runs the
// program's orderly stop on the thread that installed them. Should that stop hang (a
// detach that never returns), the process ends by the same signal once the deadline
// has passed, so nothing can keep it alive after the system asked it to stop.

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace trp::platform {

class StopSignals : public QObject {
public:
    // Installs the handlers of SIGTERM, SIGINT and SIGHUP (once per process; a later
    // object takes over the delivery). onStop runs once, in the event loop, with the
    // first signal received.
    StopSignals(std::chrono::milliseconds deadline, std::function<void(int signalNumber)> onStop,
                QObject* parent = nullptr);
    // Stops the delivery to onStop. The handlers stay: a signal that arrives later
    // still ends the process by the deadline.
    ~StopSignals() override;

    // Blocks SIGTERM, SIGINT and SIGHUP in the calling thread and in every thread it
    // starts afterwards, and takes them on a thread of its own (sigwait), which asks
    // for the stop. No handler can then take them first: the database client installs
    // its own, which shuts its attachments down and, with a request under way on the
    // network, could leave the program stuck before it ever saw the signal. Call it
    // first thing in main(), before any thread is started.
    static void takeOnOwnThread();

    // Asks for the stop as the handler does: safe inside a signal handler and from any
    // thread. 0 asks without naming the signal (the database client's own thread,
    // which does not know which one it saw).
    static void request(int signalNumber) noexcept;
    // The first signal that asked for the stop, SIGTERM for a stop asked without one;
    // 0 while none was asked.
    static int requested() noexcept;
    // Ends the process by the signal's default action, so the parent sees that the
    // program ended on that signal (a shell reports 128 + the signal's number).
    [[noreturn]] static void endBySignal(int signalNumber);

private:
    void deliver();

    std::function<void(int)> onStop_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool delivered_ = false;
};

}  // namespace trp::platform
