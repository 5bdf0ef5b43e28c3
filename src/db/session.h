#pragma once
// One attachment with its transactions and the thread that talks to it. Every call
// into the database client runs on that thread, never on the GUI thread: a network
// that stops answering without a reset (a pulled cable, a hung switch) blocks a
// receive until TCP gives up, about 15 minutes by Linux defaults, and the thread that
// waits must not be the one that draws the kitchen screen.
//
// The GUI submits a job and waits for it for a bounded time (services/tmd.h). A job
// that does not answer in time makes its session abandoned: the session is never
// waited on again and its thread lets the attachment go when that job returns (the
// network's return, or TCP giving up). It is not aborted from outside: the client's
// abort closes the socket under the blocked receive, whose descriptor the next attach
// may then take, leaving the receive waiting on another connection for good. A new
// session is made for the next attach.

#include "db/connection.h"
#include "db/transaction.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace trp::db {

// A job submitted to a session: done once its function returned or threw.
class Job {
public:
    explicit Job(std::function<void()> work) : work_(std::move(work)) {}

    bool done() const;
    // Waits on the calling thread up to the given time; true when done.
    bool waitFor(std::chrono::milliseconds time) const;
    // Runs when the job is done, on the session's thread (at once, on the calling
    // thread, when it is done already). Replaces the previous one; nullptr removes it.
    void onDone(std::function<void()> callback);
    // The job's exception, rethrown on the caller's thread; nothing when it succeeded.
    void rethrow() const;

private:
    friend class Session;
    void run();

    std::function<void()> work_;
    mutable std::mutex mutex_;
    mutable std::condition_variable cond_;
    bool done_ = false;
    std::exception_ptr error_;
    std::function<void()> onDone_;
};

class Session : public std::enable_shared_from_this<Session> {
public:
    static std::shared_ptr<Session> create();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Connection& connection() { return connection_; }
    // ReadCommittedNoWait: the writes.
    Transaction& principal() { return principal_; }
    // The server's defaults (snapshot, wait).
    Transaction& auxiliary() { return auxiliary_; }
    // Read only, read committed: the reads outside a write.
    Transaction& reading() { return reading_; }

    // Queues a job for the session's thread. A job of an abandoned session is not
    // run: it is done at once with ConnectionLostError.
    std::shared_ptr<Job> submit(std::function<void()> work);

    // Never blocks: marks the session abandoned and lets the session's thread end after
    // its current job, letting the attachment go and freeing the session. Its
    // remaining queued jobs fail.
    void abandon();
    bool abandoned() const;

    // Sessions abandoned whose thread has not ended yet (a receive still blocked).
    static int abandonedAlive();

private:
    Session();
    void loop(std::shared_ptr<Session> self);

    Connection connection_;
    Transaction principal_{connection_, TransactionKind::ReadCommittedNoWait};
    Transaction auxiliary_{connection_, TransactionKind::ServerDefault};
    Transaction reading_{connection_, TransactionKind::ReadOnlyReadCommitted};

    mutable std::mutex mutex_;
    std::condition_variable cond_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool abandoned_ = false;
    bool stop_ = false;
    bool threadRunning_ = false;
};

}  // namespace trp::db
