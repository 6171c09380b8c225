#include "Command.h"
#include "CommandOptions.h"
#include "TextSteps.h"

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
        Steps steps;
        steps.skipSpaces = true;
        steps.groupsPerLine = options->blocks.groupsPerLine;
        RunSteps(std::move(steps), options->input, io);
    };
}

} // namespace cli
