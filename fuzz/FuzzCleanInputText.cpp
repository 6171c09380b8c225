#include "CpuFeatures.h"
#include "FuzzCheck.h"
#include "LiteralWalks.h"
#include "StreamedOutput.h"
#include "TextCleaning.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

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

    // A long text's result goes out through the streamed output: in pieces of the input's
    // choosing, at an alignment of its choosing, it is written unchanged and nothing beside it.
    constexpr std::size_t kRoom = 256;
    std::vector<char> memory(64 + 64 + fast.size() + 64, '#');
    char* destination = memory.data() + 64 + (size > 0 ? data[0] % 64 : 0);
    StreamedOutput<kRoom> output(destination);
    for (std::size_t taken = 0, next = 1; taken < fast.size();) {
        const std::size_t piece =
            std::min(fast.size() - taken, next < size ? data[next++] % (kRoom + 1) : kRoom);
        char* free = output.Free();
        std::memset(free, '?', kRoom);
        std::memcpy(free, fast.data() + taken, piece);
        output.Take(piece);
        taken += piece;
    }
    FUZZ_CHECK(output.Finish() == fast.size());
    FUZZ_CHECK(std::string_view(destination, fast.size()) == fast);
    FUZZ_CHECK(std::all_of(memory.data(), destination, [](char c) { return c == '#'; }));
    FUZZ_CHECK(std::all_of(destination + fast.size(), memory.data() + memory.size(),
                           [](char c) { return c == '#'; }));

    // Every narrower kind of vector loop the processor has gives the same.
    for (auto loops = static_cast<int>(WidestVectorLoops()); loops-- > 0;) {
        LimitVectorLoops(static_cast<VectorLoops>(loops));
        FUZZ_CHECK(CleanInputText(input) == fast);
    }
    LimitVectorLoops(WidestVectorLoops());
    return 0;
}
