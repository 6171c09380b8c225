#pragma once

#include <QString>

#include <optional>

// What tells one window program's command line from another's. Its texts are given untranslated
// (QT_TRANSLATE_NOOP), in the context textContext of its own catalogue.
struct WindowProgram {
    // The name the program writes itself by, and its catalogue's: NAME_de.qm.
    const char* name;
    // The folder of its catalogue, asked once the command line's application object stands.
    QString (*translationsFolder)();
    const char* textContext;
    // The help's description of the program.
    const char* description;
    // The one FILE it opens, as the help names and describes it; none where it reads no files.
    const char* fileName = nullptr;
    const char* fileDescription = nullptr;
};

// What the command line decides before a window opens.
struct CommandLineOutcome {
    // Set when the program ends without a window: the help, the version or a wrong option.
    std::optional<int> exitStatus;
    // The line that reports a display the window cannot open (DisplayFailure.h).
    QString displayFailure;
    // The FILE given, empty for none.
    QString file;
};

// Reads the command line on an application object without a display, in the user's language:
// --help and --version answered, an unknown option or an argument too many refused with exit
// status 2, Qt's own options (-platform, -style, ...) passed on. ARGV is left as it was given.
CommandLineOutcome ReadWindowCommandLine(int argc, char** argv, const WindowProgram& program);
