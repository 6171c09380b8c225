#include "KeyState.h"

FixedPairs KeyState::Fixed() const {
    FixedPairs fixed = kNoFixedPairs;
    if (pairing)
        for (int x = 0; x < 26; ++x)
            if (IsLocked(x))
                fixed[x] = (*pairing)[x];
    return fixed;
}

Pairing PlainAlphabetPairing() {
    return PairingOfKey("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}
