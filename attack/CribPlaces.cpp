#include "CribPlaces.h"

#include "LanguageModelTerms.h"

#include <algorithm>
#include <optional>

namespace {

// The pairs that the word fixes standing over the cipher letters, or none where it cannot.
std::optional<FixedPairs> Placed(std::string_view cipher, std::string_view word) {
    FixedPairs fixed = kNoFixedPairs;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (IsBreakOrMark(cipher[k]) || IsBreakOrMark(word[k])) {
            if (cipher[k] != word[k])
                return std::nullopt;
            continue;
        }
        const int c = cipher[k] - 'A', w = word[k] - 'A';
        if (c == w)
            return std::nullopt;
        // Pairs are kept both ways, so either letter finds its partner: cipher XYX over ABA fixes
        // X-A and Y-B and the second X agrees, while XYX over ABC fails, as X already has A.
        if (fixed[c] == kOpenPartner && fixed[w] == kOpenPartner) {
            fixed[c] = std::uint8_t(w);
            fixed[w] = std::uint8_t(c);
        } else if (fixed[c] != w) {
            return std::nullopt;
        }
    }
    return fixed;
}

// Both sets of fixed pairs at once, or none where they clash.
std::optional<FixedPairs> Joined(const FixedPairs& x, const FixedPairs& y) {
    FixedPairs joined = x;
    for (int k = 0; k < 26; ++k) {
        if (y[k] == kOpenPartner || joined[k] == y[k])
            continue;
        // Both letters must still be free: with A-B in x and B-C in y, B is taken and the sets
        // clash.
        if (joined[k] != kOpenPartner || joined[y[k]] != kOpenPartner)
            return std::nullopt;
        joined[k] = y[k];
        joined[y[k]] = std::uint8_t(k);
    }
    return joined;
}

// Each placing joined with each place where they do not clash; none where that makes more than
// the most placings kept.
std::optional<std::set<FixedPairs>> JoinedAll(const std::set<FixedPairs>& placings,
                                              const std::set<FixedPairs>& places) {
    std::set<FixedPairs> joined;
    for (const FixedPairs& placing : placings)
        for (const FixedPairs& place : places)
            if (const auto both = Joined(placing, place)) {
                joined.insert(*both);
                if (joined.size() > CribPlaces::kMostPlaces)
                    return std::nullopt;
            }
    return joined;
}

} // namespace

CribPlaces::CribPlaces(std::vector<Text> cribs, Fit fit)
    : cribs_(std::move(cribs)), fit_(fit), places_(cribs_.size()), common_(cribs_.size()) {
    for (const Text& crib : cribs_)
        longest_ = std::max(longest_, crib.size());
    if (fit_ == Fit::WholeWords)
        tail_ = Text(1, kWordBreak);
}

void CribPlaces::Add(std::string_view clean) {
    if (cribs_.empty() || clean.empty())
        return;
    const Text window = tail_ + Text(clean);
    const std::string_view text = window;
    const bool wholeWords = fit_ == Fit::WholeWords;
    for (std::size_t c = 0; c < cribs_.size(); ++c) {
        const std::size_t length = cribs_[c].size();
        // Each place once: those that end in the new piece; as whole words, those whose next
        // byte, a break, is in it, for only then is the word known to end there.
        const std::size_t end = tail_.size() + (wholeWords ? 0 : 1);
        const std::size_t first =
            std::max<std::size_t>(end > length ? end - length : 0, wholeWords);
        for (std::size_t at = first; !common_[c] && at + length + wholeWords <= text.size(); ++at) {
            if (wholeWords && (text[at - 1] != kWordBreak || text[at + length] != kWordBreak))
                continue;
            if (const auto fixed = Placed(text.substr(at, length), cribs_[c]))
                places_[c].insert(*fixed);
            if (places_[c].size() > kMostPlaces) {
                common_[c] = true;
                places_[c].clear();
            }
        }
    }
    const std::size_t kept = wholeWords ? longest_ + 1 : longest_ - 1;
    tail_ = window.substr(window.size() - std::min(window.size(), kept));
}

std::set<FixedPairs> CribPlaces::PlacesOf(std::size_t crib) const {
    std::set<FixedPairs> places = places_[crib];
    const std::size_t length = cribs_[crib].size();
    if (fit_ == Fit::WholeWords && !common_[crib] && tail_.size() > length &&
        tail_[tail_.size() - length - 1] == kWordBreak)
        if (const auto fixed =
                Placed(std::string_view(tail_).substr(tail_.size() - length), cribs_[crib]))
            places.insert(*fixed);
    return places;
}

const Text* CribPlaces::Unplaced() const {
    for (std::size_t c = 0; c < cribs_.size(); ++c)
        if (!common_[c] && PlacesOf(c).empty())
            return &cribs_[c];
    return nullptr;
}

std::vector<FixedPairs> CribPlaces::Placings() const {
    std::vector<std::set<FixedPairs>> words;
    for (std::size_t c = 0; c < cribs_.size(); ++c)
        if (!common_[c])
            words.push_back(PlacesOf(c));
    std::sort(words.begin(), words.end(), [](const auto& x, const auto& y) {
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    std::set<FixedPairs> placings;
    if (!cribs_.empty())
        placings.insert(kNoFixedPairs);
    for (const std::set<FixedPairs>& places : words)
        if (auto joined = JoinedAll(placings, places))
            placings = std::move(*joined);
    return {placings.begin(), placings.end()};
}
