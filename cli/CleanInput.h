#pragma once

#include "CommandOptions.h"
#include "Io.h"
#include "LanguageModel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace cli {

// The input read with its encoding rules and cleaned as the window cleans, handed on piece by
// piece as it streams: what solve and analyse work on. The files' texts follow each other as
// one text; a file that cannot be read is reported and the rest are read.
void ReadCleanText(const TextInput& input, Io& io,
                   const std::function<void(std::string_view clean)>& onClean);

// The input's bytes as they are written, whatever its encoding, handed on piece by piece as
// they stream; the files follow each other as in ReadCleanText.
void ReadWrittenText(const TextInput& input, Io& io,
                     const std::function<void(std::string_view bytes)>& onBytes);

// What reads the same input again from where it starts now, as read (ReadCleanText or
// ReadWrittenText) does, without reporting the files that fail again; none where an input cannot
// be read twice (a pipe, a terminal). Called before the input is first read.
using ReadInput = void (*)(const TextInput& input, Io& io,
                           const std::function<void(std::string_view text)>& onText);
std::function<void(const std::function<void(std::string_view text)>& onText)>
RereadInput(const TextInput& input, Io& io, ReadInput read);

// The parts of the German letter model beside the program, and its letter counts alone; a
// missing file, or damage in what is read, throws an error that names the file and the reason.
LanguageModel ReadModel(ModelParts parts);
std::array<std::uint64_t, kModelLetters> ReadGermanLetterCounts();

} // namespace cli
