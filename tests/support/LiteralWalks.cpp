/*
 * Cleans, enciphers and groups Windows-1252 text one character at a time, counting positions from
 * 1. Cleaning and grouping edit the text while walking it, so its length and the meaning of a
 * position change under the loop. The functions share no state.
 */
#include "LiteralWalks.h"

#include <string_view>
#include <utility>

namespace literal {

namespace {

// Position must lie between 1 and the text's size.
char& At(Text& text, std::size_t position) {
    return text[position - 1];
}

// Takes an unsigned char because codes such as 196 would be negative in a signed one. Small a to z
// are refused, so the caller raises them first.
bool IsPermitted(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == 196 || c == 214 || c == 220 ||
           c == 223 || c == 228 || c == 246 || c == 252;
}

// The word a character is replaced by, or nothing when it keeps its place.
std::string_view ReplacementOf(unsigned char c) {
    switch (c) {
    case '0':
        return "NULL";
    case '1':
        return "EINS";
    case '2':
        return "ZWEI";
    case '3':
        return "DREI";
    case '4':
        return "VIER";
    case '5':
        return "FUENF";
    case '6':
        return "SECHS";
    case '7':
        return "SIEBEN";
    case '8':
        return "ACHT";
    case '9':
        return "NEUN";
    case 196:
    case 228:
        return "AE";
    case 214:
    case 246:
        return "OE";
    case 220:
    case 252:
        return "UE";
    case 223:
        return "SZ";
    default:
        return {};
    }
}

} // namespace

// Traced with "a-1": step 1 raises the "a"; step 2 removes the "-" and at once turns the "1" that
// moved in into "EINS"; step 3 passes the final "S". The result is "AEINS" with charCount 5 and
// steps 3. A moved-in character that has no replacement is raised and tested in the next step.
CleaningWalk WalkCleanInputText(Text text) {
    CleaningWalk walk;
    std::size_t i = 1;
    while (!text.empty() && i <= text.size()) {
        bool removal = false;
        if (At(text, i) >= 'a' && At(text, i) <= 'z')
            At(text, i) = static_cast<char>(At(text, i) - 32);
        if (!IsPermitted(static_cast<unsigned char>(At(text, i)))) {
            text.erase(i - 1, 1);
            removal = true;
        }
        if (!text.empty()) {
            // After a removal this is the character that has just moved in, neither raised
            // nor tested.
            if (i <= text.size()) {
                const std::string_view word =
                    ReplacementOf(static_cast<unsigned char>(At(text, i)));
                if (!word.empty()) {
                    text.replace(i - 1, 1, word);
                    // Lands on the word's last letter. Without a removal the increment below steps
                    // past it; after one, that letter takes a step of its own and stays as it is.
                    i += word.size() - 1;
                }
            }
            if (!removal)
                ++i;
        }
        walk.charCount = i - 1;
        ++walk.steps;
    }
    walk.text = text;
    return walk;
}

Text CleanInputText(Text text) {
    return WalkCleanInputText(std::move(text)).text;
}

// Key positions 1 to 13 pair with 14 to 26, so 3 and 16 swap. The search does not stop at a match,
// so the last of several equal key characters decides. A character whose partner lies beyond a
// short key is dropped; one not in the key stays.
Text Substitute(const Text& text, const Text& key) {
    Text result;
    Text pending;
    const std::size_t charCount = text.size();
    for (std::size_t k = 1; k <= charCount; ++k) {
        const char c = text[k - 1];
        bool matched = false;
        for (std::size_t p = 1; p <= 26; ++p) {
            if (p > key.size())
                continue;
            if (key[p - 1] == c) {
                matched = true;
                const std::size_t partner = p <= 13 ? p + 13 : p - 13;
                pending = partner <= key.size() ? Text(1, key[partner - 1]) : Text();
            }
        }
        result += matched ? pending : Text(1, c);
    }
    return result;
}

// The size is read anew each time, so inserted spaces count: 11 letters get spaces at positions 6
// and 12, while 10 letters get only the first and no trailing space.
Text FiveLetterBlocks(Text text) {
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i % 6 == 0)
            text.insert(i - 1, 1, ' ');
    return text;
}

} // namespace literal
