#pragma once

#include "Pairing.h"
#include "Text.h"

#include <cstddef>
#include <set>
#include <string_view>
#include <vector>

// Where known words of the plain text (cribs) can stand in a clean cipher text read piece by
// piece. At a place, each cipher letter pairs with the word's letter there: a place where a
// letter would be its own partner, or one letter would pair with two, is none. What a place
// gives is the pairs it fixes; places that fix the same pairs count once.
class CribPlaces {
public:
    // The words, clean and not empty.
    explicit CribPlaces(std::vector<Text> cribs);

    // Takes the next piece of the clean cipher text.
    void Add(std::string_view clean);

    // The first word that fits nowhere, or none.
    const Text* Unplaced() const;

    // The pairs fixed by every word standing at one of its places at once, each way once; none
    // when the words cannot all stand together. Of a word, and of the words together, at most
    // the first kMostPlaces are kept, in bounded memory: so many narrow the search little.
    std::vector<FixedPairs> Placings() const;

    static constexpr std::size_t kMostPlaces = 4096;

private:
    std::vector<Text> cribs_;
    std::vector<std::set<FixedPairs>> places_;
    // The last letters of the text before the next piece: a word may stand across the two.
    Text tail_;
    std::size_t longest_ = 0;
};
