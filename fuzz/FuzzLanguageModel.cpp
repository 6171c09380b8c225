#include "FuzzCheck.h"
#include "LanguageModelFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// A model that is taken must come back the same from its own file.
void Check(const std::string& bytes) {
    try {
        const SparseLanguageModel model = ParseLanguageModel(bytes);
        FUZZ_CHECK(ParseLanguageModel(SerializeLanguageModel(model)) == model);
    } catch (const ModelFileError&) {
    }
}

} // namespace

// The input as a whole file, and as the payload of a file with a correct header.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    // The checksum would otherwise keep the fuzzer from the parsing of the payload.
    Check(WrapModelPayload(bytes));
    return 0;
}
