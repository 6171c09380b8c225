#include "CodeList.h"

#include "ValueLevels.h"

namespace {

// So many codes to a bucket at most on average: a look-up reads one or two cache lines of codes.
constexpr std::size_t kCodesPerBucket = 16;

// The number of buckets of codes below limit with the shift.
std::size_t Buckets(std::uint32_t limit, int shift) {
    return std::size_t((std::uint64_t(limit) - 1) >> shift) + 1;
}

} // namespace

CodeList::CodeList(std::span<const std::uint32_t> index, std::span<const std::uint16_t> codes,
                   std::span<const std::uint8_t> values, const std::int16_t* levels,
                   std::uint32_t limit)
    : index_(index), codes_(codes), values_(values), levels_(levels), limit_(limit) {
    if (limit == 0 || values.size() != codes.size() || codes.size() > limit)
        throw ModelFileError("malformed: list sizes");
    while (shift_ < kCodeBits && Buckets(limit, shift_) + 1 > index.size())
        ++shift_;
    if (Buckets(limit, shift_) + 1 != index.size() || index.front() != 0 ||
        index.back() != codes.size())
        throw ModelFileError("malformed: list index");
    // Without branches in the loops, which read the whole of large lists.
    bool ordered = true;
    for (std::size_t bucket = 1; bucket < index.size(); ++bucket)
        ordered &= index[bucket - 1] <= index[bucket];
    if (!ordered)
        throw ModelFileError("malformed: list index");
    // Within each bucket the low bits ascend and fit below the bucket's.
    bool ascending = true, inBuckets = true;
    const std::uint32_t high = ~((1u << shift_) - 1);
    for (std::size_t bucket = 0; bucket + 1 < index.size(); ++bucket) {
        const std::uint32_t first = index[bucket], last = index[bucket + 1];
        for (std::uint32_t k = first + 1; k < last; ++k)
            ascending &= codes[k - 1] < codes[k];
        if (first < last)
            inBuckets &= (codes[last - 1] & high) == 0;
    }
    if (!ascending)
        throw ModelFileError("malformed: codes out of order");
    // The last bucket may reach past the limit.
    const std::size_t lastBucket = index.size() - 2;
    if (!inBuckets || (index[lastBucket] < index[lastBucket + 1] &&
                       (std::uint64_t(lastBucket) << shift_ | codes.back()) >= limit))
        throw ModelFileError("malformed: code out of range");
}

CodeList::Arrays CodeList::LayOut(const std::vector<NGramEntry>& entries, std::uint32_t limit) {
    Arrays arrays;
    int shift = 0;
    while (shift < kCodeBits &&
           Buckets(limit, shift) > std::max<std::size_t>(1, entries.size() / kCodesPerBucket))
        ++shift;
    arrays.index.assign(Buckets(limit, shift) + 1, 0);
    std::vector<std::int16_t> values;
    for (const NGramEntry& entry : entries) {
        ++arrays.index[(entry.code >> shift) + 1];
        arrays.codes.push_back(std::uint16_t(entry.code & ((1u << shift) - 1)));
        values.push_back(entry.value);
    }
    for (std::size_t bucket = 1; bucket < arrays.index.size(); ++bucket)
        arrays.index[bucket] += arrays.index[bucket - 1];
    arrays.levels = FitValueLevels(values);
    arrays.values = LevelCodes(values, arrays.levels);
    return arrays;
}
