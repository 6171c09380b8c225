#include "Form1Description.h"
#include "StartupProbe.h"

#include <QApplication>
#include <QWidget>

// The least a Qt Widgets program does to show a window: an empty one, as large as the main
// window, so that both paint the same area.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const StartupProbe probe;
    QWidget window;
    window.resize(Form1Description().bounds.size());
    window.show();
    return QApplication::exec();
}
