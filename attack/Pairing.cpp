#include "Pairing.h"

#include <algorithm>

bool IsValidPairing(const Pairing& pairing) {
    for (int x = 0; x < 26; ++x)
        if (pairing[x] >= 26 || pairing[x] == x || pairing[pairing[x]] != x)
            return false;
    return true;
}

bool Keeps(const Pairing& pairing, const FixedPairs& fixed) {
    for (int x = 0; x < 26; ++x)
        if (fixed[x] != kOpenPartner && pairing[x] != fixed[x])
            return false;
    return true;
}

std::optional<FixedPairs> Combined(const FixedPairs& one, const FixedPairs& other) {
    FixedPairs both = one;
    for (int x = 0; x < 26; ++x) {
        if (other[x] == kOpenPartner)
            continue;
        if (both[x] != kOpenPartner && both[x] != other[x])
            return std::nullopt;
        both[x] = other[x];
    }
    return both;
}

void PairLetters(Pairing& pairing, int x, int y) {
    const int oldX = pairing[x], oldY = pairing[y];
    if (oldX == y)
        return;
    pairing[x] = std::uint8_t(y);
    pairing[y] = std::uint8_t(x);
    pairing[oldX] = std::uint8_t(oldY);
    pairing[oldY] = std::uint8_t(oldX);
}

Pairing RandomPairing(std::mt19937_64& random, const FixedPairs& fixed) {
    Pairing pairing = fixed;
    std::array<std::uint8_t, 26> letters;
    int open = 0;
    for (int x = 0; x < 26; ++x)
        if (fixed[x] == kOpenPartner)
            letters[open++] = static_cast<std::uint8_t>(x);
    for (int k = open - 1; k > 0; --k)
        std::swap(letters[k], letters[random() % std::uint64_t(k + 1)]);
    for (int k = 0; k + 1 < open; k += 2) {
        pairing[letters[k]] = letters[k + 1];
        pairing[letters[k + 1]] = letters[k];
    }
    return pairing;
}

Pairing PairingOfKey(std::string_view key) {
    Pairing pairing{};
    for (int k = 0; k < 13; ++k) {
        const int top = key[k] - 'A', bottom = key[k + 13] - 'A';
        pairing[top] = static_cast<std::uint8_t>(bottom);
        pairing[bottom] = static_cast<std::uint8_t>(top);
    }
    return pairing;
}

Text KeyOfPairing(const Pairing& pairing) {
    LetterSet all;
    all.fill(true);
    return KeyOfPairing(pairing, all);
}

LetterSet LettersOf(std::string_view text) {
    LetterSet present{};
    for (const char c : text)
        if (c >= 'A' && c <= 'Z')
            present[c - 'A'] = true;
    return present;
}

bool IsDetermined(const Pairing& pairing, const LetterSet& present, int x) {
    return present[x] || present[pairing[x]];
}

Text KeyOfPairing(const Pairing& pairing, const LetterSet& present) {
    Text top, bottom;
    for (int x = 0; x < 26; ++x) {
        if (x < pairing[x] && IsDetermined(pairing, present, x)) {
            top.push_back(static_cast<char>('A' + x));
            bottom.push_back(static_cast<char>('A' + pairing[x]));
        }
    }
    top.resize(13, kUndeterminedLetter);
    bottom.resize(13, kUndeterminedLetter);
    return top + bottom;
}

Pairing CanonicalPairing(const Pairing& pairing, const LetterSet& present) {
    Pairing canonical = pairing;
    int open = -1;
    for (int x = 0; x < 26; ++x) {
        if (IsDetermined(pairing, present, x))
            continue;
        if (open < 0) {
            open = x;
        } else {
            canonical[open] = static_cast<std::uint8_t>(x);
            canonical[x] = static_cast<std::uint8_t>(open);
            open = -1;
        }
    }
    return canonical;
}

Text ApplyPairing(const Pairing& pairing, std::string_view text) {
    Text out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>('A' + pairing[c - 'A']);
    return out;
}
