#pragma once

#include "Text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// What the search reads of a text of any length, taken piece by piece in bounded memory: the
// whole text while it is short; of a long one, pieces drawn evenly from all of it, and for every
// letter the sample would lack a few letters around its first occurrence, so that the sample
// holds every letter of the text. With word breaks (kWordBreak), the pieces end at them and stand
// apart by one.
class SearchSample {
public:
    SearchSample();

    // Takes the next piece of the text as searched: clean, or with its word breaks.
    void Add(std::string_view searched);
    // The text has ended: the sample is drawn.
    void Finish();

    const Text& Sample() const { return sample_; }
    // The letters of the text.
    std::uint64_t Letters() const { return letters_; }

    // Texts longer than this are searched on a sample of this many letters (and a few more).
    static constexpr std::size_t kLetters = 64 * 1024;

private:
    void Draw(Text& piece, bool endsAtBreak);
    void Cut();
    void Join(std::string_view words, bool apart = true);

    // The sample's pieces with their place in the text, drawn as reservoir sampling does: each
    // piece of the text has the same chance to be in it.
    struct Piece {
        std::uint64_t index;
        Text letters;
        bool endsAtBreak = false; // cut where the text breaks a word, not inside one
    };
    std::vector<Piece> drawn_;
    Text piece_;
    std::uint64_t pieces_ = 0;
    std::uint64_t random_;
    // The letters around each letter's first occurrence.
    std::uint32_t seen_ = 0;
    Text firstSeen_[26];
    Text sample_;
    std::uint64_t letters_ = 0;
    bool breaks_ = false;
};

// The sample of a whole text, as SearchSample draws it.
Text SampleOfText(std::string_view searched);
