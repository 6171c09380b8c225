#include "ChildProcess.h"
#include "Median.h"
#include "ProcessMemory.h"
#include "ResultTable.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

// Start-up under an X server of its own: from the start of the process to the end of the
// window's first paint, and the resident memory once the program is idle, run in turns: the main
// window beside a minimal Qt Widgets window and beside a window that draws the main window's
// texts alone; the window that breaks the cipher beside a minimal window of its size.
namespace {

// Single starts spread by tens of milliseconds on a quiet machine. Each program starts in each
// place of a turn equally often.
constexpr int kTurns = 30;
constexpr double kPaintWithinCaptions = 1.1;
constexpr double kKnackenPaintWithinMinimal = 1.3;
constexpr double kMemoryWithinMinimal = 1.5;
constexpr double kStartupLimit = 0.2; // seconds

// Xvfb on a display it picks itself, so that it never races another server for a number.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string displayFd = std::to_string(fds[1]);
        const char* args[] = {"Xvfb",      "-displayfd", displayFd.c_str(),
                              "-screen",   "0",          "1600x1000x24",
                              "-nolisten", "tcp",        nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(args), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = 0;
            close(fds[0]);
            return;
        }
        // The server writes its number once it accepts clients.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            display_ = ":" + number;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

struct Startup {
    std::vector<double> seconds;
    std::vector<double> idleBytes;
    std::vector<double> mappedBytes;
    int mappedAtPaint = 0; // runs in which the mapped file was there at the first paint
};

// One program's start: its command line and environment, and what its probe printed.
struct Program {
    std::vector<std::string> argv;
    Environment environment = {};
    Startup startup = {};
    std::map<std::string, double> last = {}; // the figures of its last run
};

bool RunOnce(Program& program, const XServer& server, const std::string& runtimeDir) {
    Environment environment = {{"DISPLAY", server.Display()},
                               {"QT_QPA_PLATFORM", "xcb"},
                               {"XDG_RUNTIME_DIR", runtimeDir},
                               {"XDG_CONFIG_HOME", runtimeDir}};
    environment.insert(environment.end(), program.environment.begin(), program.environment.end());
    const ChildRun run = RunChild(program.argv, environment);
    std::map<std::string, double>& figures = program.last;
    figures.clear();
    for (const auto& [name, value] : ParseFigures(run.output))
        figures[name] = value;
    if (!run.exited || !figures.count("first_paint") || !figures.count("idle_resident")) {
        std::fprintf(stderr, "%s did not start:\n%s\n", program.argv[0].c_str(),
                     run.output.c_str());
        return false;
    }
    Startup& startup = program.startup;
    startup.seconds.push_back((figures["first_paint"] - double(run.spawnedAt)) / 1e9);
    startup.idleBytes.push_back(figures["idle_resident"]);
    startup.mappedBytes.push_back(figures["mapped_resident"]);
    startup.mappedAtPaint += figures["mapped_at_first_paint"] > 0;
    return true;
}

// Each run beside the run of the other program in the same turn, so that what else the
// machine does at a moment weighs on both alike.
double PairedRatio(const std::vector<double>& ours, const std::vector<double>& theirs) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
        ratios.push_back(ours[i] / theirs[i]);
    return Median(ratios);
}

std::string Milliseconds(double seconds) {
    return Significant(seconds * 1e3) + " ms";
}

