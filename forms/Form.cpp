#include "Form.h"

#include "AccessibleRoles.h"
#include "Cp1252.h"
#include "ScrollBar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace forms {

// Lays bottom-aligned controls along the bottom edge, across the full width.
class TForm::ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<QWidget*> bottomAligned;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        int bottom = height();
        for (QWidget* control : bottomAligned) {
            bottom -= control->height();
            control->setGeometry(0, bottom, width(), control->height());
        }
    }
};

// Tab moves the focus only; the form's own rule decides how far to scroll.
class TForm::FormScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

namespace {

QRect InnerRect(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->rect().adjusted(TEdit::kBorderWidth, TEdit::kBorderWidth, -TEdit::kBorderWidth,
                                     -TEdit::kBorderWidth);
    if (const auto* frame = qobject_cast<const QFrame*>(control))
        return frame->contentsRect();
    return control->rect();
}

// The new scroll offset along one axis that brings [start, end) into [view, view + size).
int ScrolledTo(int view, int size, int start, int end) {
    if (start < view)
        return start;
    if (end > view + size)
        return end - start > size ? start : end - size;
    return view;
}

// Named, dressed and placed before any text goes in, so that Qt lays each text out once, in its
// own face and width.
template <class Control> Control* Made(QWidget* parent, const ControlDescription& description) {
    auto* control = new Control(parent);
    control->setObjectName(description.name);
    ApplyLook(control, description.look);
    control->setGeometry(description.bounds);
    return control;
}

template <class Control>
Control* Captioned(QWidget* parent, const ControlDescription& description) {
    auto* control = Made<Control>(parent, description);
    control->SetCaption(description.caption);
    return control;
}

// The window's start bounds where they fit on the screen's available area; where that is smaller,
// as on a small or strongly scaled screen, bounds inside it, so that the title bar with its close
// box is on the screen. The form scrolls to what it no longer shows.
QRect OnScreen(const QRect& wanted) {
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect area = screen->availableGeometry();
    QRect bounds(wanted.topLeft(), wanted.size().boundedTo(area.size()));
    bounds.moveLeft(std::clamp(bounds.left(), area.left(), area.right() + 1 - bounds.width()));
    bounds.moveTop(std::clamp(bounds.top(), area.top(), area.bottom() + 1 - bounds.height()));
    return bounds;
}

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent), client_(new ClientArea), scroll_(new FormScrollArea(this)) {
    InstallAccessibleRoles();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBar(new ScrollBar(Qt::Horizontal));
    scroll_->setVerticalScrollBar(new ScrollBar(Qt::Vertical));
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(client_);
    client_->setAutoFillBackground(true);
    client_->setBackgroundRole(QPalette::Button);
    scroll_->viewport()->setBackgroundRole(QPalette::Button);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && client_->isAncestorOf(now))
            ScrollInViewSoon(now);
    });
}

TForm::~TForm() {
    qApp->removeEventFilter(this);
}

QWidget* TForm::Client() const {
    return client_;
}

QPoint TForm::ScrollPosition() const {
    return {scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value()};
}

void TForm::Create(const FormDescription& form, const std::vector<ControlDescription>& controls) {
    setObjectName(form.name);
    setWindowTitle(ToQString(form.caption));
    ApplyLook(this, form.look);
    // What Qt makes on its own for the program, a text box's empty page or a message box, is in
    // the window's face too, rather than in the desktop's, loaded for that alone.
    QApplication::setFont(font());
    const QRect bounds = OnScreen(form.bounds);
    outerSize_ = bounds.size();
    move(bounds.topLeft());
    resize(outerSize_);

    for (const ControlDescription& control : controls) {
        QWidget* parent = control.parent ? controls_.value(control.parent) : client_;
        Q_ASSERT_X(parent, control.name, "a control's parent must come before it");
        QWidget* widget = CreateControl(control, parent);
        controls_.insert(control.name, widget);
        control.field.bind(*this, widget);
    }

    // The content: what the controls cover, plus the bars along the bottom.
    QRect covered;
    int bars = 0;
    for (const ControlDescription& control : controls) {
        if (control.parent)
            continue;
        if (control.alignBottom)
            bars += control.bounds.height();
        else
            covered |= control.bounds;
    }
    contentSize_ = QSize(covered.right() + 1, covered.bottom() + 1 + bars);
    client_->setMinimumSize(contentSize_);
    SetTabOrder(controls);
}

