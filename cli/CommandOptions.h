#pragma once

#include "KeyArgument.h"
#include "TextDecoder.h"

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

// The options several commands share, added the same way to each.

// FILE...: the files to read, standard input for none or "-".
void AddFiles(CLI::App& command, std::vector<std::string>& files);

// --encoding utf-8|windows-1252.
void AddEncoding(CLI::App& command, Encoding& encoding);

// -k KEY, -K FILE, --lenient.
void AddKey(CLI::App& command, KeyOptions& key);

// --blocks and --groups N (which implies --blocks); returns both, for commands that exclude them.
struct BlockOptions {
    bool blocks = false;
    std::size_t groupsPerLine = 0;
    bool Wanted() const { return blocks || groupsPerLine > 0; }
};
std::vector<CLI::Option*> AddBlocks(CLI::App& command, BlockOptions& blocks, bool withFlag);

} // namespace cli
