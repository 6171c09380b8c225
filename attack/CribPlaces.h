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
    // Anywhere among the letters, or, in a text that keeps its word breaks (kWordBreak), only as
    // whole words: between two breaks or the text's ends, a break of the word over a break.
    enum class Fit { Anywhere, WholeWords };

    // The words, clean and not empty; as whole words, with breaks between their words.
    explicit CribPlaces(std::vector<Text> cribs, Fit fit = Fit::Anywhere);

    // Takes the next piece of the clean cipher text.
    void Add(std::string_view clean);

    // The first word that fits nowhere, or none.
    const Text* Unplaced() const;

    // The pairs fixed by every word standing at one of its places at once, each way once; none
    // when the words cannot all stand together. Known words only narrow the keys: in bounded
    // memory, a word with more than kMostPlaces places narrows nothing, and a word whose places
    // would make the placings of those before it more than kMostPlaces is left out of them, the
    // words taken from the fewest places up, so that their order does not matter.
    std::vector<FixedPairs> Placings() const;

    Fit Fitting() const { return fit_; }

    static constexpr std::size_t kMostPlaces = 4096;

private:
    // The places of a word, with, as whole words, the one at the end of the text read so far.
    std::set<FixedPairs> PlacesOf(std::size_t crib) const;

    std::vector<Text> cribs_;
    Fit fit_;
    std::vector<std::set<FixedPairs>> places_;
    // Whether a word has more than kMostPlaces places; they are not kept.
    std::vector<bool> common_;
    // The last letters of the text before the next piece: a word may stand across the two. As
    // whole words, with the byte before a word and, before the text, a break.
    Text tail_;
    std::size_t longest_ = 0;
};