QWidget* TForm::CreateControl(const ControlDescription& control, QWidget* parent) {
    std::function<void()> click;
    if (control.onClick)
        click = [this, on = control.onClick] { on(*this); };

    QWidget* widget = nullptr;
    switch (control.field.component) {
    case Component::Panel: {
        auto* panel = Captioned<TPanel>(parent, control);
        panel->OnClick = click;
        widget = panel;
        break;
    }
    case Component::GroupBox:
        widget = Captioned<TGroupBox>(parent, control);
        break;
    case Component::StaticText:
        widget = Captioned<TStaticText>(parent, control);
        break;
    case Component::Memo: {
        auto* memo = Made<TMemo>(parent, control);
        memo->SetText(control.caption);
        widget = memo;
        break;
    }
    case Component::Edit: {
        auto* edit = Made<TEdit>(parent, control);
        edit->SetText(control.caption);
        if (control.onKeyPress)
            edit->OnKeyPress = [this, on = control.onKeyPress](char& key) { on(*this, key); };
        widget = edit;
        break;
    }
    case Component::Button:
    case Component::BitBtn: {
        TButton* button = nullptr;
        if (control.field.component == Component::BitBtn) {
            auto* bitBtn = Captioned<TBitBtn>(parent, control);
            bitBtn->SetKind(control.kind);
            if (bitBtn->IsDefault())
                defaultButtons_.push_back(bitBtn);
            button = bitBtn;
        } else {
            button = Captioned<TButton>(parent, control);
        }
        button->OnClick = click;
        buttons_.push_back(button);
        widget = button;
        break;
    }
    case Component::RadioGroup: {
        // The items name themselves after their group.
        auto* group = Captioned<TRadioGroup>(parent, control);
        for (const Item& item : control.items)
            group->AddItem(item.text);
        group->SetItemIndex(control.itemIndex);
        group->OnClick = click;
        widget = group;
        break;
    }
    case Component::StatusBar: {
        auto* bar = Made<TStatusBar>(parent, control);
        for (const Item& panel : control.items)
            bar->AddPanel(panel.text, panel.width);
        widget = bar;
        break;
    }
    }
    if (!control.accessibleName.empty())
        widget->setAccessibleName(ToQString(control.accessibleName));
    widget->setAccessibleDescription(ToQString(control.accessibleDescription));
    if (control.alignBottom)
        client_->bottomAligned.push_back(widget);
    widget->setEnabled(control.enabled);
    return widget;
}

void TForm::SetTabOrder(const std::vector<ControlDescription>& controls) {
    std::map<QString, std::vector<const ControlDescription*>> children;
    for (const ControlDescription& control : controls)
        children[control.parent ? control.parent : QString()].push_back(&control);
    for (auto& [parent, list] : children)
        std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) {
            return unsigned(a->tabOrder) < unsigned(b->tabOrder); // -1 last
        });

    tabChain_.clear();
    auto visit = [&](auto&& self, const QString& parent) -> void {
        for (const ControlDescription* control : children[parent]) {
            QWidget* widget = controls_.value(control->name);
            if (auto* group = qobject_cast<TRadioGroup*>(widget)) {
                for (int i = 0; group->Item(i); ++i)
                    tabChain_.push_back(group->Item(i));
            } else if (widget->focusPolicy() & Qt::TabFocus) {
                tabChain_.push_back(widget);
            }
            self(self, control->name);
        }
    };
    visit(visit, QString());
    for (std::size_t i = 1; i < tabChain_.size(); ++i)
        QWidget::setTabOrder(tabChain_[i - 1], tabChain_[i]);
}

// The form scrolls once the event that moved the focus is handled, to the control that got it
// last, since each scroll repaints the controls along the view's edges and its scroll bars.
void TForm::ScrollInViewSoon(QWidget* control) {
    const bool pending = !scrollTarget_.isNull();
    scrollTarget_ = control;
    if (pending)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QWidget* target = scrollTarget_.data()) {
                scrollTarget_.clear();
                ScrollInView(target);
            }
        },
        Qt::QueuedConnection);
}

