#include "DisplayFailure.h"

#include "StartTexts.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

QString DisplayFailureLine(const QString& program, const QString& platform,
                           const QString& display) {
    // The command line's choice comes before the environment's, as Qt takes them; without
    // either, Qt starts on X11.
    QString platforms = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    if (platforms.isEmpty())
        platforms = QStringLiteral("xcb");
    bool x11 = false;
    // A list such as "wayland;xcb" is tried in turn, each name perhaps with ":options".
    for (const QString& name : platforms.split(u';'))
        x11 = x11 || name.section(u':', 0, 0) == u"xcb";
    QString reason;
    if (x11) {
        const QString x11Display = display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
        reason = x11Display.isEmpty() ? StartTexts::tr("DISPLAY is not set")
                                      : StartTexts::tr("no X server answers at %1").arg(x11Display);
    } else {
        reason = StartTexts::tr("the window system %1 does not start").arg(platforms);
    }
    return StartTexts::tr("%1: cannot open the display (%2)").arg(program, reason);
}

namespace {

// A null part of the context stays null, as the message handler was given it.
const char* OrNull(const QByteArray& part) {
    return part.isNull() ? nullptr : part.constData();
}

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QByteArray failureLine;
QtMessageHandler qtHandler = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt gives up on the display: what it wrote on the way is its own diagnosis, not the
        // user's concern.
        std::fflush(stdout);
        std::fputs(failureLine.constData(), stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldMutex);
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

} // namespace

DisplayConnectionWatch::DisplayConnectionWatch(QString line) {
    failureLine = (line + u'\n').toLocal8Bit();
    qtHandler = qInstallMessageHandler(HoldMessage);
}

DisplayConnectionWatch::~DisplayConnectionWatch() {
    Connected();
}

void DisplayConnectionWatch::Connected() {
    if (!std::exchange(watching_, false))
        return;
    qInstallMessageHandler(qtHandler);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(OrNull(message.file), message.line,
                                         OrNull(message.function), OrNull(message.category));
        qtHandler(message.type, context, message.text);
    }
}
