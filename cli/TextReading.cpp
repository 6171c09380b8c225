#include "TextReading.h"

#include "Input.h"
#include "Messages.h"
#include "TextCleaning.h"

#include <cerrno>
#include <stdexcept>
#include <unistd.h>

namespace cli {

void ReadCleanText(const TextInput& input, Io& io, const OnText& onClean) {
    Text clean;
    ReadTexts(input.files, input.encoding, io, [&](std::string_view piece) {
        CleanInputText(piece, clean);
        onClean(clean);
    });
}

std::function<void(const OnText&)> RereadInput(const TextInput& input, Io& io, ReadInput read) {
    if (!ReadsOnlyFiles(input.files, io.in))
        return {};
    const bool readsStandardInput = ReadsStandardInput(input.files);
    const off_t start = readsStandardInput ? ::lseek(io.in, 0, SEEK_CUR) : 0;
    if (start < 0)
        return {};
    // Standard input is wound back only where it is read: beside named files it may be a pipe.
    return [&input, &io, start, readsStandardInput, read = std::move(read)](const OnText& onText) {
        if (readsStandardInput && ::lseek(io.in, start, SEEK_SET) != start)
            throw std::runtime_error(std::string(_("standard input")) + ": " + ErrorText(errno));
        Diagnostics quiet(-1);
        Io again{io.in, io.out, quiet, io.started};
        read(input, again, onText);
    };
}

} // namespace cli
