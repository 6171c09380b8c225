#pragma once

#include "LanguageModel.h"
#include "PairingSolver.h"
#include "Text.h"

#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

class QThread;

// One search at a time on a thread of its own, so that the window goes on answering: the solver
// knows nothing of Qt, and the window learns of its end by Finished, in its own thread.
class SearchRun : public QObject {
    Q_OBJECT
public:
    explicit SearchRun(QObject* parent = nullptr);
    // Cancels a search under way and waits for it.
    ~SearchRun() override;

    void Start(Text searched, std::shared_ptr<const LanguageModel> model, SolverOptions options);
    // Asks the search to stop; it ends with what it found, as at its time cap.
    void Cancel();
    bool Running() const { return thread_ != nullptr; }
    bool Cancelled() const { return cancel_; }
    // The share of its time that the search has taken, 0 to 1.
    double Progress() const;
    const SolverResult& Result() const { return result_; }

signals:
    void Finished();

private:
    void Ended();
    // Deletes the threads of ended searches that have left their last code, and keeps the rest.
    void DeleteEnded();

    QThread* thread_ = nullptr;
    // Threads whose searches have ended: a thread that has said so may still be on its way out.
    std::vector<QThread*> ended_;
    std::atomic<bool> cancel_ = false;
    SolverResult result_;
    QElapsedTimer clock_;
    double seconds_ = 1;
};
