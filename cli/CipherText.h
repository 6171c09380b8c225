#pragma once

#include "Text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace cli {

// The cipher text that solve reads, in bounded memory whatever its size: a sample of it for the
// search, and the whole text again for decoding, kept in memory while it is small. Past that it
// is read again where it can be (files), and otherwise (a pipe) kept in a temporary file. The
// text searched is clean, or keeps its word breaks (kWordBreak); the text decoded is the same or
// the text as written, from which the searched one was read.
class CipherText {
public:
    using OnPiece = std::function<void(std::string_view text)>;
    // What reads the text again from its start and hands it on; none where it cannot be.
    using Reread = std::function<void(const OnPiece& onPiece)>;

    explicit CipherText(Reread reread = {});
    ~CipherText();
    CipherText(const CipherText&) = delete;
    CipherText& operator=(const CipherText&) = delete;

    // Takes the next piece of the text: as searched, and as decoded.
    void Add(std::string_view searched, std::string_view decoded);
    void Add(std::string_view clean) { Add(clean, clean); }
    // The text has ended.
    void Finish();

    // The whole text searched while it is short; of a long one, pieces drawn evenly from all of
    // it, and for every letter the sample would lack a few letters around its first occurrence,
    // so that the sample holds every letter of the text. With word breaks, the pieces end at
    // them and stand apart by one.
    const Text& Sample() const { return sample_; }
    // The letters of the text.
    std::uint64_t Size() const { return size_; }
    // Whether the text decoded ends in a line break.
    bool EndsLine() const { return endsLine_; }

    // Hands on the whole text decoded, piece by piece, in order. Throws where a text read again
    // has changed its length.
    void Replay(const OnPiece& onPiece) const;

    // Texts longer than this are searched on a sample of this many letters (and a few more).
    static constexpr std::size_t kSampleLetters = 64 * 1024;
    // Texts longer than this are read again, or kept in a temporary file, for decoding.
    static constexpr std::size_t kKeptInMemory = 1024 * 1024;

private:
    void Draw(Text& piece, bool endsAtBreak);
    void Cut();
    void Join(std::string_view words, bool apart = true);
    void Spill();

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
    std::uint64_t size_ = 0;
    std::uint64_t decodedSize_ = 0;
    bool breaks_ = false;
    bool endsLine_ = false;
    Reread reread_;
    bool dropped_ = false; // too long to keep, and read again
    Text kept_;
    int spool_ = -1;
};

} // namespace cli
