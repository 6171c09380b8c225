#include "Command.h"
#include "CommandOptions.h"
#include "Input.h"
#include "TextSteps.h"

#include <memory>

namespace cli {

CommandRun SetUpClean(CLI::App& command) {
    struct Options {
        std::vector<std::string> files;
        Encoding encoding = Encoding::Detect;
        BlockOptions blocks;
    };
    auto options = std::make_shared<Options>();
    AddBlocks(command, options->blocks, true);
    AddEncoding(command, options->encoding);
    AddFiles(command, options->files);
    return [options](Io& io) {
        Steps steps;
        steps.clean = true;
        if (options->blocks.Wanted())
            steps.groupsPerLine = options->blocks.groupsPerLine;
        TextSteps text(std::move(steps), io.out);
        ReadTexts(options->files, options->encoding, io,
                  [&text](std::string_view piece) { text.Take(piece); });
        text.Finish();
    };
}

} // namespace cli
