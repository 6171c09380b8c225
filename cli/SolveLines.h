#pragma once

#include "CommandOptions.h"
#include "Io.h"
#include "LanguageModel.h"
#include "PairingSolver.h"
#include "SolveReading.h"

#include <vector>

namespace cli {

// solve --lines: every line of the input is a cipher text of its own, solved with options
// (each with its own time cap) up to `threads` lines side by side on one thread each, and
// written as one result line each in the order of the input, read
// and written as reading says. A line without letters gives an empty result line; one that
// cannot be solved, or where the known words (cribs, read as the lines are) fit nowhere, is
// reported with its file and its number there, and gives one too.
void SolveLines(const TextInput& input, const std::vector<Text>& cribs, const LanguageModel& model,
                const SolverOptions& options, int threads, const SolveReading& reading, Io& io);

} // namespace cli
