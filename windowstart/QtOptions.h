#pragma once

#include <QCommandLineParser>

// Declares the options Qt's application objects take themselves (-platform, -style, ...), so
// that reading the command line passes them, with their values, on to Qt. They stay out of the
// help: the manual page names them.
void AddQtOptions(QCommandLineParser& parser);
