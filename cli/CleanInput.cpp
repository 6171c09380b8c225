#include "CleanInput.h"

#include "Input.h"
#include "ModelLocation.h"
#include "TextCleaning.h"

#include <stdexcept>

namespace cli {

void ReadCleanText(const TextInput& input, Io& io,
                   const std::function<void(std::string_view)>& onClean) {
    Text clean;
    ReadTexts(input.files, input.encoding, io, [&](std::string_view piece) {
        CleanInputText(piece, clean);
        onClean(clean);
    });
}

SparseLanguageModel ReadModel() {
    const std::string path = FindLanguageModel().string();
    try {
        return ReadLanguageModelFile(path);
    } catch (const ModelFileError& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

} // namespace cli
