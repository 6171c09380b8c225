#include "CleanInput.h"

#include "Input.h"
#include "Messages.h"
#include "ModelLocation.h"
#include "TextCleaning.h"

#include <cerrno>
#include <stdexcept>
#include <unistd.h>

namespace cli {

void ReadCleanText(const TextInput& input, Io& io,
                   const std::function<void(std::string_view)>& onClean) {
    Text clean;
    ReadTexts(input.files, input.encoding, io, [&](std::string_view piece) {
        CleanInputText(piece, clean);
        onClean(clean);
    });
}

void ReadWrittenText(const TextInput& input, Io& io,
                     const std::function<void(std::string_view)>& onBytes) {
    ReadFiles(input.files, io, [&](const char* bytes, std::size_t length) {
        onBytes({bytes, length});
    });
}

std::function<void(const std::function<void(std::string_view)>&)>
RereadInput(const TextInput& input, Io& io, ReadInput read) {
    if (!ReadsOnlyFiles(input.files, io.in))
        return {};
    const bool readsStandardInput = ReadsStandardInput(input.files);
    const off_t start = readsStandardInput ? ::lseek(io.in, 0, SEEK_CUR) : 0;
    if (start < 0)
        return {};
    // Standard input is wound back only where it is read: beside named files it may be a pipe.
    return [&input, &io, start, readsStandardInput,
            read](const std::function<void(std::string_view)>& onText) {
        if (readsStandardInput && ::lseek(io.in, start, SEEK_SET) != start)
            throw std::runtime_error(std::string(_("standard input")) + ": " + ErrorText(errno));
        Diagnostics quiet(-1);
        Io again{io.in, io.out, quiet, io.started};
        read(input, again, onText);
    };
}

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
