#include "Cp1252.h"
#include "CrackText.h"
#include "CrackWindow.h"
#include "GermanProse.h"
#include "HeldOutShortTexts.h"
#include "KeyAlphabet.h"
#include "KeyGrid.h"
#include "LetterChart.h"
#include "Median.h"
#include "Pairing.h"
#include "Program.h"
#include "ResultTable.h"
#include "Substitution.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

// The window that breaks the cipher, offscreen, driven by real events as a user drives it: a key
// changed in the key cells and a character typed into the cipher text, each timed to the end of
// the paint of the plain text and the chart, on texts of 1 KB to 100 KB; the event loop's longest
// stall while a search runs; and the time from a click on "Knacken" to the answer painted, on
// held-out texts of 60 letters.
namespace {

constexpr std::size_t kKB = 1024;
constexpr std::size_t kSizes[] = {1 * kKB, 10 * kKB, 100 * kKB};
constexpr int kChanges = 15; // key changes and typed characters at each size
constexpr std::size_t kLetters = 60;
constexpr std::size_t kTexts = 15;
constexpr int kRounds = 3;
constexpr double kFrame = 0.016;        // seconds
constexpr double kAnswerTarget = 0.150; // seconds, the median
constexpr int kSearchDeadline = 30'000; // milliseconds, for a search of one second

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Drain() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

template <class Widget> Widget* Named(const QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) {
        std::fprintf(stderr, "knacken_benchmarks: the window has no %s\n", name);
        std::exit(1);
    }
    return widget;
}

// Notes the paint events of some widgets.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::vector<QWidget*> widgets) : widgets_(std::move(widgets)) {
        for (QWidget* widget : widgets_)
            widget->installEventFilter(this);
        painted_.assign(widgets_.size(), false);
    }
    void Reset() { painted_.assign(widgets_.size(), false); }
    bool Painted(std::size_t k) const { return painted_[k]; }
    // What the queued events left unpainted, painted at once.
    void PaintTheRest() {
        for (std::size_t k = 0; k < widgets_.size(); ++k)
            if (!painted_[k])
                widgets_[k]->repaint();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            for (std::size_t k = 0; k < widgets_.size(); ++k)
                if (widgets_[k] == watched)
                    painted_[k] = true;
        return false;
    }

private:
    std::vector<QWidget*> widgets_;
    std::vector<bool> painted_;
};

// Seconds from the start of the action to the end of the watched widgets' paint after it: the
// queued events run first, as the message loop would run them, then what they left unpainted
// is painted.
double TimeToPaint(PaintWatch& watch, const std::function<void()>& action) {
    Drain();
    watch.Reset();
    const Clock::time_point start = Clock::now();
    action();
    QCoreApplication::processEvents();
    watch.PaintTheRest();
    const double took = SecondsSince(start);
    Drain();
    return took;
}

// The window and the controls the benchmark drives.
struct Window {
    CrackWindow& window;
    QPlainTextEdit* cipher;
    QPlainTextEdit* plain;
    KeyGrid* grid;
    LetterChart* chart;
    QPushButton* crack;
};

// A new cipher text, pasted over the old as a user pastes it.
void PasteCipherText(const Window& w, const QString& text) {
    QApplication::clipboard()->setText(text);
    w.cipher->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.cipher, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.cipher, Qt::Key_V, Qt::ControlModifier);
    Drain();
}

struct SizeFigures {
    std::size_t size = 0;
    std::vector<double> keyChanges, typed;
};

// Each key change types the next of these letters on the cell of the one before, which pairs them.
constexpr char kCellLetters[] = "ENIRSTAD";

SizeFigures TimeEditing(const Window& w, std::size_t size, std::mt19937_64& random) {
    SizeFigures figures{size, {}, {}};
    const std::string prose = forms::LinesToQString(GermanProse(size)).toStdString();
    PasteCipherText(w, QString::fromStdString(DecodeAsWritten(RandomPairing(random), prose)));
    PaintWatch watch({w.plain->viewport(), w.chart});
    for (int k = 0; k <= kChanges; ++k) {
        KeyCell* cell = w.grid->Cell(kCellLetters[k % 8] - 'A');
        const char partner = kCellLetters[(k + 1) % 8];
        cell->setFocus(Qt::TabFocusReason);
        Drain();
        const double took = TimeToPaint(watch, [cell, partner] { QTest::keyClick(cell, partner); });
        // The first pairs the letters of a key that did not stand yet.
        if (k > 0)
            figures.keyChanges.push_back(took);
    }
    w.cipher->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.cipher, Qt::Key_End, Qt::ControlModifier);
    for (int k = 0; k < kChanges; ++k)
        figures.typed.push_back(
            TimeToPaint(watch, [&w, k] { QTest::keyClick(w.cipher, char('a' + k % 26)); }));
    return figures;
}

