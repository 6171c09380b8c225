#include "Form1Description.h"
#include "StartupProbe.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// The least a Qt Widgets program does to show a window: an empty one, as large as the main
// window or as WIDTH HEIGHT, so that both paint the same area.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QSize size = Form1Description().bounds.size();
    if (argc == 3)
        size = QSize(std::atoi(argv[1]), std::atoi(argv[2]));
    if ((argc != 1 && argc != 3) || size.isEmpty()) {
        std::fprintf(stderr, "usage: startup_minimal [WIDTH HEIGHT]\n");
        return 2;
    }
    const StartupProbe probe;
    QWidget window;
    window.resize(size);
    window.show();
    return QApplication::exec();
}
