#pragma once

#include "SearchSample.h"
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

    // What the search reads (SearchSample).
    const Text& Sample() const { return sample_.Sample(); }
    // The letters of the text.
    std::uint64_t Size() const { return sample_.Letters(); }
    // Whether the text decoded ends in a line break.
    bool EndsLine() const { return endsLine_; }

    // Hands on the whole text decoded, piece by piece, in order. Throws where a text read again
    // has changed its length.
    void Replay(const OnPiece& onPiece) const;

    // Texts longer than this are read again, or kept in a temporary file, for decoding.
    static constexpr std::size_t kKeptInMemory = 1024 * 1024;

private:
    void Spill();

    SearchSample sample_;
    std::uint64_t decodedSize_ = 0;
    bool endsLine_ = false;
    Reread reread_;
    bool dropped_ = false; // too long to keep, and read again
    Text kept_;
    int spool_ = -1;
};

} // namespace cli
