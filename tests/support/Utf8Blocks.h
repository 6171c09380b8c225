#pragma once

#include "CharacterGroups.h"
#include "TextDecoder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What blocks makes of a text read in pieces: its characters as they came, grouped, with a line
// break after every groupsPerLine groups.
inline std::string Utf8Blocks(textinput::Encoding encoding,
                              const std::vector<std::string_view>& pieces,
                              std::size_t groupsPerLine) {
    textinput::Utf8Decoder decoder(encoding);
    textinput::CharacterGroups groups(groupsPerLine);
    std::string utf8, result;
    for (const std::string_view piece : pieces) {
        utf8.clear();
        decoder.Decode(piece, utf8);
        groups.Append(utf8, result);
    }
    utf8.clear();
    decoder.Finish(utf8);
    groups.Append(utf8, result);
    groups.Finish(result);
    return result;
}
