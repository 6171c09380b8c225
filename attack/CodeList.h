#pragma once

#include "LanguageModelTerms.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// A sorted list of n-gram codes below a limit, each with a 16-bit value, read in place: the
// codes in increasing order, their values, and an index of where each bucket of codes starts, so
// that a look-up searches the few codes of one bucket. Code c is in bucket c >> shift, for the
// shift that the index's length tells (one entry for each bucket, and one for the end).
class CodeList {
public:
    CodeList() = default;

    // Throws ModelFileError when the arrays are not such a list.
    CodeList(std::span<const std::uint32_t> index, std::span<const std::uint32_t> codes,
             std::span<const std::int16_t> values, std::uint32_t limit);

    // The value of the code, or nullptr when the list does not hold it.
    const std::int16_t* Find(std::uint32_t code) const {
        if (code >= limit_)
            return nullptr;
        const std::size_t bucket = code >> shift_;
        const std::uint32_t* first = codes_.data() + index_[bucket];
        const std::uint32_t* last = codes_.data() + index_[bucket + 1];
        const std::uint32_t* found = std::lower_bound(first, last, code);
        return found != last && *found == code ? &values_[std::size_t(found - codes_.data())]
                                               : nullptr;
    }

    // The arrays of the entries' list, as the model file holds them.
    struct Arrays {
        std::vector<std::uint32_t> index, codes;
        std::vector<std::int16_t> values;
    };
    static Arrays LayOut(const std::vector<NGramEntry>& entries, std::uint32_t limit);

private:
    std::span<const std::uint32_t> index_, codes_;
    std::span<const std::int16_t> values_;
    std::uint32_t limit_ = 0;
    int shift_ = 0;
};
