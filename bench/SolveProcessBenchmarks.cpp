#include "ChildProcess.h"
#include "HeldOutShortTexts.h"
#include "KeyAlphabet.h"
#include "Median.h"
#include "ResultTable.h"
#include "Substitution.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// kamasutra solve as a user starts it, one process for each text with one thread: short
// held-out German texts solved whole, and the start of the program with its letter model, beside
// a program that does nothing and cat, run in turns. Then a thousand such texts, one a line, in
// one process with --lines.
//   solve_process_benchmarks KAMASUTRA EMPTY-PROGRAM
namespace {

constexpr std::size_t kLetters = 60;
constexpr std::size_t kTexts = 15;
constexpr int kRounds = 3;
constexpr int kStarts = 31;
constexpr std::size_t kLines = 1000;
constexpr double kSolveTarget = 0.1;   // seconds, the median
constexpr double kStartTarget = 0.015; // seconds, the median
constexpr double kMemoryLimit = 48.0;  // MB, peak resident

// Passages of kLetters letters side by side in each document, for --lines.
std::vector<Text> LineTexts(const std::vector<Text>& documents) {
    std::vector<Text> passages;
    for (const Text& document : documents)
        for (std::size_t at = 0; at + kLetters <= document.size(); at += kLetters)
            passages.push_back(document.substr(at, kLetters));
    return Spread(passages, kLines);
}

struct Timing {
    std::vector<double> seconds;
    double peakMB = 0;

    bool Run(const std::vector<std::string>& argv) {
        const ChildRun run = RunChild(argv);
        if (!run.exited) {
            std::fprintf(stderr, "solve_process_benchmarks: %s failed:\n%s\n", argv[0].c_str(),
                         run.output.c_str());
            return false;
        }
        seconds.push_back(double(run.endedAt - run.spawnedAt) / 1e9);
        peakMB = std::max(peakMB, double(run.peakResidentBytes) / (1024.0 * 1024.0));
        return true;
    }
    double Middle() const { return Median(seconds); }
    std::string Milliseconds() const { return Significant(Middle() * 1e3) + " ms"; }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s KAMASUTRA EMPTY-PROGRAM\n", argv[0]);
        return 2;
    }
    const std::string kamasutra = argv[1], empty = argv[2];
    const std::filesystem::path folder =
        std::filesystem::path(OwnPath()).parent_path() / "solve-process-texts";
    std::filesystem::create_directories(folder);
    std::mt19937 random(20261225);
    const RandomDraw draw = [&](int n) { return int(random() % unsigned(n)); };
    const std::vector<Text> documents = HeldOutTestDocuments(KC_HELD_OUT_TEXT);
    std::vector<std::string> files;
    for (const Text& plain : FirstLetters(documents, kLetters, kTexts)) {
        files.push_back((folder / ("text-" + std::to_string(files.size()))).string());
        std::ofstream(files.back()) << Substitute(plain, RandomAlphabet(draw)) << '\n';
    }
    // Many texts, one a line, each with a key of its own.
    const std::string lines = (folder / "lines").string();
    std::size_t lineCount = 0;
    {
        std::ofstream out(lines);
        for (const Text& plain : LineTexts(documents)) {
            out << Substitute(plain, RandomAlphabet(draw)) << '\n';
            ++lineCount;
        }
    }
    // A text of one letter again and again: the search has nothing to do, what is left is the
    // start of the program and the loading of its model.
    const std::string same = (folder / "one-letter").string();
    std::ofstream(same) << std::string(100, 'E') << '\n';
    if (files.empty()) {
        std::fprintf(stderr, "solve_process_benchmarks: no held-out texts in %s\n",
                     KC_HELD_OUT_TEXT);
        return 1;
    }

    Timing solve, start, analyse, nothing, cat, solveLines;
    const auto solveArgs = [&](const std::string& file, const char* restarts) {
        std::vector<std::string> args = {kamasutra, "solve", "--threads", "1", "--seed", "1"};
        if (restarts)
            args.insert(args.end(), {"--restarts", restarts});
        args.push_back(file);
        return args;
    };
    for (int round = 0; round < kRounds; ++round)
        for (const std::string& file : files)
            if (!solve.Run(solveArgs(file, nullptr)) || !nothing.Run({empty}))
                return 1;
    for (int run = 0; run < kStarts; ++run)
        if (!start.Run(solveArgs(same, "1")) || !analyse.Run({kamasutra, "analyse", files[0]}) ||
            !nothing.Run({empty}) || !cat.Run({"/bin/cat", files[0]}))
            return 1;
    if (!solveLines.Run({kamasutra, "solve", "--lines", "--threads", "1", "--seed", "1", lines}))
        return 1;
    const std::string perLine =
        Significant(solveLines.Middle() / double(std::max<std::size_t>(1, lineCount)) * 1e3) +
        " ms";

    std::printf("Whole processes, one thread, medians: solve on %zu held-out texts of %zu letters "
                "%s (peak resident %.1f MB), start and model load %s, analyse %s, a program "
                "that does nothing %s, cat %s\n\n",
                files.size(), kLetters, solve.Milliseconds().c_str(), solve.peakMB,
                start.Milliseconds().c_str(), analyse.Milliseconds().c_str(),
                nothing.Milliseconds().c_str(), cat.Milliseconds().c_str());
    std::printf("solve --lines, %zu lines of %zu letters, one thread, one process: %.2f s, %s a "
                "line (peak resident %.1f MB)\n\n",
                lineCount, kLetters, solveLines.Middle(), perLine.c_str(), solveLines.peakMB);
    const std::string beside = "nothing " + nothing.Milliseconds() + ", cat " + cat.Milliseconds();
    ReportResultRows({
        {"kamasutra solve, 60 letters, 1 thread", solve.Milliseconds(), beside,
         Significant(solve.Middle() / nothing.Middle()) + "x", "≤ 100 ms",
         Verdict(solve.Middle() <= kSolveTarget)},
        {"kamasutra solve: start and model load", start.Milliseconds(), beside,
         Significant(start.Middle() / nothing.Middle()) + "x", "≤ 15 ms",
         Verdict(start.Middle() <= kStartTarget)},
        {"kamasutra solve, 60 letters: peak resident", Significant(solve.peakMB) + " MB",
         "cat " + Significant(cat.peakMB) + " MB", "", "≤ 48 MB",
         Verdict(solve.peakMB <= kMemoryLimit)},
        {"kamasutra analyse, 60 letters", analyse.Milliseconds(), beside, "", "", ""},
        {"kamasutra solve --lines, " + std::to_string(lineCount) + " lines of 60 letters, 1 thread",
         perLine + " a line", Significant(solveLines.Middle()) + " s in all",
         "peak " + Significant(solveLines.peakMB) + " MB", "", ""},
    });
    return 0;
}
