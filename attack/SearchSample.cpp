#include "SearchSample.h"

#include "LanguageModelTerms.h"
#include "Pairing.h"

#include <algorithm>

namespace {

constexpr std::size_t kPieceLetters = 4096;
constexpr std::size_t kPiecesDrawn = SearchSample::kLetters / kPieceLetters;
// Letters taken on either side of a letter's first occurrence that the sample lacks.
constexpr std::size_t kAround = 6;
constexpr std::uint32_t kEveryLetter = (1u << 26) - 1;

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t x = state += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

// A fixed seed: the same text gives the same sample, so that a search goes on where it stopped.
SearchSample::SearchSample() : random_(0x6B616D61) {}

void SearchSample::Add(std::string_view searched) {
    const std::size_t breaks =
        std::size_t(std::count_if(searched.begin(), searched.end(), IsBreakOrMark));
    letters_ += searched.size() - breaks;
    breaks_ = breaks_ || breaks > 0;
    // Each letter not yet seen looked for apart: a text that lacks one is not walked letter by
    // letter to its end.
    for (int x = 0; x < 26 && seen_ != kEveryLetter; ++x) {
        const std::size_t k = seen_ >> x & 1 ? Text::npos : searched.find(char('A' + x));
        if (k == Text::npos)
            continue;
        seen_ |= 1u << x;
        firstSeen_[x] = searched.substr(k > kAround ? k - kAround : 0, 2 * kAround + 1);
    }
    while (!searched.empty()) {
        const std::size_t taken = std::min(searched.size(), kPieceLetters - piece_.size());
        piece_ += searched.substr(0, taken);
        searched.remove_prefix(taken);
        if (piece_.size() == kPieceLetters)
            Cut();
    }
}

// A full piece ends at its last word break, if it has one, and the word it cuts begins the next.
void SearchSample::Cut() {
    const std::size_t last = piece_.rfind(kWordBreak);
    if (last == Text::npos || last == 0) {
        Draw(piece_, false);
        return;
    }
    Text rest = piece_.substr(last + 1);
    piece_.resize(last);
    Draw(piece_, true);
    piece_ = std::move(rest);
}

// Appends words to the sample, one break apart where the text has breaks, unless they go on
// the word before them.
void SearchSample::Join(std::string_view words, bool apart) {
    if (breaks_ && apart) {
        while (!words.empty() && words.front() == kWordBreak)
            words.remove_prefix(1);
        while (!words.empty() && words.back() == kWordBreak)
            words.remove_suffix(1);
        if (!words.empty() && !sample_.empty())
            sample_ += kWordBreak;
    }
    sample_ += words;
}

void SearchSample::Draw(Text& piece, bool endsAtBreak) {
    const std::uint64_t index = pieces_++;
    if (drawn_.size() < kPiecesDrawn) {
        drawn_.push_back({index, std::move(piece), endsAtBreak});
    } else {
        const std::uint64_t place = SplitMix(random_) % (index + 1);
        if (place < kPiecesDrawn)
            drawn_[place] = {index, std::move(piece), endsAtBreak};
    }
    piece.clear();
}

void SearchSample::Finish() {
    if (!piece_.empty())
        Draw(piece_, true);
    std::sort(drawn_.begin(), drawn_.end(),
              [](const Piece& a, const Piece& b) { return a.index < b.index; });
    // A piece cut inside a word goes on with the next one where that was drawn too.
    for (std::size_t k = 0; k < drawn_.size(); ++k)
        Join(drawn_[k].letters,
             k == 0 || drawn_[k].index != drawn_[k - 1].index + 1 || drawn_[k - 1].endsAtBreak);
    drawn_ = {};
    const LetterSet inSample = LettersOf(sample_);
    for (int x = 0; x < 26; ++x)
        if (!inSample[std::size_t(x)])
            Join(firstSeen_[x]);
}

Text SampleOfText(std::string_view searched) {
    SearchSample sample;
    sample.Add(searched);
    sample.Finish();
    return sample.Sample();
}
