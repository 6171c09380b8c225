/*
 * Keeps one Mersenne Twister for the whole program, made on first use; seeding restarts it and
 * each draw advances it. Unseeded, it gives the same sequence in every run.
 */
#include "Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Engine() {
    static std::mt19937 engine;
    return engine;
}
} // namespace

void Randomize() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceMidnight = now - floor<days>(now);
    RandSeed(unsigned(duration_cast<milliseconds>(sinceMidnight).count()));
}

void RandSeed(unsigned seed) {
    Engine().seed(seed);
}

// n has to be at least 1, or the range is empty.
int Random(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(Engine());
}
