#pragma once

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
    std::size_t peakResidentBytes = 0; // its ru_maxrss
};

// Runs a program to its end with the environment of this one plus the given variables.
ChildRun RunChild(const std::vector<std::string>& argv,
                  const std::vector<std::pair<std::string, std::string>>& environment = {});

// The figures a child printed as "name value" lines.
std::vector<std::pair<std::string, double>> ParseFigures(const std::string& output);

// The path of this program, for running itself as a child.
std::string OwnPath();
