#include "Command.h"
#include "CommandOptions.h"
#include "KeyAlphabet.h"
#include "Messages.h"
#include "SystemRandom.h"

#include <limits>
#include <memory>
#include <optional>

namespace cli {

CommandRun SetUpKey(CLI::App& command) {
    struct Options {
        bool oneLine = false;
        std::optional<std::uint64_t> seed;
    };
    auto options = std::make_shared<Options>();
    command.add_flag("--one-line", options->oneLine,
                     _("Write the 26 letters on one line instead of two rows of 13"));
    AddWholeNumber(command, "--seed", options->seed, 0, std::numeric_limits<std::uint64_t>::max(),
                   _("Draw from a generator seeded with N: the same N gives the same key, for "
                     "tests and classes. Such a key is no secret"));
    return [options](Io& io) {
        Text key =
            RandomAlphabet(options->seed ? SeededRandomDraw(*options->seed) : SystemRandomDraw());
        key.insert(kRowLength, options->oneLine ? "" : "\n");
        io.out.Write(key + "\n");
    };
}

} // namespace cli
