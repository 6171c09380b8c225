#include "Application.h"
#include "ChildProcess.h"
#include "FiveLetterBlocks.h"
#include "Form1Fixture.h"
#include "GermanProse.h"
#include "Median.h"
#include "ProcessMemory.h"
#include "ResultTable.h"
#include "Substitution.h"
#include "TextCleaning.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The main window on texts of 100 KB to 10 MB: the time from a button press until the window
// has painted its result, beside the time a bare QPlainTextEdit, configured like our text box,
// takes to show the same text. Each size runs in two processes of its own, one the window and
// one the bare text box, so that the peaks of resident memory are their own.
namespace {

constexpr std::size_t kKB = 1024;
constexpr std::size_t kMB = 1024 * kKB;

// A key of 26 letters for the bare text box; which one does not change the cost.
const Text kKey = "QWERTYUIOPASDFGHJKLZXCVBNM";

struct Step {
    const char* name;    // in the children's output
    const char* caption; // in the report
    bool output;         // the box it paints: the output box, else the input box
    // The figure of the box's wrap mode after the step, where the two processes must agree.
    const char* wrap = nullptr;
};

// In the order both processes run them. The paste is the clipboard and Ctrl+V into the box,
// which has the focus already, as a user pastes after a click into it.
const Step kSteps[] = {
    {"paste", "paste, Ctrl+V", false},
    {"clean", "Eingabetext bereinigen", false, "wrap_clean"},
    {"encode", "Encode", true, "wrap_encode"},
    {"blocks_in", "Fünfer-Blöcke (input)", false, "wrap_blocks_in"},
    {"plain_in", "Blöcke löschen (input)", false},
    {"blocks_out", "Fünfer-Blöcke (output)", true},
    {"plain_out", "Blöcke löschen (output)", true},
};

std::string SizeName(std::size_t size) {
    return size >= kMB ? std::to_string(size / kMB) + " MB" : std::to_string(size / kKB) + " KB";
}

// Short texts vary more from run to run, and cost less to repeat.
int RepetitionsFor(std::size_t size) {
    return size <= 100 * kKB ? 9 : size <= kMB ? 5 : 3;
}

void Drain() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Set when the parent hands out turns: each timed step waits for its turn and says when it is
// done, so that the window and the bare box take the same step one right after the other.
bool takesTurns = false;

void AwaitTurn() {
    std::string line;
    if (takesTurns)
        std::getline(std::cin, line);
}

void EndTurn() {
    if (takesTurns) {
        std::printf("done\n");
        std::fflush(stdout);
    }
}

// Notes the paint events of a text box's viewport.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QPlainTextEdit& box) : box_(box) {
        box.viewport()->installEventFilter(this);
    }
    QPlainTextEdit& Box() const { return box_; }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }

private:
    QPlainTextEdit& box_;
};

// Seconds from the start of the action to the end of the text box's first paint after it.
// The queued events run first, as the message loop would run them; what they left unpainted
// is painted at once.
double TimeToPaint(PaintWatch& watch, const std::function<void()>& action) {
    Drain();
    AwaitTurn();
    watch.painted = false;
    const auto start = std::chrono::steady_clock::now();
    action();
    QCoreApplication::processEvents();
    if (!watch.painted)
        watch.Box().viewport()->repaint();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Drain();
    EndTurn();
    return took.count();
}

using Samples = std::map<std::string, std::vector<double>>;

// The click into the box that comes before the paste; in the window it scrolls the form. The
// window opens with the focus in the box, so the first run is left out, in both processes alike.
void TimeFocus(PaintWatch& watch, int repetition, Samples& samples) {
    QWidget* box = &watch.Box();
    const double took = TimeToPaint(watch, [box] { box->setFocus(Qt::MouseFocusReason); });
    if (repetition > 0)
        samples["focus"].push_back(took);
}

