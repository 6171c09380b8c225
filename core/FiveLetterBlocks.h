#pragma once

#include "Text.h"

#include <cstddef>
#include <string_view>

// The text in groups of five characters separated by single spaces, with no space in front of
// the first group or after the last. A text of at most five characters stays as it is.
Text FiveLetterBlocks(std::string_view text);

// The same, written into result so that its storage is reused; text must not view result.
void FiveLetterBlocks(std::string_view text, Text& result);

// Five-letter groups of a text that arrives in pieces: the same result as FiveLetterBlocks of
// the whole, wherever the pieces end. With groupsPerLine > 0 a line break takes the place of
// every groupsPerLine-th space.
class FiveLetterGroups {
public:
    explicit FiveLetterGroups(std::size_t groupsPerLine = 0) : groupsPerLine_(groupsPerLine) {}

    // Appends the groups of text to result, which text must not view.
    void Append(std::string_view text, Text& result);

    // How many characters have been grouped so far.
    std::size_t Count() const { return count_; }

private:
    std::size_t groupsPerLine_;
    std::size_t count_ = 0;
};
