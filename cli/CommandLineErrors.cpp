#include "CommandLineErrors.h"

#include "Io.h"
#include "Messages.h"

namespace cli {
namespace {

// The library starts its messages with the option's name: "--key: ...".
std::string OptionNamed(const CLI::ParseError& error) {
    const std::string message = error.what();
    const std::size_t colon = message.find(": ");
    return message.starts_with('-') && colon != std::string::npos ? message.substr(0, colon) : "";
}

// "--key cannot be combined with --key-file", for the first pair given of those that exclude
// each other.
std::string Excluded(const CLI::App& command) {
    for (const CLI::Option* option : command.get_options())
        if (option->count() > 0)
            for (const CLI::Option* other : option->get_excludes())
                if (other->count() > 0)
                    return Format(_("%s cannot be combined with %s"),
                                  {option->get_name(), other->get_name()});
    return _("two options that exclude each other were given");
}

} // namespace

std::string CommandNeeded(const CLI::App& program) {
    std::string names;
    for (const CLI::App* command : program.get_subcommands({}))
        names += (names.empty() ? "" : ", ") + command->get_name();
    return Format(_("a command is needed: %s"), {names});
}

std::string DescribeParseError(const CLI::ParseError& error, const CLI::App& program,
                               const CLI::App* command) {
    const std::string name = OptionNamed(error);
    const CLI::Option* option =
        command && !name.empty() ? command->get_option_no_throw(name) : nullptr;
    if (dynamic_cast<const CLI::ExcludesError*>(&error) && command)
        return Excluded(*command);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && option) {
        if (option->count() > 1)
            return Format(_("%s is given more than once; give it once"), {name});
        return Format(_("%s needs a value: %s"), {name, option->get_type_name()});
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) && !command)
        return CommandNeeded(program);
    return name.empty() ? _("the command line is not understood")
                        : Format(_("%s: not understood"), {name});
}

void RefuseExtras(const CLI::App& command) {
    for (const std::string& argument : command.remaining()) {
        if (argument == "--")
            continue;
        if (argument.starts_with('-') && argument.size() > 1)
            throw UsageError(
                Format(_("%s: no such option of %s"), {Quoted(argument), command.get_name()}));
        throw UsageError(
            Format(_("%s: %s reads no files"), {Quoted(argument), command.get_name()}));
    }
}

void RefuseSwitchValues(const CLI::App& command, const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--")
            return;
        const std::size_t equals = argument.find('=');
        if (!argument.starts_with("--") || equals == std::string::npos)
            continue;
        const std::string name = argument.substr(0, equals);
        const CLI::Option* option = command.get_option_no_throw(name);
        if (option && option->get_expected_max() == 0)
            throw UsageError(Format(_("%s: %s takes no value"), {Quoted(argument), name}));
    }
}

} // namespace cli
