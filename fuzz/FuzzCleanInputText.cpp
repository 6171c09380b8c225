#include "CpuFeatures.h"
#include "FuzzCheck.h"
#include "LiteralWalks.h"
#include "TextCleaning.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes: the fast cleaning gives what the walk gives, step by step on the text itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Text fast = CleanInputText(input);
    const literal::CleaningWalk walk = literal::WalkCleanInputText(Text(input));
    FUZZ_CHECK(fast == walk.text);
    FUZZ_CHECK(std::all_of(fast.begin(), fast.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    // The count the window shows is the length of the clean text whenever a step ran.
    FUZZ_CHECK(walk.steps == 0 || walk.text.empty() || walk.charCount == walk.text.size());

    // Storage left over from a longer text must not show through.
    Text reused(fast.size() + 64, '#');
    CleanInputText(input, reused);
    FUZZ_CHECK(reused == fast);

    // Every narrower kind of vector loop the processor has gives the same.
    for (auto loops = static_cast<int>(WidestVectorLoops()); loops-- > 0;) {
        LimitVectorLoops(static_cast<VectorLoops>(loops));
        FUZZ_CHECK(CleanInputText(input) == fast);
    }
    LimitVectorLoops(WidestVectorLoops());
    return 0;
}
