#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace cli {

// What was wrong with the command line, in the program's words instead of the option library's:
// the option, the value and what is allowed. command is the command being parsed, if any.
std::string DescribeParseError(const CLI::ParseError& error, const CLI::App& program,
                               const CLI::App* command);

// Throws a usage error for the first argument the command does not take.
void RefuseExtras(const CLI::App& command);

// Throws a UsageError for a switch of command given a value ("--json=no"), which the library
// would take as a setting, naming it; arguments are those after the command's name.
void RefuseSwitchValues(const CLI::App& command, const std::vector<std::string>& arguments);

// "a command is needed: clean, key, ...".
std::string CommandNeeded(const CLI::App& program);

} // namespace cli
