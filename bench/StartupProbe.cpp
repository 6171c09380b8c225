#include "StartupProbe.h"

#include "ChildProcess.h"
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Long enough for what a window does after its first paint: the focus, the caret, late paints.
constexpr int kIdleMilliseconds = 1000;

} // namespace

StartupProbe::StartupProbe(QObject* parent, std::string mappedFile)
    : QObject(parent), mappedFile_(std::move(mappedFile)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
        seen_ = true;
        mappedAtPaint_ = !mappedFile_.empty() && HasMappedFile(mappedFile_);
        const QSize size = static_cast<QWidget*>(watched)->window()->size();
        // Queued, so that it runs once the whole window is painted and handed to the server.
        QTimer::singleShot(0, this, [this, size] { Painted(size); });
    }
    return false;
}

void StartupProbe::Painted(QSize size) {
    std::printf("first_paint %lld\nwindow_width %d\nwindow_height %d\n",
                static_cast<long long>(MonotonicNanoseconds()), size.width(), size.height());
    std::fflush(stdout);
    QTimer::singleShot(kIdleMilliseconds, this, [this] {
        std::printf("idle_resident %zu\n", ResidentBytes());
        if (!mappedFile_.empty())
            std::printf("mapped_at_first_paint %d\nmapped_resident %zu\n", int(mappedAtPaint_),
                        MappedFileResidentBytes(mappedFile_));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
