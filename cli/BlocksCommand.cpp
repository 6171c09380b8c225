/*
 * Prints the input's text in groups, writing each piece as ReadUtf8 delivers it. One
 * CharacterGroups serves the whole run and keeps its state from piece to piece, so Finish must
 * come after the last Append.
 */
#include "CharacterGroups.h"
#include "Command.h"
#include "CommandOptions.h"
#include "Input.h"

#include <memory>

namespace cli {

CommandRun SetUpBlocks(CLI::App& command) {
    struct Options {
        TextInput input;
        BlockOptions blocks;
    };
    auto options = std::make_shared<Options>();
    AddBlocks(command, options->blocks, false);
    AddTextInput(command, options->input);
    return [options](Io& io) {
        textinput::CharacterGroups groups(options->blocks.groupsPerLine);
        std::string grouped;
        ReadUtf8(options->input.files, options->input.encoding, io, [&](std::string_view utf8) {
            grouped.clear();
            groups.Append(utf8, grouped);
            io.out.Write(grouped);
        });
        grouped.clear();
        groups.Finish(grouped);
        // Without a group there is no line to end, so no newline is added.
        if (groups.Count() > 0)
            grouped += '\n';
        io.out.Write(grouped);
    };
}

} // namespace cli
