#include "CommandLine.h"

#include <QCoreApplication>

namespace {

// The translations lie in the build tree as in an installed one: ../share beside the program's
// folder.
QString TranslationsFolder() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../share/kamasutra-chiffre/translations");
}

// The window's own captions are German and not among the texts of its catalogue.
constexpr WindowProgram kMainWindow{
    "kamasutra-chiffre", TranslationsFolder, "AppTexts",
    QT_TRANSLATE_NOOP("AppTexts",
                      "Shows and applies the Kamasutra cipher in a window: ROT 13 through "
                      "permutations of the alphabet.\n"
                      "It takes the options of every Qt application too, such as -platform NAME "
                      "and -style NAME; man kamasutra-chiffre describes them.")};

} // namespace

CommandLineOutcome ReadCommandLine(int argc, char** argv) {
    return ReadWindowCommandLine(argc, argv, kMainWindow);
}
