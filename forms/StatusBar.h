#pragma once

#include <QWidget>

#include <string_view>
#include <vector>

class QLabel;

namespace forms {

// A status bar of panels side by side; the last one reaches to the bar's right end.
class TStatusBar : public QWidget {
    Q_OBJECT

public:
    explicit TStatusBar(QWidget* parent = nullptr);

    void AddPanel(std::string_view text, int width);
    int PanelCount() const { return int(panels_.size()); }
    QLabel* Panel(int index) const;
    void SetPanelText(int index, std::string_view text);

    static constexpr int kHeight = 20;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    std::vector<QLabel*> panels_;
    std::vector<int> widths_;
};

} // namespace forms
