#include "CribPlaces.h"

#include <algorithm>
#include <optional>

namespace {

// The pairs that the word fixes standing over the cipher letters, or none where it cannot.
std::optional<FixedPairs> Placed(std::string_view cipher, std::string_view word) {
    FixedPairs fixed = kNoFixedPairs;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const int c = cipher[k] - 'A', w = word[k] - 'A';
        if (c == w)
            return std::nullopt;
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
        if (joined[k] != kOpenPartner || joined[y[k]] != kOpenPartner)
            return std::nullopt;
        joined[k] = y[k];
        joined[y[k]] = std::uint8_t(k);
    }
    return joined;
}

} // namespace

CribPlaces::CribPlaces(std::vector<Text> cribs) : cribs_(std::move(cribs)), places_(cribs_.size()) {
    for (const Text& crib : cribs_)
        longest_ = std::max(longest_, crib.size());
}

void CribPlaces::Add(std::string_view clean) {
    if (cribs_.empty() || clean.empty())
        return;
    const Text window = tail_ + Text(clean);
    for (std::size_t c = 0; c < cribs_.size(); ++c) {
        const std::size_t length = cribs_[c].size();
        // Each place once: those that end in the new piece.
        const std::size_t first = tail_.size() + 1 > length ? tail_.size() + 1 - length : 0;
        for (std::size_t at = first; at + length <= window.size(); ++at) {
            if (places_[c].size() >= kMostPlaces)
                break;
            if (const auto fixed = Placed(std::string_view(window).substr(at, length), cribs_[c]))
                places_[c].insert(*fixed);
        }
    }
    tail_ = window.substr(window.size() - std::min(window.size(), longest_ - 1));
}

const Text* CribPlaces::Unplaced() const {
    for (std::size_t c = 0; c < cribs_.size(); ++c)
        if (places_[c].empty())
            return &cribs_[c];
    return nullptr;
}

std::vector<FixedPairs> CribPlaces::Placings() const {
    std::set<FixedPairs> placings;
    if (!cribs_.empty())
        placings.insert(kNoFixedPairs);
    for (const std::set<FixedPairs>& places : places_) {
        std::set<FixedPairs> joined;
        for (const FixedPairs& placing : placings)
            for (const FixedPairs& place : places) {
                if (joined.size() >= kMostPlaces)
                    break;
                if (const auto both = Joined(placing, place))
                    joined.insert(*both);
            }
        placings = std::move(joined);
    }
    return {placings.begin(), placings.end()};
}
