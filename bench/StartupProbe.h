#pragma once

#include <QObject>

#include <string>

// Built into a program whose start-up is timed from outside. When the program has finished its
// first paint it prints "first_paint NANOSECONDS" on the monotonic clock, "window_width" and
// "window_height" of the window painted; once it has been idle for a while it prints "idle_resident
// BYTES", and for the files whose path ends in mappedFile, where one is given,
// "mapped_at_first_paint 0|1" (whether one was mapped at the first paint event) and
// "mapped_resident BYTES"; then it ends the program's message loop.
class StartupProbe : public QObject {
public:
    explicit StartupProbe(QObject* parent = nullptr, std::string mappedFile = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Painted(QSize size);
    std::string mappedFile_;
    bool seen_ = false;
    bool mappedAtPaint_ = false;
};