// A page down from the top, and a page up from the end, each timed three times.
void TimeScrolling(PaintWatch& watch, Samples& samples) {
    QScrollBar* bar = watch.Box().verticalScrollBar();
    for (int i = 0; i < 3; ++i) {
        bar->setValue(0);
        Drain();
        samples["scroll_top"].push_back(
            TimeToPaint(watch, [bar] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }));
    }
    for (int i = 0; i < 3; ++i) {
        TimeToPaint(watch, [bar] { bar->setValue(bar->maximum()); });
        samples["scroll_end"].push_back(
            TimeToPaint(watch, [bar] { bar->triggerAction(QAbstractSlider::SliderPageStepSub); }));
    }
    TimeToPaint(watch, [bar] { bar->setValue(0); });
}

// Every sample of every figure, so that the parent can set each run of a step beside the same
// run of the other process.
void PrintFigures(const Samples& samples) {
    for (const auto& [name, values] : samples) {
        std::printf("%s", name.c_str());
        for (const double value : values)
            std::printf(" %.9g", value);
        std::printf("\n");
    }
}

Samples ParseSamples(const std::string& output) {
    Samples samples;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        std::vector<double> values;
        fields >> name;
        for (double value = 0; fields >> value;)
            values.push_back(value);
        if (!name.empty() && !values.empty() && fields.eof())
            samples[name] = values;
    }
    return samples;
}

// The peak of resident memory while one step runs, above what was resident before it.
class StepPeak {
public:
    StepPeak() : reset_(ResetPeakResident()), before_(ResidentBytes()) {}
    void Print(const char* step) const {
        if (!reset_)
            return;
        std::printf("%s_resident_before %zu\n%s_peak %zu\n", step, before_, step,
                    PeakResidentBytes());
    }

private:
    bool reset_;
    std::size_t before_;
};

// How one process takes the steps: the action of each, and what comes between them.
struct Driver {
    PaintWatch& input;
    PaintWatch& output;
    std::map<std::string, std::function<void()>> actions; // by the step's name
    std::function<void()> reset;                          // before each repetition but the first
    std::function<void()> afterPaste = [] {};
    std::function<void()> beforeEncode = [] {};
};

// The steps, repeated, and every sample printed for the parent.
void Replay(const Driver& driver, int repetitions) {
    Samples samples;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        if (repetition > 0)
            TimeToPaint(driver.input, driver.reset);
        TimeFocus(driver.input, repetition, samples);
        for (const Step& step : kSteps) {
            const std::string name = step.name;
            if (name == "encode")
                driver.beforeEncode();
            PaintWatch& watch = step.output ? driver.output : driver.input;
            if (name == "clean") {
                const StepPeak peak;
                samples[name].push_back(TimeToPaint(watch, driver.actions.at(name)));
                if (repetition == 0)
                    peak.Print("clean");
            } else {
                samples[name].push_back(TimeToPaint(watch, driver.actions.at(name)));
            }
            if (step.wrap)
                samples[step.wrap].push_back(watch.Box().wordWrapMode());
            if (name == "paste")
                driver.afterPaste();
            if (name == "clean")
                TimeScrolling(watch, samples);
        }
    }
    PrintFigures(samples);
}

// The real window, driven as a user drives it.
int RunWindow(std::size_t size, int repetitions) {
    const auto form = fixture::NewForm1();
    PaintWatch input(*form->Memo1), output(*form->Memo2);
    const QString pasted = fixture::Q(GermanProse(size));
    auto click = [](QWidget* button) { return [button] { fixture::Click(button); }; };
    Replay({.input = input,
            .output = output,
            .actions = {{"paste", [&] { fixture::Paste(form->Memo1, pasted); }},
                        {"clean", click(form->BitBtn3)},
                        {"encode", click(form->Button1)},
                        {"blocks_in", click(form->BitBtn1)},
                        {"plain_in", click(form->BitBtn1)},
                        {"blocks_out", click(form->BitBtn2)},
                        {"plain_out", click(form->BitBtn2)}},
            .reset = click(form->BitBtn7),
            .beforeEncode =
                [&] {
                    fixture::Click(form->BitBtn5);
                    fixture::Click(form->BitBtn6);
                }},
           repetitions);
    return 0;
}

void ConfigureLike(QPlainTextEdit& bare, const QPlainTextEdit& memo) {
    bare.setFont(memo.font());
    bare.setPalette(memo.palette());
    bare.setFrameStyle(memo.frameStyle());
    bare.setLineWidth(memo.lineWidth());
    bare.setLineWrapMode(memo.lineWrapMode());
    bare.setVerticalScrollBarPolicy(memo.verticalScrollBarPolicy());
    bare.setHorizontalScrollBarPolicy(memo.horizontalScrollBarPolicy());
    bare.resize(memo.size());
}

