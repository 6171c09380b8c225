#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace textinput {

// A text laid out in groups of five characters, as blocks writes it: a character is what a reader
// sees as one (a letter with its combining marks, an emoji with its modifiers), kept as it came,
// and white space of every kind is skipped. With groupsPerLine > 0 a line break takes the place
// of every groupsPerLine-th space. The text arrives as UTF-8 in pieces; where they end changes
// nothing.
class CharacterGroups {
public:
    explicit CharacterGroups(std::size_t groupsPerLine) : groupsPerLine_(groupsPerLine) {}

    // Appends the groups of utf8, whole valid sequences, to result, holding back the last
    // character: a mark in the next piece may still belong to it.
    void Append(std::string_view utf8, std::string& result);
    // Appends the character held back: the text has ended.
    void Finish(std::string& result);

    // How many characters have been grouped so far.
    std::size_t Count() const { return count_; }

private:
    // Groups the character gathered so far, without its white space.
    void Group(std::string& result);
    // Writes one character into its group.
    void Put(std::string_view character, std::string& result);

    std::size_t groupsPerLine_;
    std::size_t count_ = 0;
    std::string character_;
    std::string kept_;
    std::int32_t previous_ = -1;
    std::int32_t breakState_ = 0;
};

} // namespace textinput
