#include "Application.h"
#include "CommandLine.h"
#include "DisplayFailure.h"
#include "StartupProbe.h"
#include "Unit1.h"

#include "icons/kamasutra-chiffre.xpm"

// The program started as its main program starts it, with a probe that reports its first paint
// and its idle memory.
int main(int argc, char** argv) {
    const CommandLineOutcome commandLine = ReadCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    DisplayConnectionWatch display(commandLine.displayFailure);
    forms::TApplication application(argc, argv);
    display.Connected();
    const StartupProbe probe;
    application.SetIcon(kamasutra_chiffre_xpm);
    application.CreateForm(Form1);
    return application.Run();
}
