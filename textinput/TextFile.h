#pragma once

#include <cstdint>
#include <string>

namespace textinput {

// A text file read whole, as a window takes one: in UTF-8 with every character as it came
// (Utf8Decoder, the encoding detected), or why it cannot be taken.
struct TextFile {
    enum class Problem {
        None,
        Unreadable, // it cannot be opened or read: error holds errno
        TooLarge,   // more than the most bytes taken
        Binary,     // it holds a NUL byte, which no text does
    };
    Problem problem = Problem::None;
    int error = 0;
    std::string utf8;
};

// The most bytes a window takes from a file: 100 MB.
inline constexpr std::uint64_t kLargestTextFile = 100'000'000;

TextFile ReadTextFile(const std::string& path, std::uint64_t largest = kLargestTextFile);

} // namespace textinput
