/*
 * Runs database work one job at a time on a detached thread, each session with its own connection.
 * create hands the thread a shared_ptr copy, so the session lives until both its callers and its
 * thread let go. submit queues a Job and loop runs the jobs in order; a Job records completion and
 * any exception under its mutex, wakes waiters and calls its onDone callback on the thread that
 * ran it. abandon stops the loop: the jobs still queued fail with ConnectionLostError, and the
 * attachment is dropped without talking to the server. A process-wide counter tracks abandoned
 * sessions whose thread is still alive.
 */
#include "db/session.h"

#include <atomic>
#include <thread>

namespace trp::db {

namespace {
std::atomic<int> abandonedSessionsAlive{0};
}

bool Job::done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

bool Job::waitFor(std::chrono::milliseconds time) const {
    std::unique_lock lock(mutex_);
    return cond_.wait_for(lock, time, [this] { return done_; });
}

void Job::onDone(std::function<void()> callback) {
    std::unique_lock lock(mutex_);
    // A job already done calls the callback at once on the caller's thread, outside the lock. Only
    // one callback is kept, and a later call replaces an earlier one.
    if (done_) {
        lock.unlock();
        if (callback) callback();
        return;
    }
    onDone_ = std::move(callback);
}

void Job::rethrow() const {
    std::lock_guard lock(mutex_);
    if (error_) std::rethrow_exception(error_);
}

void Job::run() {
    std::exception_ptr error;
    try {
        if (work_) work_();
    } catch (...) {
        error = std::current_exception();
    }
    work_ = nullptr;  // what the job captured goes with it, on this thread
    std::function<void()> callback;
    {
        std::lock_guard lock(mutex_);
        done_ = true;
        error_ = error;
        callback = std::move(onDone_);
        cond_.notify_all();
    }
    // The callback runs after the lock is released, so it can call done or rethrow on this same
    // job without deadlock.
    if (callback) callback();
}

// With an interval of 0, every attach tries the server again at once instead of repeating the last
// failure.
Session::Session() { connection_.setReattachInterval(std::chrono::milliseconds(0)); }

Session::~Session() = default;

std::shared_ptr<Session> Session::create() {
    std::shared_ptr<Session> session(new Session());
    session->threadRunning_ = true;
    std::thread(&Session::loop, session.get(), session).detach();
    return session;
}

std::shared_ptr<Job> Session::submit(std::function<void()> work) {
    auto job = std::make_shared<Job>(std::move(work));
    {
        std::lock_guard lock(mutex_);
        if (!abandoned_ && !stop_) {
            queue_.push_back(job);
            cond_.notify_one();
            return job;
        }
    }
    // After abandon, the job fails on the caller's thread, so the caller still gets a finished job
    // whose rethrow raises ConnectionLostError.
    job->work_ = [] { throw ConnectionLostError("a sessão com o banco de dados foi abandonada"); };
    job->run();
    return job;
}

void Session::loop(std::shared_ptr<Session> self) {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            // abandon wins over queued work: once it is set, the loop leaves at once, and pending
            // jobs fail below instead of running.
            cond_.wait(lock, [this] { return !queue_.empty() || abandoned_; });
            if (abandoned_) break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->run();
    }
    // Abandoned: what is left in the queue fails, and what the attachment holds is let
    // go without a word to the server (it rolls back when it sees the socket closed).
    std::deque<std::shared_ptr<Job>> rest;
    {
        std::lock_guard lock(mutex_);
        rest.swap(queue_);
    }
    for (auto& job : rest) {
        job->work_ = [] { throw ConnectionLostError("a sessão com o banco de dados foi abandonada"); };
        job->run();
    }
    connection_.dropLostAttachment();
    // Pairs with the increment in abandon: the count covers sessions that were abandoned but whose
    // thread has not yet finished.
    --abandonedSessionsAlive;
    self.reset();  // the last reference may be this one: the session ends here
}

void Session::abandon() {
    {
        std::lock_guard lock(mutex_);
        if (abandoned_) return;
        abandoned_ = true;
        cond_.notify_all();
    }
    ++abandonedSessionsAlive;
}

bool Session::abandoned() const {
    std::lock_guard lock(mutex_);
    return abandoned_;
}

int Session::abandonedAlive() { return abandonedSessionsAlive.load(); }

}  // namespace trp::db
