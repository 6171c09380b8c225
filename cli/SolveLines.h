#pragma once

#include "CommandOptions.h"
#include "Io.h"
#include "LanguageModel.h"
#include "PairingSolver.h"

namespace cli {

enum class LineFormat { Text, Json };

// solve --lines: every line of the input is a cipher text of its own, solved with options
// (each with its own time cap) up to `threads` lines side by side on one thread each, and
// written as one result line each in the order of the input. A line without letters gives an
// empty result line; one that cannot be solved is reported with its number and gives one too.
void SolveLines(const TextInput& input, const LanguageModel& model, const SolverOptions& options,
                int threads, LineFormat format, Io& io);

} // namespace cli
