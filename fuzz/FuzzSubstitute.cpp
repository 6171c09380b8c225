#include "FuzzCheck.h"
#include "LiteralWalks.h"
#include "Substitution.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

enum class KeyShape : std::uint8_t {
    AsGiven,
    ShuffledAlphabet,
    DistinctBytes,
    kMaxValue = DistinctBytes
};

// Fuzzed keys hardly ever hold 26 different characters, so two shapes are built on purpose.
Text DrawKey(FuzzedDataProvider& in) {
    switch (in.ConsumeEnum<KeyShape>()) {
    case KeyShape::AsGiven:
        return in.ConsumeRandomLengthString(40);
    case KeyShape::ShuffledAlphabet: {
        Text key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (std::size_t k = key.size() - 1; k > 0; --k)
            std::swap(key[k], key[in.ConsumeIntegralInRange<std::size_t>(0, k)]);
        return key;
    }
    case KeyShape::DistinctBytes: {
        std::array<char, 256> all{};
        for (std::size_t c = 0; c < all.size(); ++c)
            all[c] = static_cast<char>(c);
        for (std::size_t k = 0; k < 26; ++k)
            std::swap(all[k], all[in.ConsumeIntegralInRange<std::size_t>(k, all.size() - 1)]);
        return Text(all.data(), 26);
    }
    }
    return {};
}

bool HoldsTwentySixDifferent(const Text& key) {
    if (key.size() != 26)
        return false;
    Text sorted = key;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

} // namespace

// Text and key both fuzzed: the fast substitution gives what scanning every key position gives,
// and with a key of 26 different characters a second substitution gives the text back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const Text key = DrawKey(in);
    const Text text = in.ConsumeRemainingBytesAsString();

    const Text fast = Substitute(text, key);
    FUZZ_CHECK(fast == literal::Substitute(text, key));

    Text reused(text.size() + 64, '#');
    Substitute(text, key, reused);
    FUZZ_CHECK(reused == fast);

    if (HoldsTwentySixDifferent(key)) {
        FUZZ_CHECK(fast.size() == text.size());
        FUZZ_CHECK(Substitute(fast, key) == text);
    }
    return 0;
}
