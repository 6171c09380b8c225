#include "ChildProcess.h"
#include "GermanProse.h"
#include "Median.h"
#include "ProcessMemory.h"
#include "ResultTable.h"
#include "Utf8.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The command-line program as whole processes on 1 GB of generated German prose in UTF-8, from
// the file to /dev/null, beside cat and GNU tr on the same file in the same run; then the peak
// memory of solve and analyse on it and on 1 GB of zero bytes.
namespace {

constexpr std::size_t kPiece = 16u << 20;
constexpr std::size_t kFileSize = 1u << 30;
constexpr int kRuns = 3;
constexpr double kGB = 1e9;
constexpr double kCleanTarget = 2.5;       // GB/s, for clean and encode alike
constexpr double kOverTr = 3.0;            // --preserve beside tr's ROT13
constexpr double kOfClean = 0.8;           // encode beside clean
constexpr double kMemoryLimit = 16.0;      // MB, peak resident
constexpr double kSolveMemoryLimit = 48.0; // MB, peak resident of solve and analyse

const std::string kKey = "QWERTYUIOPASDFGHJKLZXCVBNM";

// Writes the prose of GermanProse in UTF-8, pieces of different seeds one after the other.
bool WriteProse(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::size_t written = 0;
    for (std::uint32_t seed = 1; written < kFileSize; ++seed) {
        const std::string utf8 = textinput::Utf8(GermanProse(kPiece, seed));
        const std::size_t take = std::min(utf8.size(), kFileSize - written);
        out.write(utf8.data(), std::streamsize(take));
        written += take;
    }
    return bool(out.flush());
}

// The prose file, kept from one run to the next. A new one is written by a child of its own: a
// child forked later starts out with this process's resident pages, and the peak the kernel
// reports for it would count what writing the prose took (17 MB where the program needs 5).
std::filesystem::path ProseFile(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "german-prose-1g.txt";
    std::error_code error;
    if (std::filesystem::file_size(file, error) == kFileSize)
        return file;
    const pid_t pid = fork();
    if (pid == 0)
        _exit(WriteProse(file) ? 0 : 1);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || std::filesystem::file_size(file, error) != kFileSize) {
        std::fprintf(stderr, "cli_benchmarks: %s: cannot write the prose\n", file.c_str());
        std::exit(1);
    }
    return file;
}

// A file of kFileSize zero bytes, with no blocks of its own on the disk.
std::filesystem::path ZeroFile(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "zeros-1g.bin";
    std::error_code error;
    std::filesystem::resize_file(file, 0, error);
    std::ofstream{file, std::ios::binary | std::ios::app};
    std::filesystem::resize_file(file, kFileSize, error);
    if (error) {
        std::fprintf(stderr, "cli_benchmarks: %s: %s\n", file.c_str(), error.message().c_str());
        std::exit(1);
    }
    return file;
}

struct Timed {
    bool ok = false;
    double seconds = 0;
    double peakMB = 0;
};

// One whole process, its standard input the file and its output /dev/null. A forked child, not
// a spawned one: a child that shares this process's memory until it starts the program would
// count this process's peak as its own.
// With piped, the file comes through a pipe from a child of its own, as from `cat FILE |`.
Timed RunWith(const std::vector<std::string>& argv, const std::filesystem::path& input,
              bool piped = false) {
    std::vector<std::string> arguments = argv;
    std::vector<char*> args;
    for (std::string& argument : arguments)
        args.push_back(argument.data());
    args.push_back(nullptr);
    Timed timed;
    int in = open(input.c_str(), O_RDONLY | O_CLOEXEC);
    pid_t feeder = -1;
    int ends[2];
    if (piped && in >= 0 && pipe2(ends, O_CLOEXEC) == 0) {
        feeder = fork();
        if (feeder == 0) {
            static char buffer[1 << 16];
            ssize_t got;
            while ((got = read(in, buffer, sizeof buffer)) > 0)
                if (write(ends[1], buffer, std::size_t(got)) != got)
                    _exit(1);
            _exit(0);
        }
        close(in);
        close(ends[1]);
        in = ends[0];
    }
    const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const std::int64_t start = MonotonicNanoseconds();
    const pid_t pid = in < 0 || out < 0 ? -1 : fork();
    if (pid == 0) {
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        execvp(args[0], args.data());
        _exit(127);
    }
    for (const int fd : {in, out})
        if (fd >= 0)
            close(fd);
    int status = 0;
    rusage usage{};
    const bool waited = pid >= 0 && wait4(pid, &status, 0, &usage) == pid;
    if (feeder > 0)
        waitpid(feeder, nullptr, 0);
    if (!waited)
        return timed;
    timed.seconds = double(MonotonicNanoseconds() - start) / 1e9;
    timed.peakMB = double(usage.ru_maxrss) * 1024.0 / kMiB;
    timed.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return timed;
}

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> seconds;
    double peakMB = 0;
    double GBPerSecond() const { return double(kFileSize) / kGB / Median(seconds); }
};

