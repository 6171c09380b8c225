#pragma once

#include "ControlDescription.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <vector>

class QScrollArea;

namespace forms {

// A window whose client area scrolls in both directions wherever it is smaller than the
// content, and scrolls the focused control into view. It is built from a description:
// every control with its parent, bounds, tab order, caption, look, state and handlers.
// Keyboard: Enter clicks a focused button, or from a single-line field or a choice the first
// enabled default button; a plain access letter works while a button or choice has the focus.
// A control disabled while it has the focus leaves the focus with the window itself, which then
// takes Enter as a single-line field does, and Tab moves on from the control's place.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // The scrolled area that holds the controls.
    QWidget* Client() const;
    QScrollArea* ScrollArea() const { return scroll_; }
    QPoint ScrollPosition() const;
    QSize ContentSize() const { return contentSize_; }

    // The control of that name, or nullptr.
    QWidget* FindControl(const QString& name) const { return controls_.value(name); }

protected:
    void Create(const FormDescription& form, const std::vector<ControlDescription>& controls);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* CreateControl(const ControlDescription& control, QWidget* parent);
    void SetTabOrder(const std::vector<ControlDescription>& controls);
    void ScrollInViewSoon(QWidget* control);
    void ScrollInView(QWidget* control);
    bool HandleKey(QWidget* focus, const QKeyEvent& key);
    void ClickDefaultButton();
    QWidget* NextInTabChain(const QWidget* from, bool next) const;
    void FitStartSizeToFrame();

    class ClientArea;
    class FormScrollArea;
    ClientArea* client_;
    QScrollArea* scroll_;
    QHash<QString, QWidget*> controls_;
    std::vector<TButton*> buttons_;        // in creation order, for access letters
    std::vector<TBitBtn*> defaultButtons_; // in creation order
    std::vector<QWidget*> tabChain_;
    QSize contentSize_;
    QSize outerSize_;
    QPointer<QWidget> scrollTarget_; // the control to bring into view once the event is handled
    QPointer<QWidget> tabPlace_;     // the disabled control whose place Tab moves on from
    bool shown_ = false;
    bool frameFitted_ = false;
};

} // namespace forms
