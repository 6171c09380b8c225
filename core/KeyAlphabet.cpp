#include "KeyAlphabet.h"

Text JoinHalves(const Text& top, const Text& bottom) {
    return top + bottom;
}

Text RandomAlphabet(const RandomDraw& random) {
    Text result;
    result.reserve(kAlphabetLength);
    bool taken[kAlphabetLength] = {};
    while (result.size() < kAlphabetLength) {
        const int candidate = random(kAlphabetLength);
        if (!taken[candidate]) {
            taken[candidate] = true;
            result.push_back(static_cast<char>('A' + candidate));
        }
    }
    return result;
}
