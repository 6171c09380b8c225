#pragma once

#include <QLabel>

#include <functional>
#include <string>
#include <string_view>

namespace forms {

// A plain panel with a raised bevel and a centred caption; it can hold other controls.
class TPanel : public QLabel {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(std::string_view caption);

    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace forms
