#pragma once

#include "WindowCommandLine.h"

// Reads the main window's command line (ReadWindowCommandLine): it takes no FILE.
CommandLineOutcome ReadCommandLine(int argc, char** argv);
