#pragma once

#include <QCoreApplication>

// The program's name in what it writes on the command line.
inline constexpr char kProgramName[] = "kamasutra-chiffre";

// The texts the program writes on the command line; their German stands in
// translations/kamasutra-chiffre_de.ts. The window's own captions are German and not among them.
class AppTexts {
    Q_DECLARE_TR_FUNCTIONS(AppTexts)
};
