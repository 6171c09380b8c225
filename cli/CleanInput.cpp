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

SparseLanguageModel ReadModel() {
    const std::string path = FindLanguageModel().string();
    try {
        return ReadLanguageModelFile(path);
    } catch (const ModelFileError& error) {
        throw std::runtime_error(Quoted(path) + ": " + error.what());
    }
}

} // namespace cli
