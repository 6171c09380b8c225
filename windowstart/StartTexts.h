#pragma once

#include <QCoreApplication>

// The texts a window program writes on the command line before its window, the same in each
// program; their German stands in translations/window-start_de.ts.
class StartTexts {
    Q_DECLARE_TR_FUNCTIONS(StartTexts)
};
