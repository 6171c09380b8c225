#include "CommandOptions.h"

#include "Io.h"
#include "Messages.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace cli {
namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

textinput::Encoding ParseEncoding(std::string_view value) {
    std::string name(value);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    if (name == "utf-8")
        return textinput::Encoding::Utf8;
    if (name == "windows-1252")
        return textinput::Encoding::Windows1252;
    throw UsageError(
        Format(_("--encoding: %s is no encoding kamasutra reads: utf-8 or windows-1252"),
               {Quoted(value)}));
}

} // namespace

std::uint64_t ParseWholeNumber(std::string_view option, std::string_view value, std::uint64_t min,
                               std::uint64_t max) {
    std::uint64_t number = 0;
    const bool parsed =
        IsDigits(value) &&
        std::from_chars(value.data(), value.data() + value.size(), number).ec == std::errc();
    if (!parsed || number < min || number > max)
        throw UsageError(Format(_("%s: %s is not a whole number from %s to %s"),
                                {option, Quoted(value), std::to_string(min), std::to_string(max)}));
    return number;
}

CLI::Option* AddSeconds(CLI::App& command, const std::string& name, double& target, double min,
                        double max, const std::string& description) {
    return command
        .add_option_function<std::string>(
            name,
            [&target, name, min, max](const std::string& value) {
                const std::size_t point = value.find('.');
                const bool decimal =
                    IsDigits(value.substr(0, point)) &&
                    (point == std::string::npos || IsDigits(value.substr(point + 1)));
                double seconds = 0;
                if (decimal)
                    std::from_chars(value.data(), value.data() + value.size(), seconds);
                if (!decimal || seconds < min || seconds > max)
                    throw UsageError(Format(_("%s: %s is not a number of seconds from %s to %s"),
                                            {name, Quoted(value), Decimal(min), Decimal(max)}));
                target = seconds;
            },
            description)
        ->type_name(_("SECONDS"));
}

void AddTextInput(CLI::App& command, TextInput& input) {
    command
        .add_option_function<std::string>(
            "--encoding",
            [&input](const std::string& value) { input.encoding = ParseEncoding(value); },
            _("Read the files as utf-8 or windows-1252. Without it each file is UTF-8 unless its "
              "first character outside ASCII is no UTF-8; then it is read as Windows-1252 from "
              "there on. A later byte that is no UTF-8 counts as a character outside "
              "Windows-1252"))
        ->type_name(_("ENCODING"))
        ->option_text("utf-8|windows-1252");
    command
        .add_option(_("FILE"), input.files,
                    _("Files to read in turn; standard input for none or \"-\""))
        ->type_name("");
}

void AddKey(CLI::App& command, KeyOptions& key) {
    auto* text = command
                     .add_option("-k,--key", key.key,
                                 _("The key: 26 letters, as one word or two rows of 13 separated "
                                   "by a space, a dash or a line break; small letters count as "
                                   "capitals"))
                     ->type_name(_("KEY"));
    auto* file = command
                     .add_option("-K,--key-file", key.keyFile,
                                 _("Read the key from a file, or from standard input for \"-\", "
                                   "so that it stays out of the shell's history and the process "
                                   "list"))
                     ->type_name(_("FILE"));
    text->excludes(file);
    command.add_flag("--lenient", key.lenient,
                     _("Take a key that is not a permutation of A-Z, as the window does, with a "
                       "warning"));
}

std::vector<CLI::Option*> AddBlocks(CLI::App& command, BlockOptions& blocks, bool withFlag) {
    std::vector<CLI::Option*> options;
    if (withFlag)
        options.push_back(command.add_flag("--blocks", blocks.blocks,
                                           _("Write the result in groups of five letters")));
    options.push_back(AddWholeNumber(command, "--groups", blocks.groupsPerLine, 1,
                                     std::numeric_limits<std::size_t>::max(),
                                     _("Break the line after every N groups (10 is the telegram "
                                       "layout); without it the groups form one line")));
    return options;
}

} // namespace cli
