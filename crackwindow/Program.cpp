#include "Program.h"

#include "CrackWindow.h"
#include "LetterChartAccessible.h"
#include "ModelLocation.h"

#include <QAccessible>
#include <QApplication>
#include <QCommandLineParser>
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

int RunCrackProgram(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("kamasutra-chiffre"));
    QApplication::setApplicationName(QStringLiteral("kamasutra-knacken"));
    QApplication::setApplicationVersion(QStringLiteral(KC_VERSION));
    // Lets a Wayland desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kamasutra_chiffre.Knacken"));
    InstallTranslations(application, QLocale());

    QCommandLineParser parser;
    parser.setApplicationDescription(CrackWindow::tr(
        "Breaks the Kamasutra cipher from the cipher text alone, in a window: the letters "
        "beside German's, the key as 13 pairs set by hand or by the search, and the plain "
        "text."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), CrackWindow::tr("A cipher text to open."),
                                 QStringLiteral("[FILE]"));
    parser.process(application);
    if (parser.positionalArguments().size() > 1)
        parser.showHelp(2);

    QAccessible::installFactory(LetterChartAccessible::Factory);
    CrackWindow window(QString::fromStdString(FindLanguageModel().string()));
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.OpenFile(parser.positionalArguments().front());
    return application.exec();
}