// A timer of 1 ms beside the window in its event loop: the longest time between two of its ticks
// is the longest the window did not answer.
class LoopGaps {
public:
    LoopGaps() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
            last_ = now;
            if (tick_)
                tick_();
        });
    }
    // Runs the loop from first on until done, asked at each tick, says so; false at the deadline.
    bool Run(const std::function<void()>& first, const std::function<bool()>& done) {
        QEventLoop loop;
        bool finished = false;
        tick_ = [&] {
            if (done()) {
                finished = true;
                loop.quit();
            }
        };
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(kSearchDeadline);
        QTimer::singleShot(0, &loop, first);
        last_ = Clock::now();
        timer_.start();
        loop.exec();
        timer_.stop();
        tick_ = nullptr;
        return finished;
    }
    double Longest() const { return longest_; }

private:
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
    std::function<void()> tick_;
};

struct Search {
    double answer = 0;     // seconds from the click to the plain text painted
    double longestGap = 0; // seconds
    bool solved = false;
};

// Qt's offscreen platform says at each new size of the window that it keeps no size hints.
QtMessageHandler qtMessages = nullptr;

void QuietAboutSizeHints(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints")))
        qtMessages(type, context, text);
}

// A click on "Knacken" within the event loop, then the loop until the plain text has been
// painted with the answer.
bool RunSearch(const Window& w, const std::string& plain, Search& search) {
    // What the paste before left is done first, its layout's own events and their paint too, so
    // that the first gap is the click's.
    for (int k = 0; k < 8; ++k)
        Drain();
    PaintWatch watch({w.plain->viewport()});
    LoopGaps gaps;
    Clock::time_point clicked;
    bool answered = false;
    const bool done = gaps.Run(
        [&] {
            clicked = Clock::now();
            QTest::mouseClick(w.crack, Qt::LeftButton);
            watch.Reset();
        },
        [&] {
            // A paint of the plain text once the search has ended is the answer's; the tick
            // after it comes once the paint is done.
            if (answered)
                return true;
            if (!w.window.Searching() && watch.Painted(0)) {
                search.answer = SecondsSince(clicked);
                answered = true;
            } else if (w.window.Searching()) {
                watch.Reset();
            }
            return false;
        });
    search.longestGap = gaps.Longest();
    search.solved = w.plain->toPlainText().toStdString() == plain;
    if (!done)
        std::fprintf(stderr, "knacken_benchmarks: no answer within %d s\n", kSearchDeadline / 1000);
    return done;
}

std::string Milliseconds(double seconds) {
    return Significant(seconds * 1e3) + " ms";
}

std::string SizeName(std::size_t size) {
    return std::to_string(size / kKB) + " KB";
}

