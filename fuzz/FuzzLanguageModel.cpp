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

// The file's fixed-size tables, which hold any numbers and are nearly all of a file: a fuzz input
// is a file's front (header, directory and the small sections), these follow it as zeros.
struct Tables {
    std::size_t size = 0;
    std::unique_ptr<std::uint64_t[]> buffer; // the input, then the tables; zero where unused
};

const Tables& ZeroTables() {
    static const Tables tables = [] {
        const std::string file = SerializeLanguageModel(SparseLanguageModel());
        const ModelFileSections sections = SplitModelFile(file);
        Tables made;
        made.size = file.size() - std::size_t(sections[kTablesSection].bytes.data() - file.data());
        made.buffer.reset(new std::uint64_t[(kLongestInput + made.size) / 8 + 1]());
        return made;
    }();
    return tables;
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
    if (size > kLongestInput)
        return 0;
    const Tables& tables = ZeroTables();
    char* front = reinterpret_cast<char*>(tables.buffer.get());
    std::memcpy(front, data, size);
    try {
        const LanguageModel model(SplitModelFile({front, size + tables.size}), nullptr);
        Use(model, input);
    } catch (const ModelFileError&) {
    }
    std::memset(front, 0, size);
    return 0;
}
