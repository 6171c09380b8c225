#include "CodeList.h"

namespace {

// So many codes to a bucket on average: a look-up reads one or two cache lines of codes.
constexpr std::size_t kCodesPerBucket = 8;

} // namespace

CodeList::CodeList(std::span<const std::uint32_t> index, std::span<const std::uint32_t> codes,
                   std::span<const std::int16_t> values, std::uint32_t limit)
    : index_(index), codes_(codes), values_(values), limit_(limit) {
    if (index.size() < 2 || values.size() != codes.size() || codes.size() > limit)
        throw ModelFileError("malformed: list sizes");
    if (index.front() != 0 || index.back() != codes.size())
        throw ModelFileError("malformed: list index");
    for (std::size_t bucket = 0; bucket + 1 < index.size(); ++bucket) {
        if (index[bucket + 1] < index[bucket] || index[bucket + 1] > codes.size())
            throw ModelFileError("malformed: list index");
        for (std::uint32_t k = index[bucket]; k < index[bucket + 1]; ++k) {
            if (k > 0 && codes[k] <= codes[k - 1])
                throw ModelFileError("malformed: codes out of order");
            if (codes[k] >= limit || Bucket(codes[k]) != bucket)
                throw ModelFileError("malformed: code out of range");
        }
    }
}

CodeList::Arrays CodeList::LayOut(const std::vector<NGramEntry>& entries, std::uint32_t limit) {
    Arrays arrays;
    const std::size_t buckets = std::max<std::size_t>(1, entries.size() / kCodesPerBucket);
    arrays.index.assign(buckets + 1, 0);
    for (const NGramEntry& entry : entries) {
        ++arrays.index[std::size_t(std::uint64_t(entry.code) * buckets / limit) + 1];
        arrays.codes.push_back(entry.code);
        arrays.values.push_back(entry.value);
    }
    for (std::size_t bucket = 1; bucket <= buckets; ++bucket)
        arrays.index[bucket] += arrays.index[bucket - 1];
    return arrays;
}
