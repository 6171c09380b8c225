#pragma once

#include <QGroupBox>

#include <functional>
#include <string_view>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace forms {

// A group of exclusive choices under a caption. OnClick runs when the user changes the choice.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    void SetCaption(std::string_view caption);
    void AddItem(std::string_view item);
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* buttons_;
    std::vector<QRadioButton*> items_;
    bool settingIndex_ = false;
};

} // namespace forms
