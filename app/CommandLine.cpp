#include "CommandLine.h"

#include "AppTexts.h"
#include "DisplayFailure.h"
#include "QtOptions.h"

#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The translations lie in the build tree as in an installed one: ../share beside the program's
// folder.
QString TranslationsFolder() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../share/kamasutra-chiffre/translations");
}

void WriteError(const QString& line) {
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
}

int UsageError(const QString& problem) {
    WriteError(QString::fromLatin1(kProgramName) + QStringLiteral(": ") + problem);
    WriteError(AppTexts::tr("Try '%1 --help' for more information.").arg(kProgramName));
    return 2;
}

int WriteOut(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == std::size_t(bytes.size()) &&
        std::fflush(stdout) == 0)
        return 0;
    WriteError(AppTexts::tr("%1: standard output: %2")
                   .arg(kProgramName, QString::fromLocal8Bit(std::strerror(errno))));
    return 1;
}

// An unknown option as it was typed: the parser keeps its name without dashes or value.
QString AsTyped(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments) {
        const QString option = argument.section(u'=', 0, 0);
        if (option == QStringLiteral("-") + name || option == QStringLiteral("--") + name)
            return option;
    }
    return QStringLiteral("--") + name;
}

} // namespace

CommandLineOutcome ReadCommandLine(int argc, char** argv) {
    // QCoreApplication takes its own options out of the arguments it is given; the window's
    // application object, created after this one has gone, must see them all. The help names
    // the program as its first argument does, whatever path started it.
    int coreArgc = argc;
    std::vector<char*> coreArgv(argv, argv + argc + 1);
    char programName[sizeof kProgramName];
    std::memcpy(programName, kProgramName, sizeof kProgramName);
    if (argc > 0)
        coreArgv[0] = programName;
    const QCoreApplication core(coreArgc, coreArgv.data());

    // Qt's catalogue gives the help's headings ("Usage:", "Options:").
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QTranslator ownTexts;
    if (ownTexts.load(QLocale(), QString::fromLatin1(kProgramName), QStringLiteral("_"),
                      TranslationsFolder()))
        QCoreApplication::installTranslator(&ownTexts);

    QCommandLineParser parser;
    // Qt's options are words after a single dash: -platform, -style.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        AppTexts::tr("Shows and applies the Kamasutra cipher in a window: ROT 13 through "
                     "permutations of the alphabet.\n"
                     "It takes the options of every Qt application too, such as -platform NAME "
                     "and -style NAME; man kamasutra-chiffre describes them."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  AppTexts::tr("Describe the program and its options"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     AppTexts::tr("Write the program's version"));
    parser.addOptions({help, version});
    AddQtOptions(parser);

    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return {UsageError(unknown.isEmpty() ? parser.errorText()
                                             : AppTexts::tr("%1: no such option")
                                                   .arg(AsTyped(arguments, unknown.first()))),
                {}};
    }
    if (parser.isSet(help))
        return {WriteOut(parser.helpText()), {}};
    if (parser.isSet(version))
        return {WriteOut(QStringLiteral("%1 %2\n").arg(kProgramName, KC_VERSION)), {}};
    // The window reads no files.
    if (!parser.positionalArguments().isEmpty())
        return {UsageError(
                    AppTexts::tr("%1: not understood").arg(parser.positionalArguments().first())),
                {}};
    return {std::nullopt, DisplayFailureLine(parser.value(QStringLiteral("platform")),
                                             parser.value(QStringLiteral("display")))};
}
