#pragma once

#include "Io.h"

#include <CLI/CLI.hpp>

#include <functional>

namespace cli {

// What runs a command once the command line is parsed.
using CommandRun = std::function<void(Io& io)>;

// Adds a command's options and arguments to its part of the command line and returns what runs
// it; the values the options are parsed into live as long as the returned function.
using CommandSetup = CommandRun (*)(CLI::App& command);

struct CommandEntry {
    const char* name;
    const char* summary;
    CommandSetup setup;
};

CommandRun SetUpClean(CLI::App& command);
CommandRun SetUpKey(CLI::App& command);
CommandRun SetUpEncode(CLI::App& command);
CommandRun SetUpBlocks(CLI::App& command);
CommandRun SetUpSolve(CLI::App& command);
CommandRun SetUpAnalyse(CLI::App& command);

} // namespace cli
