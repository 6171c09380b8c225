#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The clock that start-up times are taken on, in nanoseconds; the same in every process.
std::int64_t MonotonicNanoseconds();

struct ChildRun {
    bool exited = false;               // exited normally with status 0
    std::string output;                // all it wrote to standard output and standard error
    std::int64_t spawnedAt = 0;        // MonotonicNanoseconds() just before it was started
    std::int64_t endedAt = 0;          // and just after it ended
    std::size_t peakResidentBytes = 0; // its ru_maxrss
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// A program running with the environment of this one plus the given variables, its standard
// output and error read here and its standard input written from here.
class Child {
public:
    Child(const std::vector<std::string>& argv, const Environment& environment = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Writes a line to the child, then reads what it writes up to a line that is exactly
    // "done"; false once it has ended.
    bool Turn();
    // Reads to the end of its output and waits for it.
    ChildRun Finish();

private:
    ChildRun run_;
    pid_t pid_ = 0;
    int in_ = -1;         // its standard input
    int out_ = -1;        // its standard output and error
    std::string pending_; // read, not yet split into lines
};

// Runs a program to its end.
ChildRun RunChild(const std::vector<std::string>& argv, const Environment& environment = {});

// The figures a child printed as "name value" lines.
std::vector<std::pair<std::string, double>> ParseFigures(const std::string& output);

// The path of this program, for running itself as a child.
std::string OwnPath();
