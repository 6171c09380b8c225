#include "Application.h"
#include "CommandLine.h"
#include "DisplayFailure.h"
#include "ShownCaptions.h"
#include "StartupProbe.h"
#include "Unit1.h"

#include "icons/kamasutra-chiffre.xpm"

#include <cstdio>
#include <cstring>

// The program started as its main program starts it, with a probe that reports its first paint
// and its idle memory. With --captions FILE, which it takes before the program's own command line
// sees the rest, it also writes the texts the window shows once it has idled, for
// startup_captions to draw.
int main(int argc, char** argv) {
    const char* captionsFile =
        argc == 3 && std::strcmp(argv[1], "--captions") == 0 ? argv[2] : nullptr;
    if (captionsFile)
        argc = 1;
    const CommandLineOutcome commandLine = ReadCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    DisplayConnectionWatch display(commandLine.displayFailure);
    forms::TApplication application(argc, argv);
    display.Connected();
    const StartupProbe probe;
    application.SetIcon(kamasutra_chiffre_xpm);
    application.CreateForm(Form1);
    const int status = application.Run();
    if (captionsFile && !WriteShownCaptions(ShownCaptions(*Form1), captionsFile)) {
        std::fprintf(stderr, "startup_form1: %s: cannot be written\n", captionsFile);
        return 1;
    }
    return status;
}
