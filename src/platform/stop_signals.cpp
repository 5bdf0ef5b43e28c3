#include "platform/stop_signals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace trp::platform {

namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Process-wide, since signal handlers see only globals. The pipes stay open for the
// life of the process: a handler may write to them at any moment, also during exit.
std::atomic<int> requestedSignal{0};
std::atomic<bool> stopAsked{false};
std::atomic<long long> deadlineMs{0};
int loopPipe[2] = {-1, -1};      // read by the event loop's notifier
int watchdogPipe[2] = {-1, -1};  // read by the thread that bounds the stop

// A handler never blocks on a full pipe; the watchdog blocks on its reading end.
bool makePipe(int fds[2], bool blockingRead) {
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    if (blockingRead) ::fcntl(fds[0], F_SETFL, 0);
    return true;
}

void wake(int fd) noexcept {
    if (fd < 0) return;
    const char byte = 1;
    const ssize_t written = ::write(fd, &byte, 1);
    (void)written;  // a full pipe already holds a wake-up
}

void onSignal(int signalNumber) {
    const int savedErrno = errno;
    StopSignals::request(signalNumber);
    errno = savedErrno;
}

void watchdog() {
    char byte = 0;
    while (::read(watchdogPipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(deadlineMs.load()));
    // The orderly stop did not finish in time: nothing is left uncommitted by now.
    StopSignals::endBySignal(StopSignals::requested());
}

void installOnce() {
    static const bool installed = [] {
        if (!makePipe(loopPipe, false) || !makePipe(watchdogPipe, true)) return false;
        std::thread(watchdog).detach();
        // A signal taken before the pipes existed still starts the deadline.
        if (StopSignals::requested() != 0) wake(watchdogPipe[1]);
        struct sigaction action {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (const int s : kSignals) ::sigaction(s, &action, nullptr);
        return true;
    }();
    (void)installed;
}
}  // namespace

StopSignals::StopSignals(std::chrono::milliseconds deadline, std::function<void(int)> onStop, QObject* parent)
    : QObject(parent), onStop_(std::move(onStop)) {
    deadlineMs = deadline.count();
    installOnce();
    if (loopPipe[0] < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(loopPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { deliver(); });
    // A signal that arrived before this object was made is delivered too.
    if (requested() != 0) QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
}

StopSignals::~StopSignals() = default;

void StopSignals::takeOnOwnThread() {
    static const bool taken = [] {
        sigset_t set;
        sigemptyset(&set);
        for (const int s : kSignals) sigaddset(&set, s);
        if (::pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return false;
        std::thread([set] {
            for (;;) {
                int signalNumber = 0;
                if (::sigwait(&set, &signalNumber) == 0) request(signalNumber);
            }
        }).detach();
        return true;
    }();
    (void)taken;
}

void StopSignals::deliver() {
    char bytes[64];
    while (::read(loopPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (delivered_ || requested() == 0) return;
    delivered_ = true;
    if (onStop_) onStop_(requested());
}

void StopSignals::request(int signalNumber) noexcept {
    int none = 0;
    if (signalNumber > 0) requestedSignal.compare_exchange_strong(none, signalNumber);
    stopAsked = true;
    wake(loopPipe[1]);
    wake(watchdogPipe[1]);
}

int StopSignals::requested() noexcept {
    if (const int s = requestedSignal.load()) return s;
    return stopAsked ? SIGTERM : 0;
}

void StopSignals::endBySignal(int signalNumber) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signalNumber, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);  // a signal whose default action does not end the process
}

}  // namespace trp::platform