std::string Megabytes(double bytes) {
    return Significant(bytes / kMiB) + " MB";
}

} // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: startup_benchmarks (no arguments)\n");
        return 2;
    }
    const std::filesystem::path here = std::filesystem::path(OwnPath()).parent_path();
    const XServer server;
    if (server.Display().empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    char pattern[] = "/tmp/kamasutra-startup-XXXXXX";
    const char* runtimeDir = mkdtemp(pattern);
    if (!runtimeDir)
        return 1;
    const std::string captionsFile = std::string(runtimeDir) + "/captions";
    auto path = [&here](const char* name) { return (here / name).string(); };

    enum { kForm1, kMinimal, kCaptions, kKnacken, kKnackenMinimal, kPrograms };
    Program programs[kPrograms] = {
        {{path("startup_form1")}},
        {{path("startup_minimal")}},
        {{path("startup_captions"), captionsFile}},
        // In the program's own language.
        {{path("startup_knacken")}, {{"LC_ALL", "de_DE.UTF-8"}}},
        {{path("startup_minimal")}},
    };
    // The first run of each fills the caches of files and fonts; it is not counted. The main
    // window's writes the texts it shows for the captions window, the breaking window's gives
    // the size of its minimal window.
    Program form1WithCaptions = programs[kForm1];
    form1WithCaptions.argv.insert(form1WithCaptions.argv.end(), {"--captions", captionsFile});
    bool ok = RunOnce(form1WithCaptions, server, runtimeDir) &&
              RunOnce(programs[kKnacken], server, runtimeDir);
    if (ok) {
        const auto& knacken = programs[kKnacken].last;
        programs[kKnackenMinimal].argv.push_back(std::to_string(int(knacken.at("window_width"))));
        programs[kKnackenMinimal].argv.push_back(std::to_string(int(knacken.at("window_height"))));
        programs[kKnacken].startup = {};
        for (const int k : {kMinimal, kCaptions, kKnackenMinimal}) {
            Program warmUp = programs[k];
            ok = ok && RunOnce(warmUp, server, runtimeDir);
        }
    }
    // Each program starts first, second, ... equally often, and after each of the others about
    // as often, in rotations of the order forwards and backwards: a start right after the main
    // window's is slower than one right after the minimal window's.
    for (int turn = 0; ok && turn < kTurns; ++turn) {
        for (int k = 0; ok && k < kPrograms; ++k) {
            const int place = (turn + k) % kPrograms;
            ok = RunOnce(programs[(turn / kPrograms) % 2 ? kPrograms - 1 - place : place], server,
                         runtimeDir);
        }
    }
    std::filesystem::remove_all(runtimeDir);
    if (!ok)
        return 1;

    const Startup& ours = programs[kForm1].startup;
    const Startup& bare = programs[kMinimal].startup;
    const Startup& texts = programs[kCaptions].startup;
    const Startup& knacken = programs[kKnacken].startup;
    const Startup& knackenBare = programs[kKnackenMinimal].startup;
    const double start = Median(ours.seconds), bareStart = Median(bare.seconds);
    const double idle = Median(ours.idleBytes), bareIdle = Median(bare.idleBytes);
    const double knackenStart = Median(knacken.seconds),
                 knackenBareStart = Median(knackenBare.seconds);
    const double knackenIdle = Median(knacken.idleBytes),
                 knackenBareIdle = Median(knackenBare.idleBytes),
                 model = Median(knacken.mappedBytes);
    const double ratio = PairedRatio(ours.seconds, bare.seconds);
    const double textsRatio = PairedRatio(ours.seconds, texts.seconds);
    const double knackenRatio = PairedRatio(knacken.seconds, knackenBare.seconds);
    std::printf("Start-up under Xvfb, medians of %d runs in turns:\n", kTurns);
    auto line = [](const char* name, const Startup& startup) {
        std::printf("  %-28s first paint %6.1f ms, idle resident %6.1f MB\n", name,
                    Median(startup.seconds) * 1e3, Median(startup.idleBytes) / kMiB);
    };
    line("main window:", ours);
    line("minimal window:", bare);
    line("captions window:", texts);
    line("breaking window:", knacken);
    std::printf("    of which the letter model's resident pages %.1f MB\n", model / kMiB);
    line(("minimal window, " + programs[kKnackenMinimal].argv[1] + "x" +
          programs[kKnackenMinimal].argv[2] + ":")
             .c_str(),
         knackenBare);
    std::printf("\n");
    const double knackenMemoryLimit = kMemoryWithinMinimal * knackenBareIdle + model;
    ReportResultRows({
        {"start-up: to first paint, Xvfb", Milliseconds(start),
         "minimal " + Milliseconds(bareStart), Significant(ratio) + "x", "< 200 ms",
         Verdict(start < kStartupLimit)},
        {"start-up: first paint beside its texts alone", Milliseconds(start),
         "captions " + Milliseconds(Median(texts.seconds)), Significant(textsRatio) + "x", "≤ 1.1x",
         Verdict(textsRatio <= kPaintWithinCaptions)},
        {"start-up: idle resident memory", Megabytes(idle), "minimal " + Megabytes(bareIdle),
         Significant(idle / bareIdle) + "x", "≤ 1.5x",
         Verdict(idle <= kMemoryWithinMinimal * bareIdle)},
        {"knacken: to first paint, Xvfb", Milliseconds(knackenStart),
         "minimal " + Milliseconds(knackenBareStart), Significant(knackenRatio) + "x",
         "≤ 1.3x and < 200 ms",
         Verdict(knackenRatio <= kKnackenPaintWithinMinimal && knackenStart < kStartupLimit)},
        {"knacken: letter model mapped after the first paint",
         knacken.mappedAtPaint ? "before it in " + std::to_string(knacken.mappedAtPaint) + " of " +
                                     std::to_string(kTurns)
                               : "after it in all " + std::to_string(kTurns),
         "", "", "after it", Verdict(knacken.mappedAtPaint == 0)},
        {"knacken: idle resident memory", Megabytes(knackenIdle),
         "minimal " + Megabytes(knackenBareIdle) + " + model " + Megabytes(model),
         Significant(knackenIdle / knackenBareIdle) + "x", "≤ 1.5x minimal + model",
         Verdict(knackenIdle <= knackenMemoryLimit)},
    });
    return 0;
}