// Medians at each size, "a / b / c ms", and the sizes over a frame.
ResultRow FrameRow(const std::string& figure, const std::vector<SizeFigures>& sizes,
                   std::vector<double> SizeFigures::*samples) {
    std::string ours, missed;
    for (const SizeFigures& size : sizes) {
        const double median = Median(size.*samples);
        ours += (ours.empty() ? "" : " / ") + Significant(median * 1e3);
        if (median > kFrame)
            missed += (missed.empty() ? " " : ", ") + SizeName(size.size);
    }
    return {
        figure, ours + " ms",           "frame 16 ms",
        "",     "≤ 16 ms up to 100 KB", missed.empty() ? Verdict(true) : Verdict(false) + missed};
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen, so that no X server takes part in the figures; on a screen that holds the
    // window.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KC_OFFSCREEN_SCREEN);
    QApplication application(argc, argv);
    qtMessages = qInstallMessageHandler(QuietAboutSizeHints);
    if (argc != 1) {
        std::fprintf(stderr, "usage: knacken_benchmarks (no arguments)\n");
        return 2;
    }
    // The window's settings (its size) neither read from the user's nor written there.
    QStandardPaths::setTestModeEnabled(true);
    InstallTranslations(application, QLocale(QLocale::German, QLocale::Germany));
    CrackWindow crackWindow(QString::fromLatin1(KC_LANGUAGE_MODEL));
    crackWindow.show();
    crackWindow.activateWindow();
    if (!QTest::qWaitForWindowActive(&crackWindow) ||
        !QTest::qWaitFor([&] { return crackWindow.ModelReady(); }, 10'000)) {
        std::fprintf(stderr, "knacken_benchmarks: the window did not open with its model: %s\n",
                     qPrintable(crackWindow.ModelError()));
        return 1;
    }
    const Window w{crackWindow,
                   Named<QPlainTextEdit>(crackWindow, "cipherText"),
                   Named<QPlainTextEdit>(crackWindow, "plainText"),
                   Named<KeyGrid>(crackWindow, "keyGrid"),
                   crackWindow.findChild<LetterChart*>(),
                   Named<QPushButton>(crackWindow, "crack")};
    if (!w.chart) {
        std::fprintf(stderr, "knacken_benchmarks: the window has no chart\n");
        return 1;
    }

    std::mt19937_64 random(20270103);
    std::vector<SizeFigures> sizes;
    for (const std::size_t size : kSizes)
        sizes.push_back(TimeEditing(w, size, random));

    // The largest text searched: what the search leaves to the window is the most there.
    const std::string prose = forms::LinesToQString(GermanProse(kSizes[2])).toStdString();
    PasteCipherText(w, QString::fromStdString(DecodeAsWritten(RandomPairing(random), prose)));
    Search large;
    if (!RunSearch(w, prose, large))
        return 1;

    // The texts and keys of the solver's whole processes.
    std::mt19937 draws(20261225);
    const RandomDraw draw = [&](int n) { return int(draws() % unsigned(n)); };
    std::vector<std::pair<Text, Text>> texts; // plain, cipher
    for (const Text& plain : FirstLetters(HeldOutTestDocuments(KC_HELD_OUT_TEXT), kLetters, kTexts))
        texts.emplace_back(plain, Substitute(plain, RandomAlphabet(draw)));
    if (texts.empty()) {
        std::fprintf(stderr, "knacken_benchmarks: no held-out texts in %s\n", KC_HELD_OUT_TEXT);
        return 1;
    }
    std::vector<double> answers, gaps;
    int solved = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& [plain, cipher] : texts) {
            PasteCipherText(w, QString::fromStdString(cipher));
            Search search;
            if (!RunSearch(w, plain, search))
                return 1;
            answers.push_back(search.answer);
            gaps.push_back(search.longestGap);
            solved += search.solved;
        }
    }

    const double shortGap = *std::max_element(gaps.begin(), gaps.end());
    std::printf("The window that breaks the cipher, offscreen, medians (worst) of %d:\n", kChanges);
    for (const SizeFigures& size : sizes) {
        auto worst = [](const std::vector<double>& values) {
            return *std::max_element(values.begin(), values.end());
        };
        std::printf("  %7s: key change %7.2f ms (%7.2f), typed character %7.2f ms (%7.2f)\n",
                    SizeName(size.size).c_str(), Median(size.keyChanges) * 1e3,
                    worst(size.keyChanges) * 1e3, Median(size.typed) * 1e3,
                    worst(size.typed) * 1e3);
    }
    std::printf("  %s searched: answer after %.1f ms, longest gap of the event loop %.2f ms\n",
                SizeName(kSizes[2]).c_str(), large.answer * 1e3, large.longestGap * 1e3);
    std::printf("  %zu letters, %zu texts, %d rounds: answer after %.1f ms at the median "
                "(%.1f-%.1f), %d of %zu solved, longest gap %.2f ms (median of the searches "
                "%.2f ms)\n\n",
                kLetters, texts.size(), kRounds, Median(answers) * 1e3,
                *std::min_element(answers.begin(), answers.end()) * 1e3,
                *std::max_element(answers.begin(), answers.end()) * 1e3, solved, answers.size(),
                shortGap * 1e3, Median(gaps) * 1e3);

    const double longestGap = std::max(shortGap, large.longestGap);
    const double answer = Median(answers);
    ReportResultRows({
        FrameRow("knacken: key change, text and chart repainted", sizes, &SizeFigures::keyChanges),
        FrameRow("knacken: typed character, counts and chart", sizes, &SizeFigures::typed),
        {"knacken: longest stall of the window while searching",
         Milliseconds(shortGap) + " / " + Milliseconds(large.longestGap),
         "60 letters / " + SizeName(kSizes[2]), "", "≤ 16 ms", Verdict(longestGap <= kFrame)},
        {"knacken: 60 letters, click to answer shown", Milliseconds(answer),
         "solved " + std::to_string(solved) + " of " + std::to_string(answers.size()), "",
         "≤ 150 ms (median)", Verdict(answer <= kAnswerTarget)},
    });
    return 0;
}
