#pragma once

#include "KeyAlphabet.h"

#include <cstdint>

namespace cli {

// Uniform draws from the operating system's random source (getrandom), for keys that are used.
RandomDraw SystemRandomDraw();

// Uniform draws from a generator seeded with seed: the same seed gives the same key on every
// machine, for tests and classes.
RandomDraw SeededRandomDraw(std::uint64_t seed);

} // namespace cli
