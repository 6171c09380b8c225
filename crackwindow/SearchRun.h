#pragma once

#include "LanguageModel.h"
#include "PairingSolver.h"
#include "Text.h"

#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <memory>
#include <semaphore>
#include <thread>

class QSocketNotifier;
class QTimer;

// One search at a time on a thread of its own, so that the window goes on answering: the solver
// knows nothing of Qt, and the window learns of its end by Finished, in its own thread.
//
// The thread runs at a lower priority, so the window shares no lock with it: a thread that is
// kept from a core while it holds one would hold the window too. It is started once and waits
// for each search; its searches are handed over and their ends told through the kernel alone.
class SearchRun : public QObject {
    Q_OBJECT
public:
    explicit SearchRun(QObject* parent = nullptr);
    // Cancels a search under way and waits for it.
    ~SearchRun() override;

    void Start(Text searched, std::shared_ptr<const LanguageModel> model, SolverOptions options);
    // Asks the search to stop; it ends with what it found, as at its time cap.
    void Cancel();
    bool Running() const { return running_; }
    bool Cancelled() const { return cancel_; }
    // The share of its time that the search has taken, 0 to 1.
    double Progress() const;
    const SolverResult& Result() const { return result_; }

signals:
    void Finished();

private:
    void Work();
    void Ended();

    bool running_ = false;
    std::atomic<bool> cancel_ = false;
    std::atomic<bool> quit_ = false;
    // The search handed over, read by the thread once it has been given the go.
    Text searched_;
    std::shared_ptr<const LanguageModel> model_;
    SolverOptions options_;
    SolverResult result_;
    std::atomic<bool> resultReady_ = false;
    std::counting_semaphore<> go_{0};
    // Written by the thread at the end of each search, read by the window's event loop; where
    // the process has no file left for it, the window asks now and then instead.
    int endedFd_ = -1;
    QSocketNotifier* endedNotifier_ = nullptr;
    QTimer* endedPoll_ = nullptr;
    std::thread thread_;
    QElapsedTimer clock_;
    double seconds_ = 1;
};
