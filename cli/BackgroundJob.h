#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace cli {

// One job at a time on a second thread, so that the caller can go on with other work beside it;
// the thread starts with the first job. Jobs are short and follow each other closely, so each
// side spins a while before it sleeps: waking a thread costs more than a short job.
class BackgroundJob {
public:
    BackgroundJob() = default;
    // Waits for the job under way, then ends the thread.
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Hands on job; the one before must have been waited for.
    void Start(std::function<void()> job);
    // Until the job handed on last has run; throws what it threw.
    void Wait();

private:
    enum State { Idle, Busy, Stopping };

    void Run();
    // Until state_ is no longer from.
    void WaitWhile(State from);

    std::atomic<State> state_{Idle};
    std::function<void()> job_;
    std::exception_ptr error_;
    std::thread thread_;
};

} // namespace cli
