#pragma once

#include "CommandOptions.h"
#include "Io.h"
#include "LanguageModel.h"
#include "Text.h"

namespace cli {

// The whole input, read with its encoding rules and cleaned as the window cleans: what solve
// and analyse work on.
Text ReadCleanText(const TextInput& input, Io& io);

// The German letter model beside the program, and its letter counts alone; a missing or damaged
// file throws an error that names the file and the reason.
LanguageModel ReadModel();
std::array<std::uint64_t, kModelLetters> ReadGermanLetterCounts();

} // namespace cli
