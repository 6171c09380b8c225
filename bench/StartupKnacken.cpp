#include "ModelLocation.h"
#include "Program.h"
#include "StartupProbe.h"

#include <QCoreApplication>

namespace {

// The program makes its Qt application itself; the probe joins it as it is made.
void StartProbe() {
    new StartupProbe(QCoreApplication::instance(), kLanguageModelName);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)

// The window that breaks the cipher, started as its main program starts it, with a probe that
// reports its first paint, its idle memory and the model's pages in it.
int main(int argc, char** argv) {
    return RunCrackProgram(argc, argv);
}
