#include "Program.h"

#include "CrackWindow.h"
#include "LetterChartAccessible.h"
#include "ModelLocation.h"

#include "icons/kamasutra-knacken.xpm"

#include <QAccessible>
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <optional>

void InstallTranslations(QCoreApplication& application, const QLocale& locale) {
    auto* own = new QTranslator(&application);
    if (own->load(locale, QStringLiteral("kamasutra-knacken"), QStringLiteral("_"),
                  QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(own);
    auto* qt = new QTranslator(&application);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

namespace {

// Reads the command line: nothing more to do for a window, or the status to end with. --help and
// --version end the program here.
std::optional<int> ReadCommandLine(const QCoreApplication& application, QString& file) {
    QCommandLineParser parser;
    parser.setApplicationDescription(CrackWindow::tr(
        "Breaks the Kamasutra cipher from the cipher text alone, in a window: the letters "
        "beside German's, the key as 13 pairs set by hand or by the search, and the plain "
        "text."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(CrackWindow::tr("FILE"), CrackWindow::tr("A cipher text to open."),
                                 QStringLiteral("[%1]").arg(CrackWindow::tr("FILE")));
    // A wrong command line is a usage error, status 2, as the command line's are.
    if (!parser.parse(application.arguments()) || parser.positionalArguments().size() > 1) {
        std::fprintf(stderr, "kamasutra-knacken: %s\n",
                     qPrintable(parser.positionalArguments().size() > 1
                                    ? CrackWindow::tr("at most one FILE")
                                    : parser.errorText()));
        return 2;
    }
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    file = parser.positionalArguments().value(0);
    return std::nullopt;
}

void SetUp(QCoreApplication& application) {
    QCoreApplication::setOrganizationName(QStringLiteral("kamasutra-chiffre"));
    QCoreApplication::setApplicationName(QStringLiteral("kamasutra-knacken"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KC_VERSION));
    InstallTranslations(application, QLocale());
}

} // namespace

int RunCrackProgram(int argc, char** argv) {
    // Help and the version need no display: they are answered before the window's application,
    // which needs one, starts.
    for (int k = 1; k < argc; ++k)
        for (const char* text : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[k], text) == 0) {
                QCoreApplication application(argc, argv);
                SetUp(application);
                QString file;
                return ReadCommandLine(application, file).value_or(0);
            }
    QApplication application(argc, argv);
    SetUp(application);
    QString file;
    if (const std::optional<int> status = ReadCommandLine(application, file))
        return *status;
    // Lets a Wayland desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kamasutra_chiffre.Knacken"));
    QApplication::setWindowIcon(QIcon(QPixmap(kamasutra_knacken_xpm)));
    QAccessible::installFactory(LetterChartAccessible::Factory);
    CrackWindow window(QString::fromStdString(FindLanguageModel().string()));
    window.show();
    if (!file.isEmpty())
        window.OpenFile(file);
    return application.exec();
}
