#pragma once

#include "KeyArgument.h"
#include "TextDecoder.h"

#include <CLI/CLI.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// The options several commands share, added the same way to each.

// FILE... and --encoding utf-8|windows-1252: the files to read, standard input for none or "-",
// and how.
struct TextInput {
    std::vector<std::string> files;
    Encoding encoding = Encoding::Detect;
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

} // namespace cli
