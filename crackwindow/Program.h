#pragma once

class QCoreApplication;
class QLocale;

// The window program: its command line (--help, --version, Qt's options, an optional FILE) and
// its window.
int RunCrackProgram(int argc, char** argv);

// Installs the program's translation for the locale, and Qt's own for its dialogs.
void InstallTranslations(QCoreApplication& application, const QLocale& locale);
