#include "LanguageModel.h"
#include "LanguageModelFile.h"
#include "WordScore.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kLongestInput = 4096;

// A model that is taken answers from within its bytes: every look-up the solver makes, on codes
// and letters drawn from the input, under the address sanitizer.
void Use(const LanguageModel& model, std::string_view input) {
    std::uint32_t code = 0;
    std::string letters;
    for (const char byte : input) {
        code = code * 251 + static_cast<unsigned char>(byte);
        letters.push_back(char('A' + static_cast<unsigned char>(byte) % kModelLetters));
        for (int n = 1; n <= kModelOrder; ++n) {
            (void)model.LogProbability(n, code % NGramCodes(n));
            if (n < kModelOrder)
                (void)model.StartLogProbability(n, code % NGramCodes(n));
        }
        (void)model.SixGramLogProbability(code % NGramCodes(kTopOrder));
    }
    (void)model.TopOrderLogProbability(letters);
    (void)WordScore(letters, model);
    (void)model.LetterCounts();
}

// Nearly all of a file is its tables, which hold any numbers: a fuzz input is a file's front
// (header, directory and the small sections), the rest of the file its directory gives follows
// it as zeros, up to this many bytes.
constexpr std::size_t kLongestFile = std::size_t(32) << 20;

char* ZeroFile() {
    static const std::unique_ptr<std::uint64_t[]> buffer(new std::uint64_t[kLongestFile / 8]());
    return reinterpret_cast<char*>(buffer.get());
}

} // namespace

// The input as a whole file, and as the front of a file whose tables follow, its layout read
// without its checksums (which would otherwise keep the fuzzer from it).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        Use(LanguageModel::FromBytes(input), input);
    } catch (const ModelFileError&) {
    }
    // The file's length as its header gives it (after the magic, the version and the order).
    std::uint64_t length = 0;
    if (size > kLongestInput || size < 24)
        return 0;
    std::memcpy(&length, data + 16, sizeof length);
    if (length > kLongestFile - 32 || length + 32 < size)
        return 0;
    char* file = ZeroFile();
    std::memcpy(file, data, size);
    try {
        const LanguageModel model(SplitModelFile({file, std::size_t(length) + 32}), nullptr);
        Use(model, input);
    } catch (const ModelFileError&) {
    }
    std::memset(file, 0, size);
    return 0;
}
