#include "StatusBar.h"

#include "AccessibleRoles.h"
#include "Cp1252.h"
#include "Look.h"

#include <QLabel>

namespace forms {

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
    InstallAccessibleRoles();
    // The status-bar font of the desktop the window was laid out for, not the window's.
    QFont font(InstalledFace("Segoe UI"));
    font.setPixelSize(12);
    setFont(font);
    setAutoFillBackground(true);
}

void TStatusBar::AddPanel(std::string_view text, int width) {
    auto* panel = new QLabel(ToQString(text), this);
    panel->setObjectName(objectName() + ".Panel" + QString::number(panels_.size()));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A drawn key's half, in the widest letters, just fits its panel.
    panel->setIndent(0);
    panels_.push_back(panel);
    widths_.push_back(width);
    LayOut();
}

QLabel* TStatusBar::Panel(int index) const {
    return index >= 0 && index < PanelCount() ? panels_[index] : nullptr;
}

void TStatusBar::SetPanelText(int index, std::string_view text) {
    if (QLabel* panel = Panel(index))
        panel->setText(ToQString(text));
}

void TStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void TStatusBar::LayOut() {
    int left = 0;
    for (int i = 0; i < PanelCount(); ++i) {
        const bool last = i + 1 == PanelCount();
        const int width = last ? std::max(0, this->width() - left) : widths_[i];
        panels_[i]->setGeometry(left, 0, width, height());
        left += width;
    }
}

} // namespace forms
