#include "TitledGroup.h"

#include "GroupBoxBands.h"

#include <QEvent>
#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QVBoxLayout>

TitledGroup::TitledGroup(const QString& caption, QWidget* inside) : QGroupBox(caption) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inside);
}

QSize TitledGroup::minimumSizeHint() const {
    // The layout keeps its own least size until it is invalidated, so this is cheap to ask.
    const QSize inside = QWidget::minimumSizeHint();
    if (!measured_ || measured_->inside != inside)
        measured_ = Measured{inside, QGroupBox::minimumSizeHint()};
    return measured_->whole;
}

void TitledGroup::changeEvent(QEvent* event) {
    // The caption's font or text, the style or the language: each may change the size.
    measured_.reset();
    QGroupBox::changeEvent(event);
}

void TitledGroup::paintEvent(QPaintEvent* event) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QStylePainter painter(this);
    DrawGroupBoxInBands(painter, option, event->region());
}
