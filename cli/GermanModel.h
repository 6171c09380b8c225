#pragma once

#include "LanguageModel.h"
#include "LanguageModelFile.h"

#include <array>
#include <cstdint>

namespace cli {

// The parts of the German letter model beside the program, and its letter counts alone; a
// missing file, or damage in what is read, throws an error that names the file and the reason.
LanguageModel ReadModel(ModelParts parts);
std::array<std::uint64_t, kModelLetters> ReadGermanLetterCounts();

} // namespace cli
