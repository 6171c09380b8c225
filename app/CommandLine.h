#pragma once

#include <QString>

#include <optional>

// What the command line decides before a window opens.
struct CommandLineOutcome {
    // Set when the program ends without a window: the help, the version or a wrong option.
    std::optional<int> exitStatus;
    // The line that reports a display the window cannot open (DisplayFailure.h).
    QString displayFailure;
};

// Reads the command line on an application object without a display, in the user's language:
// --help and --version answered, an unknown option or an argument refused with exit status 2,
// Qt's own options (-platform, -style, ...) passed on. ARGV is left as it was given.
CommandLineOutcome ReadCommandLine(int argc, char** argv);
