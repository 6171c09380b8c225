#pragma once

#include <QString>

// The one line that says why PROGRAM's window cannot open: PLATFORM is the window system asked
// for on the command line (empty for none) and DISPLAY the X display asked for there. Built while
// the command line's translations are at hand, before Qt connects.
QString DisplayFailureLine(const QString& program, const QString& platform, const QString& display);

// While it lives, Qt's messages are held back: the application connects to the display. If the
// connection fails, Qt's abort gives way to FAILURE_LINE on standard error and exit status 1;
// once connected, the messages held back go out as Qt would have written them.
class DisplayConnectionWatch {
public:
    explicit DisplayConnectionWatch(QString failureLine);
    DisplayConnectionWatch(const DisplayConnectionWatch&) = delete;
    DisplayConnectionWatch& operator=(const DisplayConnectionWatch&) = delete;
    ~DisplayConnectionWatch();

    // The application has its display: Qt's messages go out again.
    void Connected();

private:
    bool watching_ = true;
};
