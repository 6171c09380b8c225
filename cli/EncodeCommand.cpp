#include "Command.h"
#include "CommandOptions.h"
#include "Input.h"
#include "TextSteps.h"

#include <memory>

namespace cli {

CommandRun SetUpEncode(CLI::App& command) {
    struct Options {
        std::vector<std::string> files;
        Encoding encoding = Encoding::Detect;
        KeyOptions key;
        bool noClean = false;
        bool preserve = false;
        BlockOptions blocks;
    };
    auto options = std::make_shared<Options>();
    AddKey(command, options->key);
    auto* noClean =
        command.add_flag("--no-clean", options->noClean,
                         "Substitute the text as it stands: the letters the key holds are "
                         "swapped, every other byte passes");
    auto* preserve = command.add_flag(
        "--preserve", options->preserve,
        "Keep the text's shape: every letter A-Z in either case is swapped with its partner in "
        "the same case, every other byte passes, as with tr");
    noClean->excludes(preserve);
    for (CLI::Option* blocks : AddBlocks(command, options->blocks, true)) {
        blocks->excludes(noClean);
        blocks->excludes(preserve);
    }
    AddEncoding(command, options->encoding);
    AddFiles(command, options->files);
    return [options](Io& io) {
        if (!options->key.key && !options->key.keyFile)
            throw UsageError("a key is needed: -k KEY or -K FILE");
        const Text key = TakeKey(options->key, io);
        if (options->noClean || options->preserve) {
            const SubstitutionTable table =
                options->preserve ? SubstitutionTable::KeepingCase(key) : SubstitutionTable(key);
            // The bytes are substituted in place, whatever the encoding, which only holds while
            // the key swaps ASCII characters alone.
            if (!table.ChangesOnlyAscii())
                throw UsageError("key: --no-clean takes a key of ASCII characters only");
            ReadFiles(options->files, io, [&](char* bytes, std::size_t length) {
                io.out.Write({bytes, table.Apply(bytes, length, bytes)});
            });
            return;
        }
        Steps steps;
        steps.clean = true;
        steps.table.emplace(key);
        if (options->blocks.Wanted())
            steps.groupsPerLine = options->blocks.groupsPerLine;
        TextSteps text(std::move(steps), io.out);
        ReadTexts(options->files, options->encoding, io,
                  [&text](std::string_view piece) { text.Take(piece); });
        text.Finish();
    };
}

} // namespace cli
