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

std::string ModelPath() {
    return FindLanguageModel().string();
}

SparseLanguageModel ReadModel() {
    const std::string path = ModelPath();
    try {
        return ReadLanguageModelFile(path);
    } catch (const ModelFileError& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

} // namespace cli
