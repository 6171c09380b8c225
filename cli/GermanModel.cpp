#include "GermanModel.h"

#include "Io.h"
#include "Messages.h"
#include "ModelLocation.h"

#include <stdexcept>

namespace cli {
namespace {

// What read gives from the model file, its errors named after the file.
template <typename Read> auto FromModelFile(const Read& read) {
    const std::string path = FindLanguageModel().string();
    try {
        return read(path);
    } catch (const ModelFileError& error) {
        // The reasons of the model's library are English; their German is in the catalogue.
        throw std::runtime_error(Quoted(path) + ": " +
                                 Format(_(error.Reason().c_str()), error.Values()));
    }
}

} // namespace

LanguageModel ReadModel(ModelParts parts) {
    return FromModelFile(
        [parts](const std::string& path) { return LanguageModel::Open(path, parts); });
}

std::array<std::uint64_t, kModelLetters> ReadGermanLetterCounts() {
    return FromModelFile([](const std::string& path) { return ReadModelLetterCounts(path); });
}

} // namespace cli
