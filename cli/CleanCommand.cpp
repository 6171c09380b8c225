#include "Command.h"
#include "CommandOptions.h"
#include "TextSteps.h"

#include <memory>

namespace cli {

CommandRun SetUpClean(CLI::App& command) {
    struct Options {
        TextInput input;
        BlockOptions blocks;
    };
    auto options = std::make_shared<Options>();
    AddBlocks(command, options->blocks, true);
    AddTextInput(command, options->input);
    return [options](Io& io) {
        Steps steps;
        steps.groupsPerLine = options->blocks.Grouping();
        RunSteps(std::move(steps), options->input, io);
    };
}

} // namespace cli
