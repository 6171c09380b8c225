#pragma once

#include <QObject>

// Built into a program whose start-up is timed from outside. When the program has finished its
// first paint it prints "first_paint NANOSECONDS" on the monotonic clock; once it has been idle
// for a while it prints "idle_resident BYTES" and ends the program's message loop.
class StartupProbe : public QObject {
public:
    StartupProbe();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Painted();
    bool seen_ = false;
};
