/*
 * Runs jobs one after another on a second thread, with state_ as the signal between the two sides:
 * the owner sets Busy or Stopping, and the thread sets Idle once a job has ended. job_ and error_
 * have no lock; the release stores and acquire loads of state_ hand them over, so each side may
 * touch them only in its turn.
 */
#include "BackgroundJob.h"

#include <chrono>
#include <utility>

namespace cli {

BackgroundJob::~BackgroundJob() {
    if (!thread_.joinable())
        return;
    // Stopping must not be set during a job: Run would overwrite it with Idle afterwards and join
    // would never return.
    WaitWhile(Busy);
    state_.store(Stopping, std::memory_order_release);
    state_.notify_one();
    thread_.join();
}

void BackgroundJob::Start(std::function<void()> job) {
    job_ = std::move(job);
    state_.store(Busy, std::memory_order_release);
    if (thread_.joinable())
        state_.notify_one();
    else
        thread_ = std::thread([this] { Run(); });
}

void BackgroundJob::Wait() {
    WaitWhile(Busy);
    // The exchange empties error_, so a failure is thrown once and not again after the next job.
    if (error_)
        std::rethrow_exception(std::exchange(error_, nullptr));
}

void BackgroundJob::Run() {
    for (;;) {
        WaitWhile(Idle);
        if (state_.load(std::memory_order_acquire) == Stopping)
            return;
        try {
            job_();
        } catch (...) {
            error_ = std::current_exception();
        }
        state_.store(Idle, std::memory_order_release);
        state_.notify_one();
    }
}

void BackgroundJob::WaitWhile(State from) {
    // About as long as a job of the command-line program takes on a busy machine.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
    do {
        for (int spin = 0; spin < 64; ++spin) {
            if (state_.load(std::memory_order_acquire) != from)
                return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    } while (std::chrono::steady_clock::now() < until);
    while (state_.load(std::memory_order_acquire) == from)
        state_.wait(from, std::memory_order_acquire);
}

} // namespace cli
