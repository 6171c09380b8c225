#include "CommandOptions.h"

#include <map>

namespace cli {

void AddTextInput(CLI::App& command, TextInput& input) {
    const std::map<std::string, Encoding> names{{"utf-8", Encoding::Utf8},
                                                {"windows-1252", Encoding::Windows1252}};
    command
        .add_option("--encoding", input.encoding,
                    "Read the files as utf-8 or windows-1252. Without it each file is UTF-8 "
                    "unless its first character outside ASCII is no UTF-8; then it is read as "
                    "Windows-1252 from there on. A later byte that is no UTF-8 counts as a "
                    "character outside Windows-1252")
        ->transform(CLI::CheckedTransformer(names, CLI::ignore_case))
        ->option_text("utf-8|windows-1252");
    command
        .add_option("FILE", input.files, "Files to read in turn; standard input for none or \"-\"")
        ->type_name("");
}

void AddKey(CLI::App& command, KeyOptions& key) {
    auto* text = command
                     .add_option("-k,--key", key.key,
                                 "The key: 26 letters, as one word or two rows of 13 separated by "
                                 "a space, a dash or a "
                                 "line break; small letters count as capitals")
                     ->type_name("KEY");
    auto* file = command
                     .add_option("-K,--key-file", key.keyFile,
                                 "Read the key from a file, so that it stays out of the "
                                 "shell's history and the process list")
                     ->type_name("FILE");
    text->excludes(file);
    command.add_flag("--lenient", key.lenient,
                     "Take a key that is not a permutation of A-Z, as the window does, with a "
                     "warning");
}

std::vector<CLI::Option*> AddBlocks(CLI::App& command, BlockOptions& blocks, bool withFlag) {
    std::vector<CLI::Option*> options;
    if (withFlag)
        options.push_back(command.add_flag("--blocks", blocks.blocks,
                                           "Write the result in groups of five letters"));
    options.push_back(command
                          .add_option("--groups", blocks.groupsPerLine,
                                      "Break the line after every N groups (10 is the telegram "
                                      "layout); without it the groups form one line")
                          ->check(CLI::PositiveNumber)
                          ->option_text("N"));
    return options;
}

} // namespace cli
