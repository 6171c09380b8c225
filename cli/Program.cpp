#include "Program.h"

#include "Command.h"
#include "CommandLineErrors.h"
#include "MappedFile.h"
#include "Messages.h"

#include <algorithm>
#include <chrono>

namespace cli {
namespace {

// The commands, in the order --help lists them.
const CommandEntry kCommands[] = {
    {"clean", N_("Clean the text as the window's \"Eingabetext bereinigen\" does"), SetUpClean},
    {"key", N_("Write a new random key"), SetUpKey},
    {"encode", N_("Clean the text and substitute it with a key"), SetUpEncode},
    {"decode", N_("The same as encode: the substitution is its own inverse"), SetUpEncode},
    {"blocks",
     N_("Write the text in groups of five characters as they stand: letters, digits and "
        "punctuation alike, white space skipped"),
     SetUpBlocks},
    {"solve", N_("Recover the key and the plain text from a cipher text alone"), SetUpSolve},
    {"analyse", N_("Letter counts beside German's: why the cipher falls"), SetUpAnalyse},
};

constexpr const char* kReadingFooter =
    N_("Each command reads the named files in turn, or standard input where none is named or a "
       "name is \"-\", and writes standard output. Text is UTF-8; a file whose first character "
       "outside ASCII is no UTF-8 is read as Windows-1252.");
constexpr const char* kStatusFooter =
    N_("Exit status: 0 done, 1 an input or the output failed, 2 a wrong option or key.");

// The help's own words in the user's language; set before the commands are added, which take
// them over.
void SetUpHelp(CLI::App& program) {
    const auto formatter = program.get_formatter();
    for (const char* label : {N_("Usage"), N_("OPTIONS"), N_("Positionals"), N_("Excludes")})
        formatter->label(label, _(label));
    formatter->label("SUBCOMMAND", _("COMMAND"));
    formatter->column_width(32);
}

// Every option of a command under one heading in the user's language; the files too, which
// are listed apart, so that no group of another name is left to be followed by a blank line.
void GroupOptions(CLI::App& command) {
    for (CLI::Option* option : command.get_options())
        option->group(_("Options"));
}

} // namespace

int RunProgram(const std::vector<std::string>& arguments, const Streams& streams) {
    const auto started = std::chrono::steady_clock::now();
    // A model file that shrinks under a run ends it with an error of the program's, not a signal.
    SetShrunkFileLine([](const std::string& path) {
        return std::string(kProgramName) + ": " + Quoted(path) + ": " +
               _("the file shrank while it was read") + "\n";
    });
    CLI::App program(_("The Kamasutra cipher: ROT 13 through permutations of the alphabet."),
                     std::string(kProgramName));
    program.set_version_flag("--version", std::string(kProgramName) + " " KC_VERSION,
                             _("Write the program's version"));
    program.set_help_flag("-h,--help", _("Describe the program, or the command it follows"));
    program.require_subcommand(1);
    program.footer(std::string(_(kReadingFooter)) + " " + _(kStatusFooter));
    SetUpHelp(program);
    std::vector<std::pair<CLI::App*, CommandRun>> commands;
    for (const CommandEntry& entry : kCommands) {
        CLI::App* command = program.add_subcommand(entry.name, _(entry.summary));
        command->group(_("Commands"));
        command->set_help_flag("-h,--help", _("Describe the command"));
        // Unknown options are refused in the program's words once the line is parsed.
        command->allow_extras();
        commands.emplace_back(command, entry.setup(*command));
        if (command->get_options([](const CLI::Option* option) { return option->get_positional(); })
                .empty())
            command->footer(_(kStatusFooter));
        GroupOptions(*command);
    }
    GroupOptions(program);
    // The command on the line, once the parse has reached it.
    const auto chosen = [&]() -> std::pair<CLI::App*, CommandRun>* {
        const auto found = std::find_if(commands.begin(), commands.end(), [](const auto& command) {
            return command.first->parsed();
        });
        return found == commands.end() ? nullptr : &*found;
    };

    Diagnostics diagnostics(streams.err);
    Output out(streams.out);
    Io io{streams.in, out, diagnostics, started};
    // The command whose help a usage error points to, once its name has been read.
    const CLI::App* hinted = nullptr;
    try {
        // The library would call an unknown command or option a missing command.
        if (arguments.empty())
            throw UsageError(CommandNeeded(program));
        const std::string& first = arguments[0];
        if (first.starts_with('-') && first != "-h" && first != "--help" && first != "--version")
            throw UsageError(Format(_("%s: no such option"), {Quoted(first)}));
        if (!first.starts_with('-') &&
            std::none_of(std::begin(kCommands), std::end(kCommands),
                         [&](const CommandEntry& entry) { return first == entry.name; }))
            throw UsageError(Format(_("%s: no such command"), {Quoted(first)}));
        const auto named = std::find_if(commands.begin(), commands.end(), [&](const auto& entry) {
            return entry.first->get_name() == first;
        });
        if (named != commands.end()) {
            hinted = named->first;
            RefuseSwitchValues(*hinted, {arguments.begin() + 1, arguments.end()});
        }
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
        } catch (const CLI::ParseError& error) {
            throw UsageError(
                DescribeParseError(error, program, chosen() ? chosen()->first : nullptr));
        }
        RefuseExtras(*chosen()->first);
        chosen()->second(io);
        out.Close();
    } catch (const UsageError& error) {
        if (chosen())
            hinted = chosen()->first;
        diagnostics.Usage(error.what(), hinted ? hinted->get_name() : "");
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
