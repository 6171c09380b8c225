#include "RadioGroup.h"

#include "Application.h"
#include "Cp1252.h"
#include "GroupBoxBands.h"

#include <QButtonGroup>
#include <QPaintEvent>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QVBoxLayout>

namespace forms {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && !settingIndex_)
            Guarded(OnClick);
    });
}

void TRadioGroup::SetCaption(std::string_view caption) {
    setTitle(ToQString(caption));
    setAccessibleName(title());
}

void TRadioGroup::AddItem(std::string_view item) {
    auto* button = new QRadioButton(ToQString(item), this);
    button->setObjectName(objectName() + QString::number(items_.size()));
    buttons_->addButton(button, int(items_.size()));
    items_.push_back(button);
    layout()->addWidget(button);
}

int TRadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    settingIndex_ = true;
    if (QAbstractButton* button = buttons_->button(index))
        button->setChecked(true);
    settingIndex_ = false;
}

QRadioButton* TRadioGroup::Item(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[index] : nullptr;
}

// As the group paints itself, with its frame drawn band by band.
void TRadioGroup::paintEvent(QPaintEvent* event) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QStylePainter painter(this);
    DrawGroupBoxInBands(painter, option, event->region());
}

} // namespace forms
