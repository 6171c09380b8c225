#include "Program.h"

#include "CrackWindow.h"
#include "DisplayFailure.h"
#include "FontConfigurationReader.h"
#include "LateIconStyle.h"
#include "LetterChartAccessible.h"
#include "ModelLocation.h"
#include "StylePicture.h"
#include "WindowCommandLine.h"

#include "icons/kamasutra-knacken.xpm"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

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

const WindowProgram kCrackProgram{
    "kamasutra-knacken",
    [] { return QStringLiteral(":/i18n"); },
    "CrackWindow",
    QT_TRANSLATE_NOOP("CrackWindow",
                      "Breaks the Kamasutra cipher from the cipher text alone, in a window: the "
                      "letters beside German's, the key as 13 pairs set by hand or by the search, "
                      "and the plain text.\n"
                      "It takes the options of every Qt application too, such as -platform NAME "
                      "and -style NAME; man kamasutra-knacken describes them."),
    QT_TRANSLATE_NOOP("CrackWindow", "FILE"),
    QT_TRANSLATE_NOOP("CrackWindow", "A cipher text to open."),
};

void SetUp(QCoreApplication& application) {
    QCoreApplication::setOrganizationName(QStringLiteral("kamasutra-chiffre"));
    QCoreApplication::setApplicationName(QStringLiteral("kamasutra-knacken"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KC_VERSION));
    InstallTranslations(application, QLocale());
}

} // namespace

int RunCrackProgram(int argc, char** argv) {
    const CommandLineOutcome commandLine = ReadWindowCommandLine(argc, argv, kCrackProgram);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    FontConfigurationReader fontConfiguration;
    DisplayConnectionWatch display(commandLine.displayFailure);
    QApplication application(argc, argv);
    display.Connected();
    SetUp(application);
    // Lets a Wayland desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kamasutra_chiffre.Knacken"));
    QApplication::setWindowIcon(QIcon(QPixmap(kamasutra_knacken_xpm)));
    QAccessible::installFactory(LetterChartAccessible::Factory);
    QApplication::setStyle(new LateIconStyle(QApplication::style()));
    PreloadGroupBoxPicture();
    fontConfiguration.Await();
    CrackWindow window(QString::fromStdString(FindLanguageModel().string()));
    window.show();
    if (!commandLine.file.isEmpty())
        window.OpenFile(commandLine.file);
    return application.exec();
}
