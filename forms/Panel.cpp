#include "Panel.h"

#include "AccessibleRoles.h"
#include "Application.h"
#include "Cp1252.h"

#include <QMouseEvent>

namespace forms {

TPanel::TPanel(QWidget* parent) : QLabel(parent) {
    InstallAccessibleRoles();
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

std::string TPanel::Caption() const {
    return FromQString(text());
}

void TPanel::SetCaption(std::string_view caption) {
    setText(ToQString(caption));
    setAccessibleName(text());
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Guarded(OnClick);
}

} // namespace forms
