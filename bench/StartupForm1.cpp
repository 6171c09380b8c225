#include "Application.h"
#include "ShownCaptions.h"
#include "StartupProbe.h"
#include "Unit1.h"

#include "icons/kamasutra-chiffre.xpm"

#include <cstdio>
#include <cstring>

// The program started as its main program starts it, with a probe that reports its first paint
// and its idle memory. With --captions FILE it also writes the texts the window shows once it
// has idled, for startup_captions to draw.
int main(int argc, char** argv) {
    forms::TApplication application(argc, argv);
    const char* captionsFile =
        argc == 3 && std::strcmp(argv[1], "--captions") == 0 ? argv[2] : nullptr;
    if (argc != 1 && !captionsFile) {
        std::fprintf(stderr, "usage: startup_form1 [--captions FILE]\n");
        return 2;
    }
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
