#include "Application.h"
#include "StartupProbe.h"
#include "Unit1.h"

#include "icons/kamasutra-chiffre.xpm"

// The program started as its main program starts it, with a probe that reports its first paint
// and its idle memory.
int main(int argc, char** argv) {
    forms::TApplication application(argc, argv);
    const StartupProbe probe;
    application.SetIcon(kamasutra_chiffre_xpm);
    application.CreateForm(Form1);
    return application.Run();
}
