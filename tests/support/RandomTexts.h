#pragma once

#include "Text.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string_view>

// Random texts and keys for comparing the fast operations with the literal walks. Plain random
// bytes would hardly ever put a removal next to a replacement or a key letter twice in a key,
// so the draws favour the characters each operation treats specially.
class RandomTexts {
public:
    explicit RandomTexts(std::uint32_t seed) : engine_(seed) {}

    std::mt19937& engine() { return engine_; }

    std::size_t length(std::size_t max) { return uniform(0, max); }

    // Lower and upper case, digits, umlauts and ß, removed ASCII, other high bytes, any byte.
    Text cleaningInput(std::size_t maxLength) {
        using namespace std::string_view_literals;
        // Also the neighbours of the letter ranges, and the zero byte.
        static constexpr std::string_view removed = " \t\r\n.,;:!?-()'\"\0`{@["sv;
        static constexpr std::string_view specials = "\xC4\xD6\xDC\xDF\xE4\xF6\xFC";
        static constexpr std::string_view otherHigh = "\x80\x8A\x9A\x9F\xC0\xC9\xE9\xF1\xFF";
        Text text(length(maxLength), ' ');
        for (char& c : text) {
            switch (uniform(0, 6)) {
            case 0:
                c = static_cast<char>(uniform('a', 'z'));
                break;
            case 1:
                c = static_cast<char>(uniform('A', 'Z'));
                break;
            case 2:
                c = static_cast<char>(uniform('0', '9'));
                break;
            case 3:
                c = pick(specials);
                break;
            case 4:
                c = pick(removed);
                break;
            case 5:
                c = pick(otherHigh);
                break;
            default:
                c = static_cast<char>(uniform(0, 255));
            }
        }
        return text;
    }

    // Words of letters between spaces, punctuation and line breaks, with an umlaut or a digit
    // only now and then: long stretches that need no word at all, as in real prose.
    Text proseLike(std::size_t length) {
        using namespace std::string_view_literals;
        static constexpr std::string_view between = "  ,.\r\n"sv;
        static constexpr std::string_view rare = "0123456789\xC4\xD6\xDC\xDF\xE4\xF6\xFC\xE9"sv;
        Text text;
        while (text.size() < length) {
            for (std::size_t letters = uniform(1, 12); letters > 0; --letters) {
                const std::size_t kind = uniform(0, 99);
                text += kind < 2    ? pick(rare)
                        : kind < 12 ? static_cast<char>(uniform('A', 'Z'))
                                    : static_cast<char>(uniform('a', 'z'));
            }
            text += pick(between);
        }
        text.resize(length);
        return text;
    }

    // Mostly capitals, as cleaned texts are, with some lower case and any bytes among them.
    Text substitutionInput(std::size_t maxLength) {
        Text text(length(maxLength), ' ');
        for (char& c : text) {
            const std::size_t kind = uniform(0, 9);
            c = static_cast<char>(kind < 7   ? uniform('A', 'Z')
                                  : kind < 8 ? uniform('a', 'z')
                                             : uniform(0, 255));
        }
        return text;
    }

    Text capitals(std::size_t maxLength) {
        Text text(length(maxLength), ' ');
        for (char& c : text)
            c = static_cast<char>(uniform('A', 'Z'));
        return text;
    }

    Text anyBytes(std::size_t maxLength) { return anyBytesOfLength(length(maxLength)); }

    Text anyBytesOfLength(std::size_t length) {
        Text text(length, ' ');
        for (char& c : text)
            c = static_cast<char>(uniform(0, 255));
        return text;
    }

    // A shuffled A-Z.
    Text properKey() {
        Text key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::shuffle(key.begin(), key.end(), engine_);
        return key;
    }

    // 26 different bytes of any kind: pairs are still mutual, so substitution undoes itself.
    Text distinctBytesKey() {
        Text all(256, ' ');
        for (std::size_t c = 0; c < all.size(); ++c)
            all[c] = static_cast<char>(c);
        std::shuffle(all.begin(), all.end(), engine_);
        return all.substr(0, 26);
    }

    // Keys of every shape the key fields let through: proper, short down to empty, long,
    // with repeated letters, lower-case letters, or any bytes.
    Text anyKey() {
        Text key = properKey();
        switch (uniform(0, 7)) {
        case 0:
            return key;
        case 1:
            return key.substr(0, length(25));
        case 2:
            return key + capitals(20);
        case 3:
            for (std::size_t n = uniform(1, 5); n > 0; --n)
                key[uniform(0, 25)] = static_cast<char>(uniform('A', 'Z'));
            return key;
        case 4:
            for (std::size_t n = uniform(1, 5); n > 0; --n)
                key[uniform(0, 25)] = static_cast<char>(uniform('a', 'z'));
            return key;
        case 5:
            return anyBytes(40);
        case 6:
            return Text();
        default:
            // Short and repeated at once: the last match may point past the end.
            key = key.substr(0, uniform(10, 25));
            key[uniform(0, key.size() - 1)] = key[uniform(0, key.size() - 1)];
            return key;
        }
    }

private:
    std::size_t uniform(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(engine_);
    }
    char pick(std::string_view choices) { return choices[uniform(0, choices.size() - 1)]; }

    std::mt19937 engine_;
};
