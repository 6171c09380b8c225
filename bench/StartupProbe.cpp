#include "StartupProbe.h"

#include "ChildProcess.h"
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {

// Long enough for what a window does after its first paint: the focus, the caret, late paints.
constexpr int kIdleMilliseconds = 1000;

} // namespace

StartupProbe::StartupProbe() {
    QCoreApplication::instance()->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
        seen_ = true;
        // Queued, so that it runs once the whole window is painted and handed to the server.
        QTimer::singleShot(0, this, [this] { Painted(); });
    }
    return false;
}

void StartupProbe::Painted() {
    std::printf("first_paint %lld\n", static_cast<long long>(MonotonicNanoseconds()));
    std::fflush(stdout);
    QTimer::singleShot(kIdleMilliseconds, this, [] {
        std::printf("idle_resident %zu\n", ResidentBytes());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
