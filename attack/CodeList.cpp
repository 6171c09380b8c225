#include "CodeList.h"

#include "ModelFileError.h"

#include <cstring>

namespace {

// So many codes to a bucket at most on average: a look-up reads one or two cache lines of codes.
constexpr std::size_t kCodesPerBucket = 16;

// The number of buckets of codes below limit with the shift.
std::size_t Buckets(std::uint32_t limit, int shift) {
    return std::size_t((std::uint64_t(limit) - 1) >> shift) + 1;
}

// Whether each value is less than the next, four side by side: a list holds up to a million.
bool StrictlyAscending(std::span<const std::uint32_t> values) {
    using Four = std::uint32_t __attribute__((vector_size(16)));
    Four after{}; // all ones in a lane where a value was not less than the next
    std::size_t k = 1;
    for (; k + 4 <= values.size(); k += 4) {
        Four before, at;
        std::memcpy(&before, &values[k - 1], sizeof before);
        std::memcpy(&at, &values[k], sizeof at);
        after |= before >= at;
    }
    bool ascending = !(after[0] | after[1] | after[2] | after[3]);
    for (; k < values.size(); ++k)
        ascending &= values[k - 1] < values[k];
    return ascending;
}

} // namespace

CodeList::CodeList(std::span<const std::uint32_t> index, std::span<const std::uint32_t> codes,
                   std::span<const std::int16_t> values, std::uint32_t limit)
    : index_(index), codes_(codes), values_(values), limit_(limit) {
    if (limit == 0 || values.size() != codes.size() || codes.size() > limit)
        throw ModelFileError("malformed: list sizes");
    while (shift_ < 31 && Buckets(limit, shift_) + 1 > index.size())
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
    if (!StrictlyAscending(codes))
        throw ModelFileError("malformed: codes out of order");
    // The codes ascend: the first and last of each bucket tell that all of them belong there.
    bool inBuckets = codes.empty() || codes.back() < limit;
    for (std::size_t bucket = 0; bucket + 1 < index.size(); ++bucket)
        if (index[bucket] < index[bucket + 1])
            inBuckets &= codes[index[bucket]] >> shift_ == bucket &&
                         codes[index[bucket + 1] - 1] >> shift_ == bucket;
    if (!inBuckets)
        throw ModelFileError("malformed: code out of range");
}

CodeList::Arrays CodeList::LayOut(const std::vector<NGramEntry>& entries, std::uint32_t limit) {
    Arrays arrays;
    int shift = 0;
    while (shift < 31 &&
           Buckets(limit, shift) > std::max<std::size_t>(1, entries.size() / kCodesPerBucket))
        ++shift;
    arrays.index.assign(Buckets(limit, shift) + 1, 0);
    for (const NGramEntry& entry : entries) {
        ++arrays.index[(entry.code >> shift) + 1];
        arrays.codes.push_back(entry.code);
        arrays.values.push_back(entry.value);
    }
    for (std::size_t bucket = 1; bucket < arrays.index.size(); ++bucket)
        arrays.index[bucket] += arrays.index[bucket - 1];
    return arrays;
}