// What Qt needs to show the window's texts: a bare QPlainTextEdit for each text box, with the
// same font, colours, frame, size and wrap mode, that is handed each result as a QString.
int RunDisplay(std::size_t size, int repetitions) {
    forms::InitializeQtSettings();
    // One active window, as the main window is, with a button to take the focus from the boxes
    // as the window's buttons take it when they are pressed.
    QWidget window;
    QPlainTextEdit input(&window), output(&window);
    QPushButton button("OK", &window);
    {
        TForm1 model;
        ConfigureLike(input, *model.Memo1);
        ConfigureLike(output, *model.Memo2);
        window.resize(model.size());
    }
    output.move(input.width(), 0);
    button.move(0, input.height());
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 1;
    PaintWatch inputWatch(input), outputWatch(output);

    const Text prose = GermanProse(size);
    const Text clean = CleanInputText(prose);
    const Text substituted = Substitute(clean, kKey);
    const QString pasted = fixture::Q(prose);
    const QString cleanText = fixture::Q(clean);
    const QString outputText = fixture::Q(substituted);
    const QString cleanBlocks = fixture::Q(FiveLetterBlocks(clean));
    const QString outputBlocks = fixture::Q(FiveLetterBlocks(substituted));
    auto show = [](QPlainTextEdit& box, const QString& text) {
        const QTextOption::WrapMode mode = TMemo::WrapModeFor(text);
        // Emptied before a new wrap mode, which would lay out the text the box still holds.
        return [&box, &text, mode] {
            if (mode != box.wordWrapMode()) {
                box.clear();
                box.setWordWrapMode(mode);
            }
            box.setPlainText(text);
        };
    };

    // Both boxes emptied in one step, as the window's reset empties both.
    Replay({.input = inputWatch,
            .output = outputWatch,
            .actions = {{"paste", [&] { fixture::Paste(&input, pasted); }},
                        {"clean", show(input, cleanText)},
                        {"encode", show(output, outputText)},
                        {"blocks_in", show(input, cleanBlocks)},
                        {"plain_in", show(input, cleanText)},
                        {"blocks_out", show(output, outputBlocks)},
                        {"plain_out", show(output, outputText)}},
            .reset =
                [&] {
                    input.clear();
                    output.clear();
                },
            .afterPaste = [&] { button.setFocus(Qt::MouseFocusReason); }},
           repetitions);
    return 0;
}

int RunChildMode(int argc, char** argv) {
    // Offscreen, so that no X server or window manager takes part in the figures; on a screen
    // that holds the whole window, as the window tests' does.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KC_OFFSCREEN_SCREEN);
    QApplication application(argc, argv);
    const std::string mode = argv[2];
    const std::size_t size = std::stoull(argv[3]);
    const int repetitions = std::stoi(argv[4]);
    takesTurns = argc > 5 && std::string(argv[5]) == "turns";
    return mode == "window" ? RunWindow(size, repetitions) : RunDisplay(size, repetitions);
}

using Figures = std::map<std::string, double>;

struct SizeRun {
    std::size_t size = 0;
    // A step's time is the least of its runs; scrolling counts at its worst, the first page
    // after a new text as much as any other; memory is taken once.
    Figures window, display;
    // Each run of a step against the same run of the bare box, the median of these ratios.
    Figures ratio;
    std::size_t windowPeak = 0, displayPeak = 0; // whole processes
};

Figures Summary(const Samples& samples) {
    Figures figures;
    for (const auto& [name, values] : samples) {
        if (name.rfind("scroll_", 0) == 0)
            figures[name] = *std::max_element(values.begin(), values.end());
        else
            figures[name] = *std::min_element(values.begin(), values.end());
    }
    return figures;
}

