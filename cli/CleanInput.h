#pragma once

#include "CommandOptions.h"
#include "Io.h"
#include "LanguageModelFile.h"
#include "Text.h"

namespace cli {

// The whole input, read with its encoding rules and cleaned as the window cleans: what solve
// and analyse work on.
Text ReadCleanText(const TextInput& input, Io& io);

// The German letter model beside the program; a missing or damaged file throws an error that
// names the file and the reason.
SparseLanguageModel ReadModel();

} // namespace cli
