#include "Cp1252.h"
#include "Form1Description.h"
#include "ShownCaptions.h"
#include "StartupProbe.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

// Paints the captions and nothing else: no controls, frames, glyphs or layouts.
class CaptionsWindow : public QWidget {
public:
    explicit CaptionsWindow(std::vector<ShownCaption> captions) : captions_(std::move(captions)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const ShownCaption& caption : captions_) {
            painter.setFont(caption.font);
            painter.setPen(QColor::fromRgba(caption.color));
            painter.drawText(caption.bounds, caption.flags, caption.text);
        }
    }

private:
    std::vector<ShownCaption> captions_;
};

} // namespace

// A window as large as the main window that draws the main window's texts, each in the face the
// main window draws it in, as written by `startup_form1 --captions FILE`: the part of the main
// window's start that is Qt's text.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::vector<ShownCaption> captions;
    if (argc != 2 || !ReadShownCaptions(argv[1], captions)) {
        std::fprintf(stderr, "usage: startup_captions FILE (as startup_form1 --captions writes)\n");
        return 2;
    }
    const StartupProbe probe;
    const forms::FormDescription& form = Form1Description();
    // As the main window does, which makes its face the application's.
    QFont face(forms::InstalledFace(form.look.family));
    face.setPixelSize(form.look.pixelSize);
    QApplication::setFont(face);
    CaptionsWindow window(std::move(captions));
    window.setWindowTitle(forms::ToQString(form.caption));
    window.resize(form.bounds.size());
    window.show();
    return QApplication::exec();
}
