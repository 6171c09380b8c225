#include "FiveLetterBlocks.h"
#include "FuzzCheck.h"
#include "LiteralWalks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes: the blocks are what inserting a space at every sixth position gives, and taking
// those spaces out again gives the text back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Text blocks = FiveLetterBlocks(text);
    FUZZ_CHECK(blocks == literal::FiveLetterBlocks(Text(text)));
    FUZZ_CHECK(blocks.size() == (size == 0 ? 0 : size + (size - 1) / 5));

    Text rebuilt;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (k % 6 == 5)
            FUZZ_CHECK(blocks[k] == ' ');
        else
            rebuilt += blocks[k];
    }
    FUZZ_CHECK(rebuilt == text);
    // The program's texts hold no spaces of their own: there every space is a separator.
    if (text.find(' ') == std::string_view::npos) {
        Text withoutSpaces = blocks;
        withoutSpaces.erase(std::remove(withoutSpaces.begin(), withoutSpaces.end(), ' '),
                            withoutSpaces.end());
        FUZZ_CHECK(withoutSpaces == text);
    }

    Text reused(blocks.size() + 64, '#');
    FiveLetterBlocks(text, reused);
    FUZZ_CHECK(reused == blocks);
    return 0;
}
