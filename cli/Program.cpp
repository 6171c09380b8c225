#include "Program.h"

#include "Command.h"

#include <algorithm>
#include <chrono>

namespace cli {
namespace {

// The commands, in the order --help lists them.
const CommandEntry kCommands[] = {
    {"clean", "Clean the text as the window's \"Eingabetext bereinigen\" does", SetUpClean},
    {"key", "Write a new random key", SetUpKey},
    {"encode", "Clean the text and substitute it with a key", SetUpEncode},
    {"decode", "The same as encode: the substitution is its own inverse", SetUpEncode},
    {"blocks", "Write the text in groups of five letters", SetUpBlocks},
    {"solve", "Recover the key and the plain text from a cipher text alone", SetUpSolve},
    {"analyse", "Letter counts beside German's: why the cipher falls", SetUpAnalyse},
};

constexpr const char* kFooter =
    "Each command reads the named files in turn, or standard input where none is named or a "
    "name is \"-\", and writes standard output. Text is UTF-8; a file whose first character "
    "outside ASCII is no UTF-8 is read as Windows-1252. Exit status: 0 done, 1 an input or the "
    "output failed, 2 a wrong option or key.";

} // namespace

int RunProgram(const std::vector<std::string>& arguments, const Streams& streams) {
    const auto started = std::chrono::steady_clock::now();
    CLI::App program("The Kamasutra cipher: ROT 13 through permutations of the alphabet.",
                     std::string(kProgramName));
    program.set_version_flag("--version", std::string(kProgramName) + " " KC_VERSION);
    program.require_subcommand(1);
    program.footer(kFooter);
    std::vector<std::pair<CLI::App*, CommandRun>> commands;
    for (const CommandEntry& entry : kCommands) {
        CLI::App* command = program.add_subcommand(entry.name, entry.summary);
        commands.emplace_back(command, entry.setup(*command));
    }

    Diagnostics diagnostics(streams.err);
    Output out(streams.out);
    Io io{streams.in, out, diagnostics, started};
    try {
        // An unknown command would otherwise read as a missing one.
        if (!arguments.empty() && !arguments[0].starts_with('-') &&
            std::none_of(std::begin(kCommands), std::end(kCommands),
                         [&](const CommandEntry& entry) { return arguments[0] == entry.name; }))
            throw UsageError(arguments[0] + ": no such command");
        try {
            // CLI11 takes the arguments last first.
            std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
            program.parse(reversed);
        } catch (const CLI::CallForHelp&) {
            out.Write(program.help());
            out.Close();
            return 0;
        } catch (const CLI::CallForVersion& version) {
            out.Write(std::string(version.what()) + "\n");
            out.Close();
            return 0;
        }
        const auto chosen = std::find_if(commands.begin(), commands.end(), [](const auto& command) {
            return command.first->parsed();
        });
        chosen->second(io);
        out.Close();
    } catch (const CLI::ParseError& error) {
        diagnostics.Usage(error.what());
        return 2;
    } catch (const UsageError& error) {
        diagnostics.Usage(error.what());
        return 2;
    } catch (const OutputError& error) {
        if (!error.ReaderGone())
            diagnostics.Fail(error.what());
        return 1;
    } catch (const std::exception& error) {
        diagnostics.Fail(error.what());
        return 1;
    }
    return diagnostics.Status();
}

} // namespace cli