// The window and the bare box run side by side, each step of one right after the same step
// of the other, so that what else the machine does at a moment weighs on both alike.
bool RunSize(std::size_t size, int repetitions, SizeRun& run) {
    run.size = size;
    auto start = [&](const char* mode) {
        return std::make_unique<Child>(
            std::vector<std::string>{OwnPath(), "--child", mode, std::to_string(size),
                                     std::to_string(repetitions), "turns"});
    };
    const auto window = start("window"), display = start("display");
    std::pair<Samples, Samples> samples;
    for (bool windowRuns = true, displayRuns = true; windowRuns || displayRuns;) {
        if (windowRuns)
            windowRuns = window->Turn();
        if (displayRuns)
            displayRuns = display->Turn();
    }
    for (const bool ours : {true, false}) {
        const ChildRun child = (ours ? window : display)->Finish();
        if (!child.exited) {
            std::fprintf(stderr, "the %s run of %s failed:\n%s\n", ours ? "window" : "display",
                         SizeName(size).c_str(), child.output.c_str());
            return false;
        }
        (ours ? samples.first : samples.second) = ParseSamples(child.output);
        (ours ? run.windowPeak : run.displayPeak) = child.peakResidentBytes;
    }
    run.window = Summary(samples.first);
    run.display = Summary(samples.second);
    for (const Step& step : kSteps) {
        const std::vector<double>& ours = samples.first.at(step.name);
        const std::vector<double>& bare = samples.second.at(step.name);
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(ours.size(), bare.size()); ++i)
            ratios.push_back(ours[i] / bare[i]);
        run.ratio[step.name] = Median(ratios);
    }
    return true;
}

std::string Milliseconds(double seconds) {
    return Significant(seconds * 1e3) + " ms";
}

std::string Megabytes(double bytes) {
    return Significant(bytes / kMiB) + " MB";
}

std::string Times(double ratio) {
    return Significant(ratio) + "x";
}

// A tenfold text costs no more than linearly more; a little above ten is measuring noise and
// the caches, quadratic would be a hundred.
constexpr double kLinearGrowth = 13;
constexpr double kWithinDisplay = 1.2;
constexpr double kScrollLimit = 0.1;