void TForm::ScrollInView(QWidget* control) {
    const QRect inner = InnerRect(control);
    const QRect area(control->mapTo(client_, inner.topLeft()), inner.size());
    const QSize view = scroll_->viewport()->size();
    QScrollBar* h = scroll_->horizontalScrollBar();
    QScrollBar* v = scroll_->verticalScrollBar();
    h->setValue(ScrolledTo(h->value(), view.width(), area.left(), area.left() + area.width()));
    v->setValue(ScrolledTo(v->value(), view.height(), area.top(), area.top() + area.height()));
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitStartSizeToFrame();
    if (shown_)
        return;
    shown_ = true;
    // The window opens with the first control focused and its inner area at the view's
    // left edge.
    auto first =
        std::find_if(tabChain_.begin(), tabChain_.end(), [](QWidget* w) { return w->isEnabled(); });
    if (first != tabChain_.end()) {
        (*first)->setFocus(Qt::ActiveWindowFocusReason);
        const QRect inner = InnerRect(*first);
        scroll_->horizontalScrollBar()->setValue((*first)->mapTo(client_, inner.topLeft()).x());
    }
}

bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FitStartSizeToFrame();
    return QWidget::event(event);
}

void TForm::FitStartSizeToFrame() {
    // The description gives the outer size; a window manager's frame, known once the window is
    // mapped, comes off the inside. Once it has, the size is the user's.
    if (frameFitted_)
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty())
        return;
    frameFitted_ = true;
    resize(outerSize_ - frame);
}

// Tab and Shift+Tab, and Qt's request for a new focus when the focused control is disabled.
// The window keeps the focus then, and nothing scrolls, since the platform moves no focus.
bool TForm::focusNextPrevChild(bool next) {
    QWidget* focus = focusWidget();
    if (focus && focus != this && !focus->isEnabled()) {
        tabPlace_ = focus;
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (QWidget* target = NextInTabChain(focus == this ? tabPlace_.data() : focus, next)) {
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

// The control that Tab (or Shift+Tab) reaches from a place in the tab chain, round the end; a
// choice is entered at its chosen item.
QWidget* TForm::NextInTabChain(const QWidget* from, bool next) const {
    const auto place = std::find(tabChain_.begin(), tabChain_.end(), from);
    if (place == tabChain_.end())
        return nullptr;
    const auto size = std::ptrdiff_t(tabChain_.size());
    const std::ptrdiff_t start = place - tabChain_.begin();
    for (std::ptrdiff_t step = 1; step < size; ++step) {
        QWidget* control = tabChain_[std::size_t((start + (next ? step : -step) + size) % size)];
        if (!control->isEnabled() || !control->isVisibleTo(this))
            continue;
        const auto* item = qobject_cast<const QRadioButton*>(control);
        if (item && !item->isChecked() && item->group() && item->group()->checkedButton())
            continue;
        return control;
    }
    return nullptr;
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::Shortcut) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The window's own keys, while no control has the focus; not those a control passed up.
    const bool ownKey = widget == this && QApplication::focusWidget() == this;
    if (!ownKey && (widget->window() != this || !client_->isAncestorOf(widget)))
        return false;
    if (type == QEvent::Shortcut) {
        // Alt+letter clicks the button at once and leaves the focus where it is.
        auto* button = qobject_cast<TButton*>(widget);
        if (button && button->isEnabled())
            button->click();
        return button != nullptr;
    }
    return HandleKey(widget, *static_cast<QKeyEvent*>(event));
}

bool TForm::HandleKey(QWidget* focus, const QKeyEvent& key) {
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool onButton = qobject_cast<QAbstractButton*>(focus) != nullptr;

    if (IsEnter(key)) {
        if (qobject_cast<TMemo*>(focus))
            return false; // a line break
        if (modifiers != Qt::NoModifier)
            return qobject_cast<TEdit*>(focus) == nullptr; // the field's own filter decides
        if (auto* button = qobject_cast<TButton*>(focus))
            button->click();
        else
            ClickDefaultButton();
        return true;
    }

    // Alt with a letter that is no button's access letter types nothing.
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
        key.text().size() == 1 && key.text()[0].isPrint())
        return true;

    // A plain access letter, in either case, while the focus is on a button or a choice.
    if (onButton && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) &&
        key.text().size() == 1 && key.text()[0].isLetter()) {
        const QChar letter = key.text()[0].toUpper();
        for (TButton* button : buttons_) {
            if (button->isEnabled() && button->isVisible() && button->AccessLetter() == letter) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

void TForm::ClickDefaultButton() {
    for (TBitBtn* button : defaultButtons_) {
        if (button->isEnabled()) {
            button->click();
            return;
        }
    }
}

} // namespace forms
