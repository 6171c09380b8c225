#include "Application.h"
#include "Unit1.h"

#include "icons/kamasutra-chiffre.xpm"

int main(int argc, char** argv) {
    forms::TApplication application(argc, argv);
    application.SetIcon(kamasutra_chiffre_xpm);
    // Lets a Wayland desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName("io.github.kamasutra_chiffre.KamasutraChiffre");
    application.CreateForm(Form1);
    return application.Run();
}
