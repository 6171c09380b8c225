#include "Application.h"
#include "CommandLine.h"
#include "DisplayFailure.h"
#include "Unit1.h"

#include "icons/kamasutra-chiffre.xpm"

int main(int argc, char** argv) {
    const CommandLineOutcome commandLine = ReadCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    DisplayConnectionWatch display(commandLine.displayFailure);
    forms::TApplication application(argc, argv);
    display.Connected();
    application.SetIcon(kamasutra_chiffre_xpm);
    // Lets a Wayland desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName("io.github.kamasutra_chiffre.KamasutraChiffre");
    application.CreateForm(Form1);
    return application.Run();
}
