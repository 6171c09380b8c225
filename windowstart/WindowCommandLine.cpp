#include "WindowCommandLine.h"

#include "DisplayFailure.h"
#include "QtOptions.h"
#include "StartTexts.h"

#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void WriteError(const QString& line) {
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
}

int UsageError(const QString& program, const QString& problem) {
    WriteError(program + QStringLiteral(": ") + problem);
    WriteError(StartTexts::tr("Try '%1 --help' for more information.").arg(program));
    return 2;
}

int WriteOut(const QString& program, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, bytes.size(), stdout) == std::size_t(bytes.size()) &&
        std::fflush(stdout) == 0)
        return 0;
    WriteError(StartTexts::tr("%1: standard output: %2")
                   .arg(program, QString::fromLocal8Bit(std::strerror(errno))));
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

// Installs the catalogue NAME_LANGUAGE.qm of FOLDER for the user's language, if it has one.
void Install(QTranslator& translator, const QString& name, const QString& folder) {
    if (translator.load(QLocale(), name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&translator);
}

} // namespace

CommandLineOutcome ReadWindowCommandLine(int argc, char** argv, const WindowProgram& program) {
    const QString name = QString::fromLatin1(program.name);
    // QCoreApplication takes its own options out of the arguments it is given; the window's
    // application object, created after this one has gone, must see them all. The help names
    // the program as its first argument does, whatever path started it.
    int coreArgc = argc;
    std::vector<char*> coreArgv(argv, argv + argc + 1);
    std::string programName = program.name;
    if (argc > 0)
        coreArgv[0] = programName.data();
    const QCoreApplication core(coreArgc, coreArgv.data());

    // Qt's catalogue gives the help's headings ("Usage:", "Options:").
    QTranslator qtTexts, startTexts, ownTexts;
    Install(qtTexts, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(startTexts, QStringLiteral("window-start"), QStringLiteral(":/i18n"));
    Install(ownTexts, name, program.translationsFolder());
    const auto own = [&program](const char* text) {
        return QCoreApplication::translate(program.textContext, text);
    };

    QCommandLineParser parser;
    // Qt's options are words after a single dash: -platform, -style.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(own(program.description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  StartTexts::tr("Describe the program and its options"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     StartTexts::tr("Write the program's version"));
    parser.addOptions({help, version});
    AddQtOptions(parser);
    const int files = program.fileName ? 1 : 0;
    if (files)
        parser.addPositionalArgument(own(program.fileName), own(program.fileDescription),
                                     QStringLiteral("[%1]").arg(own(program.fileName)));

    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return {UsageError(name, unknown.isEmpty() ? parser.errorText()
                                                   : StartTexts::tr("%1: no such option")
                                                         .arg(AsTyped(arguments, unknown.first()))),
                {},
                {}};
    }
    if (parser.isSet(help))
        return {WriteOut(name, parser.helpText()), {}, {}};
    if (parser.isSet(version))
        return {WriteOut(name, QStringLiteral("%1 %2\n").arg(name, KC_VERSION)), {}, {}};
    const QStringList given = parser.positionalArguments();
    if (given.size() > files)
        return {UsageError(name, StartTexts::tr("%1: not understood").arg(given[files])), {}, {}};
    return {std::nullopt,
            DisplayFailureLine(name, parser.value(QStringLiteral("platform")),
                               parser.value(QStringLiteral("display"))),
            given.value(0)};
}
