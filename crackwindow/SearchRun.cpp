#include "SearchRun.h"

#include <QDeadlineTimer>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

// How nice the search's threads are: the window's thread, at the usual 0, gets a core as soon as
// it wakes, however many climb beside it.
constexpr int kSearchNiceness = 10;

// The thread of one search. A subclass rather than QThread::create, whose std::invoke and
// call_once would make the program ask the dynamic loader for thread-local storage.
class SearchThread : public QThread {
public:
    SearchThread(Text searched, std::shared_ptr<const LanguageModel> model, SolverOptions options,
                 SolverResult& result)
        : searched_(std::move(searched)), model_(std::move(model)), options_(std::move(options)),
          result_(result) {}

protected:
    void run() override {
        // Only this thread's niceness, which the solver's threads take over as it starts them.
        // Where it cannot be lowered the search runs as it would anyway.
        setpriority(PRIO_PROCESS, id_t(gettid()), kSearchNiceness);
        result_ = SolvePairing(searched_, *model_, options_);
    }

private:
    Text searched_;
    std::shared_ptr<const LanguageModel> model_;
    SolverOptions options_;
    SolverResult& result_;
};

} // namespace

SearchRun::SearchRun(QObject* parent) : QObject(parent) {}

SearchRun::~SearchRun() {
    cancel_ = true;
    if (thread_)
        ended_.push_back(thread_);
    for (QThread* thread : ended_) {
        thread->wait();
        delete thread;
    }
}

void SearchRun::Start(Text searched, std::shared_ptr<const LanguageModel> model,
                      SolverOptions options) {
    if (thread_)
        return;
    DeleteEnded();
    cancel_ = false;
    options.cancel = &cancel_;
    seconds_ = options.seconds;
    clock_.start();
    thread_ = new SearchThread(std::move(searched), std::move(model), std::move(options), result_);
    connect(thread_, &QThread::finished, this, &SearchRun::Ended);
    thread_->start();
}

void SearchRun::Cancel() {
    cancel_ = true;
}

double SearchRun::Progress() const {
    if (!thread_)
        return 0;
    return std::clamp(double(clock_.elapsed()) / 1000.0 / seconds_, 0.0, 1.0);
}

void SearchRun::Ended() {
    // Its work is done, but it says so before its last code has run: to delete it now would
    // wait, and hold the window until a thread of lower priority gets a core again.
    ended_.push_back(thread_);
    thread_ = nullptr;
    DeleteEnded();
    emit Finished();
}

void SearchRun::DeleteEnded() {
    std::erase_if(ended_, [](QThread* thread) {
        if (!thread->wait(QDeadlineTimer(0)))
            return false;
        delete thread;
        return true;
    });
}
