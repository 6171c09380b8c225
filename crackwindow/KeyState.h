#pragma once

#include "Pairing.h"

#include <cstdint>
#include <optional>

// The key the window stands on: none yet, or a pairing, with the letters whose pairs the
// search must keep (each locked pair's two letters).
struct KeyState {
    std::optional<Pairing> pairing;
    std::uint32_t locked = 0;

    bool IsLocked(int x) const { return locked >> x & 1; }
    // The locked pairs, as the solver takes them.
    FixedPairs Fixed() const;
    bool operator==(const KeyState&) const = default;
};

// The pairing a change by hand starts from while no key stands: the plain alphabet's rows.
Pairing PlainAlphabetPairing();
