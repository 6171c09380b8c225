#pragma once

#include "LanguageModelTerms.h"
#include "ModelFileError.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A sorted list of n-gram codes below a limit, each with a value, read in place: an index of
// where each bucket of codes starts, so that a look-up searches the few codes of one bucket;
// the codes in increasing order, each held as its low bits (those below the bucket's); and
// their values as the codes of levels (ValueLevels.h). Code c is in bucket c >> shift, for the
// shift that the index's length tells (one entry for each bucket, and one for the end), at most
// kCodeBits.
class CodeList {
public:
    static constexpr int kCodeBits = 16;

    CodeList() = default;

    // Throws ModelFileError when the arrays are not such a list. levels: kValueLevels of them.
    CodeList(std::span<const std::uint32_t> index, std::span<const std::uint16_t> codes,
             std::span<const std::uint8_t> values, const std::int16_t* levels, std::uint32_t limit);

    // The value of the code, or nothing when the list does not hold it.
    std::optional<int> Find(std::uint32_t code) const {
        if (code >= limit_)
            return std::nullopt;
        const std::size_t bucket = code >> shift_;
        const std::uint16_t low = std::uint16_t(code & ((1u << shift_) - 1));
        const std::uint16_t* first = codes_.data() + index_[bucket];
        const std::uint16_t* last = codes_.data() + index_[bucket + 1];
        const std::uint16_t* found = std::lower_bound(first, last, low);
        if (found == last || *found != low)
            return std::nullopt;
        return levels_[values_[std::size_t(found - codes_.data())]];
    }

    // The arrays of the entries' list, as the model file holds them.
    struct Arrays {
        std::vector<std::uint32_t> index;
        std::vector<std::uint16_t> codes;
        std::vector<std::uint8_t> values;
        std::vector<std::int16_t> levels;
    };
    static Arrays LayOut(const std::vector<NGramEntry>& entries, std::uint32_t limit);

private:
    std::span<const std::uint32_t> index_;
    std::span<const std::uint16_t> codes_;
    std::span<const std::uint8_t> values_;
    const std::int16_t* levels_ = nullptr;
    std::uint32_t limit_ = 0;
    int shift_ = 0;
};
