#include "Command.h"
#include "CommandOptions.h"
#include "Input.h"
#include "Messages.h"
#include "TextSteps.h"

#include <memory>

namespace cli {

CommandRun SetUpEncode(CLI::App& command) {
    struct Options {
        TextInput input;
        KeyOptions key;
        bool noClean = false;
        bool preserve = false;
        BlockOptions blocks;
    };
    auto options = std::make_shared<Options>();
    AddKey(command, options->key);
    auto* noClean =
        command.add_flag("--no-clean", options->noClean,
                         _("Substitute the text as it stands: the letters the key holds are "
                           "swapped, every other byte passes"));
    auto* preserve = command.add_flag(
        "--preserve", options->preserve,
        _("Keep the text's shape: every letter A-Z in either case is swapped with its partner in "
          "the same case, every other byte passes, as with tr"));
    noClean->excludes(preserve);
    for (CLI::Option* blocks : AddBlocks(command, options->blocks, true)) {
        blocks->excludes(noClean);
        blocks->excludes(preserve);
    }
    AddTextInput(command, options->input);
    return [options](Io& io) {
        if (!options->key.key && !options->key.keyFile)
            throw UsageError(_("a key is needed: -k KEY or -K FILE"));
        if (options->key.keyFile == "-" && ReadsStandardInput(options->input.files))
            throw UsageError(_("-K -: standard input cannot give both the key and the text; "
                               "name the files to read"));
        const Text key = TakeKey(options->key, io);
        const bool cleaned = !options->noClean && !options->preserve;
        if (const Text lost = LostThroughCleaning(key); cleaned && !lost.empty())
            io.diagnostics.Warn(KeyName(options->key), LostThroughCleaningWarning(lost));
        if (options->noClean || options->preserve) {
            const SubstitutionTable table =
                options->preserve ? SubstitutionTable::KeepingCase(key) : SubstitutionTable(key);
            // The bytes are substituted in place, whatever the encoding, which only holds while
            // the key swaps ASCII characters alone.
            if (!table.ChangesOnlyAscii())
                throw UsageError(KeyName(options->key) + ": " +
                                 _("--no-clean takes a key of ASCII characters only"));
            ReadFiles(options->input.files, io, [&](char* bytes, std::size_t length) {
                io.out.Write({bytes, table.Apply(bytes, length, bytes)});
            });
            return;
        }
        Steps steps;
        steps.table.emplace(key);
        steps.groupsPerLine = options->blocks.Grouping();
        RunSteps(std::move(steps), options->input, io);
    };
}

} // namespace cli
