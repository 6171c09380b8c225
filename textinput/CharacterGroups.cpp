#include "CharacterGroups.h"

#include <utf8proc.h>

namespace textinput {
namespace {

constexpr std::size_t kGroup = 5;

// Unicode's white space: the ASCII controls from tab to carriage return, the next line, and the
// separators (the no-break and the ideographic space among them).
bool IsWhiteSpace(std::int32_t c) {
    if (c < 0x80)
        return c == ' ' || (c >= '\t' && c <= '\r');
    if (c < 0x100)
        return c == 0x85 || c == 0xA0;
    const utf8proc_category_t category = utf8proc_category(c);
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
}

} // namespace

void CharacterGroups::Append(std::string_view utf8, std::string& result) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    for (std::size_t k = 0; k < utf8.size();) {
        std::int32_t c = bytes[k];
        // Two characters of ASCII or Latin-1 have a break between them but inside CR LF, which
        // is white space either way: the common case, taken without Unicode's tables.
        const std::size_t simple = bytes[k] < 0x80                        ? 1
                                   : bytes[k] == 0xC2 || bytes[k] == 0xC3 ? 2
                                                                          : 0;
        if (simple > 0 && previous_ < 0x100 && k + simple < utf8.size() &&
            (bytes[k + simple] < 0x80 || bytes[k + simple] == 0xC2 || bytes[k + simple] == 0xC3)) {
            if (simple == 2)
                c = (c & 0x1F) << 6 | (bytes[k + 1] & 0x3F);
            Group(result);
            if (!IsWhiteSpace(c))
                Put(utf8.substr(k, simple), result);
            previous_ = c;
            breakState_ = 0;
            k += simple;
            continue;
        }
        std::size_t length = 1;
        if (c >= 0x80)
            length = static_cast<std::size_t>(
                utf8proc_iterate(bytes + k, static_cast<utf8proc_ssize_t>(utf8.size() - k), &c));
        bool breaks = true;
        if (previous_ >= 0x80 || c >= 0x80) {
            breaks = utf8proc_grapheme_break_stateful(previous_, c, &breakState_);
        } else {
            // Between two ASCII characters there is a break but inside CR LF; the state starts
            // afresh after ASCII.
            breaks = !(previous_ == '\r' && c == '\n');
            breakState_ = 0;
        }
        if (breaks && previous_ >= 0)
            Group(result);
        character_.append(utf8.substr(k, length));
        previous_ = c;
        k += length;
    }
}

void CharacterGroups::Finish(std::string& result) {
    Group(result);
    previous_ = -1;
    breakState_ = 0;
}

void CharacterGroups::Group(std::string& result) {
    if (character_.empty())
        return;
    // A white space takes the marks after it as a character; they stay, standing alone.
    kept_.clear();
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(character_.data());
    for (std::size_t k = 0; k < character_.size();) {
        std::int32_t c = 0;
        const auto length = static_cast<std::size_t>(
            utf8proc_iterate(bytes + k, static_cast<utf8proc_ssize_t>(character_.size() - k), &c));
        if (!IsWhiteSpace(c))
            kept_.append(character_, k, length);
        k += length;
    }
    character_.clear();
    if (!kept_.empty())
        Put(kept_, result);
}

void CharacterGroups::Put(std::string_view character, std::string& result) {
    if (count_ > 0 && count_ % kGroup == 0) {
        const bool lineEnds = groupsPerLine_ > 0 && (count_ / kGroup) % groupsPerLine_ == 0;
        result.push_back(lineEnds ? '\n' : ' ');
    }
    result += character;
    ++count_;
}

} // namespace textinput
