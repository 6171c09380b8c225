#include "SearchRun.h"

#include <QThread>

#include <algorithm>
#include <utility>

SearchRun::SearchRun(QObject* parent) : QObject(parent) {}

SearchRun::~SearchRun() {
    if (thread_) {
        cancel_ = true;
        thread_->wait();
        delete thread_;
    }
}

void SearchRun::Start(Text searched, std::shared_ptr<const LanguageModel> model,
                      SolverOptions options) {
    if (thread_)
        return;
    cancel_ = false;
    options.cancel = &cancel_;
    seconds_ = options.seconds;
    clock_.start();
    thread_ = QThread::create(
        [this, searched = std::move(searched), model = std::move(model),
         options = std::move(options)] { result_ = SolvePairing(searched, *model, options); });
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
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;
    emit Finished();
}
