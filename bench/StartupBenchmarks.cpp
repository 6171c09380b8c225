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
// window's first paint, and the resident memory once the program is idle, for the program, for
// a minimal Qt Widgets window and for a window that draws the program's texts alone, run in
// turns.
namespace {

// Single starts spread by tens of milliseconds on a quiet machine. Each of the six orders of
// the three programs comes five times.
constexpr int kTurns = 30;
constexpr double kPaintWithinCaptions = 1.1;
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
};

bool RunOnce(const std::vector<std::string>& argv, const XServer& server,
             const std::string& runtimeDir, Startup& startup) {
    const ChildRun run = RunChild(argv, {{"DISPLAY", server.Display()},
                                         {"QT_QPA_PLATFORM", "xcb"},
                                         {"XDG_RUNTIME_DIR", runtimeDir}});
    std::map<std::string, double> figures;
    for (const auto& [name, value] : ParseFigures(run.output))
        figures[name] = value;
    if (!run.exited || !figures.count("first_paint") || !figures.count("idle_resident")) {
        std::fprintf(stderr, "%s did not start:\n%s\n", argv[0].c_str(), run.output.c_str());
        return false;
    }
    startup.seconds.push_back((figures["first_paint"] - double(run.spawnedAt)) / 1e9);
    startup.idleBytes.push_back(figures["idle_resident"]);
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

    enum { kForm1, kMinimal, kCaptions, kPrograms };
    const std::vector<std::string> programs[kPrograms] = {
        {(here / "startup_form1").string()},
        {(here / "startup_minimal").string()},
        {(here / "startup_captions").string(), captionsFile},
    };
    Startup startups[kPrograms];
    // The first run of each fills the caches of files and fonts; it is not counted. The main
    // window's writes the texts it shows for the captions window.
    Startup warmUp;
    std::vector<std::string> form1WithCaptions = programs[kForm1];
    form1WithCaptions.insert(form1WithCaptions.end(), {"--captions", captionsFile});
    bool ok = RunOnce(form1WithCaptions, server, runtimeDir, warmUp) &&
              RunOnce(programs[kMinimal], server, runtimeDir, warmUp) &&
              RunOnce(programs[kCaptions], server, runtimeDir, warmUp);
    // The order of the starts changes from turn to turn through all six: a start right after
    // the main window's is slower than one right after the minimal window's.
    int order[kPrograms] = {kForm1, kMinimal, kCaptions};
    for (int turn = 0; ok && turn < kTurns; ++turn) {
        for (int k = 0; ok && k < kPrograms; ++k)
            ok = RunOnce(programs[order[k]], server, runtimeDir, startups[order[k]]);
        std::next_permutation(std::begin(order), std::end(order));
    }
    std::filesystem::remove_all(runtimeDir);
    if (!ok)
        return 1;

    const Startup& ours = startups[kForm1];
    const Startup& bare = startups[kMinimal];
    const Startup& texts = startups[kCaptions];
    const double start = Median(ours.seconds), bareStart = Median(bare.seconds),
                 textsStart = Median(texts.seconds);
    const double idle = Median(ours.idleBytes), bareIdle = Median(bare.idleBytes),
                 textsIdle = Median(texts.idleBytes);
    const double ratio = PairedRatio(ours.seconds, bare.seconds);
    const double textsRatio = PairedRatio(ours.seconds, texts.seconds);
    std::printf("Start-up under Xvfb, medians of %d runs in turns:\n", kTurns);
    std::printf("  main window:     first paint %6.1f ms, idle resident %6.1f MB\n", start * 1e3,
                idle / kMiB);
    std::printf("  minimal window:  first paint %6.1f ms, idle resident %6.1f MB\n",
                bareStart * 1e3, bareIdle / kMiB);
    std::printf("  captions window: first paint %6.1f ms, idle resident %6.1f MB\n\n",
                textsStart * 1e3, textsIdle / kMiB);
    ReportResultRows({
        {"start-up: to first paint, Xvfb", Significant(start * 1e3) + " ms",
         "minimal " + Significant(bareStart * 1e3) + " ms", Significant(ratio) + "x", "< 200 ms",
         Verdict(start < kStartupLimit)},
        {"start-up: first paint beside its texts alone", Significant(start * 1e3) + " ms",
         "captions " + Significant(textsStart * 1e3) + " ms", Significant(textsRatio) + "x",
         "≤ 1.1x", Verdict(textsRatio <= kPaintWithinCaptions)},
        {"start-up: idle resident memory", Significant(idle / kMiB) + " MB",
         "minimal " + Significant(bareIdle / kMiB) + " MB", Significant(idle / bareIdle) + "x",
         "≤ 1.5x", Verdict(idle <= kMemoryWithinMinimal * bareIdle)},
    });
    return 0;
}
