#pragma once

#include <cstdio>
#include <cstdlib>

// A property that does not hold stops the run, so that libFuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? void(0) : fuzz::PropertyFailed(#condition, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void PropertyFailed(const char* property, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, property);
    std::abort();
}

} // namespace fuzz