void Report(const std::vector<SizeRun>& runs) {
    std::printf("\nMain window against a bare QPlainTextEdit showing the same text "
                "(time to painted, least of several runs):\n");
    auto line = [](const std::string& step, const SizeRun& run, const std::string& window,
                   const std::string& display, const std::string& ratio) {
        std::printf("%s %s %s %s %s\n", PadRight(step, 26).c_str(),
                    PadLeft(SizeName(run.size), 7).c_str(), PadLeft(window, 10).c_str(),
                    PadLeft(display, 10).c_str(), PadLeft(ratio, 7).c_str());
    };
    std::printf("%s %s %s %s %s\n", PadRight("step", 26).c_str(), PadLeft("size", 7).c_str(),
                PadLeft("window", 10).c_str(), PadLeft("display", 10).c_str(),
                PadLeft("ratio", 7).c_str());
    for (const SizeRun& run : runs) {
        for (const Step& step : kSteps) {
            line(step.caption, run, Milliseconds(run.window.at(step.name)),
                 Milliseconds(run.display.at(step.name)), Times(run.ratio.at(step.name)));
        }
        for (const auto& [figure, caption] : {std::pair{"focus", "focus into the input box"},
                                              std::pair{"scroll_top", "page down from the top"},
                                              std::pair{"scroll_end", "page up from the end"}})
            line(caption, run, Milliseconds(run.window.at(figure)),
                 Milliseconds(run.display.at(figure)), "");
        line("peak of the whole run", run, Megabytes(double(run.windowPeak)),
             Megabytes(double(run.displayPeak)), "");
        for (const char* wrap : {"wrap_clean", "wrap_encode", "wrap_blocks_in"}) {
            if (run.window.at(wrap) != run.display.at(wrap))
                std::printf("the bare text box wrapped differently at %s\n", wrap);
        }
    }

    // One row a step, its sizes side by side.
    std::vector<ResultRow> rows;
    auto join = [&runs](auto figure) {
        std::string joined;
        for (const SizeRun& run : runs)
            joined += (joined.empty() ? "" : " / ") + figure(run);
        return joined;
    };
    for (const Step& step : kSteps) {
        std::string missed;
        for (const SizeRun& run : runs) {
            if (run.ratio.at(step.name) > kWithinDisplay)
                missed += (missed.empty() ? " " : ", ") + SizeName(run.size);
        }
        auto milliseconds = [&step](const Figures SizeRun::*figures) {
            return [&step, figures](const SizeRun& run) {
                return Significant((run.*figures).at(step.name) * 1e3);
            };
        };
        rows.push_back(
            {std::string("window: ") + step.caption, join(milliseconds(&SizeRun::window)) + " ms",
             join(milliseconds(&SizeRun::display)) + " ms",
             join([&](const SizeRun& run) { return Significant(run.ratio.at(step.name)); }) + "x",
             "≤ 1.2x", missed.empty() ? Verdict(true) : Verdict(false) + missed});
    }
    // A tenfold text, from the next smaller size to the largest; the step that grows most.
    if (runs.size() >= 2) {
        const SizeRun& small = runs[runs.size() - 2];
        const SizeRun& large = runs.back();
        const double limit = kLinearGrowth * double(large.size) / double(small.size) / 10;
        const Step* worst = nullptr;
        double growth = 0;
        // Where a step grows faster but costs no more than the display at the largest size,
        // the growth is the display's own.
        bool display = true;
        for (const Step& step : kSteps) {
            const double grew = large.window.at(step.name) / small.window.at(step.name);
            if (grew > limit)
                display = display && large.ratio.at(step.name) <= kWithinDisplay;
            if (grew > growth) {
                growth = grew;
                worst = &step;
            }
        }
        const double displayGrowth = large.display.at(worst->name) / small.display.at(worst->name);
        rows.push_back({"window: growth " + SizeName(small.size) + " → " + SizeName(large.size) +
                            ", most in " + worst->caption,
                        Times(growth), "display " + Times(displayGrowth), "",
                        "≤ " + Significant(limit) + "x (linear)",
                        growth <= limit ? Verdict(true)
                        : display       ? "Qt's"
                                        : Verdict(false)});
    }
    const SizeRun& largest = runs.back();
    const std::string size = SizeName(largest.size);
    if (largest.window.count("clean_peak") && largest.display.count("clean_peak")) {
        const double ours =
            largest.window.at("clean_peak") - largest.window.at("clean_resident_before");
        const double display =
            largest.display.at("clean_peak") - largest.display.at("clean_resident_before");
        const double limit = display + 3.0 * double(largest.size);
        rows.push_back({"window: peak memory, cleaning " + size, "+" + Megabytes(ours),
                        "display +" + Megabytes(display), "",
                        "≤ display + 3x text: +" + Megabytes(limit), Verdict(ours <= limit)});
    }
    const double scroll =
        std::max(largest.window.at("scroll_top"), largest.window.at("scroll_end"));
    const double displayScroll =
        std::max(largest.display.at("scroll_top"), largest.display.at("scroll_end"));
    rows.push_back({"window: a page of Memo1 after cleaning " + size, Milliseconds(scroll),
                    "display " + Milliseconds(displayScroll), "", "< 100 ms",
                    Verdict(scroll < kScrollLimit)});
    std::printf("\n");
    ReportResultRows(rows);
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::string(argv[1]) == "--child")
        return RunChildMode(argc, argv);
    std::vector<std::size_t> sizes = {100 * kKB, kMB, 10 * kMB};
    // --sizes=BYTES,BYTES,... for a shorter run while working on the window.
    if (argc == 2 && std::string(argv[1]).rfind("--sizes=", 0) == 0) {
        sizes.clear();
        std::string list = std::string(argv[1]).substr(8);
        for (std::size_t start = 0; start < list.size();) {
            const std::size_t end = std::min(list.find(',', start), list.size());
            sizes.push_back(std::stoull(list.substr(start, end - start)));
            start = end + 1;
        }
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--sizes=BYTES,BYTES,...]\n", argv[0]);
        return 2;
    }
    std::vector<SizeRun> runs;
    for (const std::size_t size : sizes) {
        std::printf("window benchmark on %s ...\n", SizeName(size).c_str());
        std::fflush(stdout);
        SizeRun run;
        if (!RunSize(size, RepetitionsFor(size), run))
            return 1;
        runs.push_back(run);
    }
    Report(runs);
    return 0;
}
