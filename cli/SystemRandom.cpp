#include "SystemRandom.h"

#include "Io.h"

#include <cerrno>
#include <memory>
#include <random>
#include <sys/random.h>

namespace cli {
namespace {

// A uniform draw in 0..n-1 from uniform 32-bit words: the words past the last whole multiple of
// n are drawn again, so that no value is more likely than another.
template <typename NextWord> int Uniform(int n, NextWord&& next) {
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = (std::uint64_t(1) << 32) / range * range;
    for (;;) {
        const std::uint64_t word = next();
        if (word < limit)
            return static_cast<int>(word % range);
    }
}

} // namespace

RandomDraw SystemRandomDraw() {
    return [](int n) {
        return Uniform(n, [] {
            std::uint32_t word = 0;
            for (;;) {
                const ssize_t got = ::getrandom(&word, sizeof word, 0);
                if (got == static_cast<ssize_t>(sizeof word))
                    return word;
                if (got < 0 && errno != EINTR)
                    throw std::runtime_error("getrandom: " + ErrorText(errno));
            }
        });
    };
}

RandomDraw SeededRandomDraw(std::uint64_t seed) {
    // The standard fixes both the seeding and the generator, so that every library draws alike.
    std::seed_seq words{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    auto generator = std::make_shared<std::mt19937>(words);
    return [generator](int n) { return Uniform(n, [&generator] { return (*generator)(); }); };
}

} // namespace cli
