#include "SearchRun.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace {

// How nice the search's threads are: the window's thread, at the usual 0, gets a core as soon as
// it wakes, however many climb beside it.
constexpr int kSearchNiceness = 10;

} // namespace

SearchRun::SearchRun(QObject* parent) : QObject(parent) {
    endedFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (endedFd_ >= 0) {
        endedNotifier_ = new QSocketNotifier(endedFd_, QSocketNotifier::Read, this);
        connect(endedNotifier_, &QSocketNotifier::activated, this, &SearchRun::Ended);
    } else {
        endedPoll_ = new QTimer(this);
        endedPoll_->setInterval(20);
        connect(endedPoll_, &QTimer::timeout, this, &SearchRun::Ended);
    }
}

SearchRun::~SearchRun() {
    if (thread_.joinable()) {
        cancel_ = true;
        quit_ = true;
        go_.release();
        thread_.join();
    }
    delete endedNotifier_;
    if (endedFd_ >= 0)
        close(endedFd_);
}

void SearchRun::Start(Text searched, std::shared_ptr<const LanguageModel> model,
                      SolverOptions options) {
    if (running_)
        return;
    cancel_ = false;
    options.cancel = &cancel_;
    seconds_ = options.seconds;
    searched_ = std::move(searched);
    model_ = std::move(model);
    options_ = std::move(options);
    running_ = true;
    clock_.start();
    if (endedPoll_)
        endedPoll_->start();
    if (!thread_.joinable())
        thread_ = std::thread(&SearchRun::Work, this);
    go_.release();
}

void SearchRun::Work() {
    // Only this thread's niceness, which the solver's threads take over as it starts them.
    // Where it cannot be lowered the search runs as it would anyway.
    setpriority(PRIO_PROCESS, id_t(gettid()), kSearchNiceness);
    for (;;) {
        go_.acquire();
        if (quit_)
            return;
        result_ = SolvePairing(searched_, *model_, options_);
        resultReady_.store(true, std::memory_order_release);
        const std::uint64_t one = 1;
        while (endedFd_ >= 0 && write(endedFd_, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
}

void SearchRun::Cancel() {
    cancel_ = true;
}

double SearchRun::Progress() const {
    if (!running_)
        return 0;
    return std::clamp(double(clock_.elapsed()) / 1000.0 / seconds_, 0.0, 1.0);
}

void SearchRun::Ended() {
    std::uint64_t count = 0;
    if (endedFd_ >= 0)
        (void)!read(endedFd_, &count, sizeof count);
    if (!running_ || !resultReady_.exchange(false, std::memory_order_acquire))
        return;
    running_ = false;
    if (endedPoll_)
        endedPoll_->stop();
    emit Finished();
}
