#pragma once

#include "KeyArgument.h"
#include "TextDecoder.h"

#include <CLI/CLI.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The options several commands share, added the same way to each.

// FILE... and --encoding utf-8|windows-1252: the files to read, standard input for none or "-",
// and how.
struct TextInput {
    std::vector<std::string> files;
    textinput::Encoding encoding = textinput::Encoding::Detect;
};
void AddTextInput(CLI::App& command, TextInput& input);

// -k KEY, -K FILE, --lenient.
void AddKey(CLI::App& command, KeyOptions& key);

// --blocks and --groups N (which implies --blocks); returns both, for commands that exclude them.
struct BlockOptions {
    bool blocks = false;
    std::size_t groupsPerLine = 0;
    // The groups per line, 0 for one line; none without blocks.
    std::optional<std::size_t> Grouping() const {
        return blocks || groupsPerLine > 0 ? std::optional(groupsPerLine) : std::nullopt;
    }
};
std::vector<CLI::Option*> AddBlocks(CLI::App& command, BlockOptions& blocks, bool withFlag);

// A whole number written in decimal digits, from min to max; anything else is a usage error
// that names the option, the value and what is allowed.
std::uint64_t ParseWholeNumber(std::string_view option, std::string_view value, std::uint64_t min,
                               std::uint64_t max);

// An option of a whole number N, parsed as ParseWholeNumber does.
template <typename Target>
CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name, Target& target,
                            std::uint64_t min, std::uint64_t max, const std::string& description) {
    return command
        .add_option_function<std::string>(
            name,
            [&target, name, min, max](const std::string& value) {
                target = static_cast<Target>(ParseWholeNumber(name, value, min, max));
            },
            description)
        ->type_name("N");
}

// An option of a number of seconds, decimal digits with a point and a fraction if need be.
CLI::Option* AddSeconds(CLI::App& command, const std::string& name, double& target, double min,
                        double max, const std::string& description);

} // namespace cli
