#include "CleanInput.h"

#include "Input.h"
#include "ModelLocation.h"
#include "TextCleaning.h"

#include <stdexcept>

namespace cli {

Text ReadCleanText(const TextInput& input, Io& io) {
    Text text;
    ReadTexts(input.files, input.encoding, io, [&text](std::string_view piece) { text += piece; });
    return CleanInputText(text);
}

namespace {

// What read gives from the model file, its errors named after the file.
template <typename Read> auto FromModelFile(const Read& read) {
    const std::string path = FindLanguageModel().string();
    try {
        return read(path);
    } catch (const ModelFileError& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

} // namespace

LanguageModel ReadModel() {
    return FromModelFile([](const std::string& path) { return LanguageModel::Open(path); });
}

std::array<std::uint64_t, kModelLetters> ReadGermanLetterCounts() {
    return FromModelFile([](const std::string& path) { return ReadModelLetterCounts(path); });
}

} // namespace cli