std::string Speed(const Program& program) {
    return Significant(program.GBPerSecond()) + " GB/s";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s KAMASUTRA\n", argv[0]);
        return 2;
    }
    const std::string kamasutra = argv[1];
    const std::filesystem::path folder = std::filesystem::path(OwnPath()).parent_path();
    std::printf("Writing 1 GB of German prose in UTF-8 (kept for the next run) ...\n");
    const std::filesystem::path file = ProseFile(folder);

    std::vector<Program> programs = {
        {"cat", {"cat"}, {}, 0},
        {"tr ROT13", {"tr", "A-Za-z", "N-ZA-Mn-za-m"}, {}, 0},
        {"kamasutra clean", {kamasutra, "clean"}, {}, 0},
        {"kamasutra encode", {kamasutra, "encode", "-k", kKey}, {}, 0},
        {"kamasutra encode --preserve", {kamasutra, "encode", "--preserve", "-k", kKey}, {}, 0},
    };
    // A first round that is not counted brings the file into the page cache; then the programs
    // take turns, so that what else the machine does weighs on all alike.
    for (Program& program : programs)
        if (!RunWith(program.argv, file).ok) {
            std::fprintf(stderr, "%s failed\n", program.name.c_str());
            return 1;
        }
    for (int run = 0; run < kRuns; ++run)
        for (Program& program : programs) {
            const Timed timed = RunWith(program.argv, file);
            if (!timed.ok) {
                std::fprintf(stderr, "%s failed\n", program.name.c_str());
                return 1;
            }
            program.seconds.push_back(timed.seconds);
            program.peakMB = std::max(program.peakMB, timed.peakMB);
        }

    std::printf("Whole processes on 1 GB of German prose, file to /dev/null, medians of %d:\n",
                kRuns);
    for (const Program& program : programs)
        std::printf("  %-28s %6.2f GB/s  %7.3f s  peak resident %5.1f MB\n", program.name.c_str(),
                    program.GBPerSecond(), Median(program.seconds), program.peakMB);
    std::printf("\n");

    const Program& cat = programs[0];
    const Program& tr = programs[1];
    const Program& clean = programs[2];
    const Program& encode = programs[3];
    const Program& preserve = programs[4];
    const double overTr = preserve.GBPerSecond() / tr.GBPerSecond();
    const double ofClean = encode.GBPerSecond() / clean.GBPerSecond();
    std::vector<ResultRow> rows = {
        {"kamasutra clean, 1 GB file", Speed(clean), "cat " + Speed(cat),
         Significant(clean.GBPerSecond() / cat.GBPerSecond()) + "x", "≥ 2.5 GB/s",
         Verdict(clean.GBPerSecond() >= kCleanTarget)},
        {"kamasutra encode, 1 GB file", Speed(encode), "clean " + Speed(clean),
         Significant(ofClean) + "x", "≥ 2.5 GB/s, ≥ 0.8x clean",
         Verdict(encode.GBPerSecond() >= kCleanTarget && ofClean >= kOfClean)},
        {"kamasutra encode --preserve, 1 GB", Speed(preserve), "tr " + Speed(tr),
         Significant(overTr) + "x", "≥ 3x tr", Verdict(overTr >= kOverTr)},
        {"cat, 1 GB file", Speed(cat), "", "", "", ""},
    };
    for (const Program& program : programs)
        if (program.name.starts_with("kamasutra"))
            rows.push_back({program.name + ": peak resident", Significant(program.peakMB) + " MB",
                            "cat " + Significant(cat.peakMB) + " MB", "", "< 16 MB",
                            Verdict(program.peakMB < kMemoryLimit)});

    // solve and analyse hold what they need of a text of any size: once each, after the page
    // cache holds the file. solve reads a file again for decoding and keeps a pipe's text in a
    // temporary file; a text without a letter it refuses once read.
    struct Held {
        std::string name;
        std::vector<std::string> argv;
        std::filesystem::path input;
        bool refused = false;
        bool piped = false;
    };
    const std::filesystem::path zeros = ZeroFile(folder);
    const Held held[] = {
        {"kamasutra solve, 1 GB of prose", {kamasutra, "solve"}, file},
        {"kamasutra solve, 1 GB of prose from a pipe", {kamasutra, "solve"}, file, false, true},
        {"kamasutra solve, 1 GB of zero bytes", {kamasutra, "solve"}, zeros, true},
        {"kamasutra solve --preserve, 1 GB of prose", {kamasutra, "solve", "--preserve"}, file},
        {"kamasutra solve --preserve, 1 GB of prose from a pipe",
         {kamasutra, "solve", "--preserve"},
         file,
         false,
         true},
        {"kamasutra solve --preserve, 1 GB of zero bytes",
         {kamasutra, "solve", "--preserve"},
         zeros,
         true},
        {"kamasutra analyse, 1 GB of prose", {kamasutra, "analyse"}, file},
        {"kamasutra analyse, 1 GB of zero bytes", {kamasutra, "analyse"}, zeros, true},
    };
    std::printf("Peak resident memory, whole processes on standard input:\n");
    for (const Held& run : held) {
        const Timed timed = RunWith(run.argv, run.input, run.piped);
        if (timed.ok == run.refused) {
            std::fprintf(stderr, "%s failed\n", run.name.c_str());
            return 1;
        }
        std::printf("  %-56s %7.3f s  peak resident %5.1f MB\n", run.name.c_str(), timed.seconds,
                    timed.peakMB);
        rows.push_back({run.name + ": peak resident", Significant(timed.peakMB) + " MB",
                        "cat " + Significant(cat.peakMB) + " MB", "", "≤ 48 MB",
                        Verdict(timed.peakMB <= kSolveMemoryLimit)});
    }
    ReportResultRows(rows);
    return 0;
}
