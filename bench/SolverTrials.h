#pragma once

#include "PairingSolver.h"
#include "Text.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

// What the solver's benchmarks share in solving their texts.

inline constexpr double kCapSeconds = 1.0;
inline constexpr double kRestartCapSeconds = 60.0; // only a guard where restarts are capped
// A text counts as solved with this share of its letters right.
inline constexpr double kRightShare = 0.95;
// In place of the target, on the rows of a source the model never trained on.
inline const std::string kNotTrainedOn = "not trained on";

// A source as the table's rows name it, marked where the model never trained on it.
std::string SourceName(const std::string& source, const std::set<std::string>& unseen);

// The share of the plain text's letters that came out right; word breaks do not count.
double RightShare(const Text& found, const Text& plain);

std::string Percent(double share);

// Each pair's margin in the result, with how often its two letters occur in the cipher text, as
// "OCCURRENCES:MARGIN" separated by spaces.
std::string MarginsText(const SolverResult& result, const Text& cipher);

// Runs job(k) for k < count on all cores but one, or on KC_BENCH_THREADS threads.
template <typename Job> void InParallel(std::size_t count, const Job& job) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> threads;
    const char* wanted = std::getenv("KC_BENCH_THREADS");
    const unsigned cores = wanted ? unsigned(std::max(1, std::atoi(wanted)))
                                  : std::max(2u, std::thread::hardware_concurrency()) - 1;
    for (unsigned t = 0; t < cores; ++t)
        threads.emplace_back([&] {
            for (std::size_t k; (k = next++) < count;)
                job(k);
        });
    for (std::thread& thread : threads)
        thread.join();
}
