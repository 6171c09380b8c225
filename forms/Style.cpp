#include "Style.h"

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace forms {

namespace {

class Style : public QProxyStyle {
public:
    Style() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const bool was = drawingWithoutCheckBox_;
        drawingWithoutCheckBox_ =
            control == CC_GroupBox && !(option->subControls & SC_GroupBoxCheckBox);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        drawingWithoutCheckBox_ = was;
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !group)
            return QProxyStyle::subControlRect(control, option, part, widget);
        // Fusion asks where the check box lies for every group it draws, and lays the caption
        // out for it, but draws it only for a group that has one.
        if (part == SC_GroupBoxCheckBox && drawingWithoutCheckBox_)
            return QRect();
        const auto known = std::find_if(known_.begin(), known_.end(), [&](const Known& k) {
            return k.part == part && k.widget == widget && Same(k.option, *group);
        });
        if (known != known_.end())
            return known->rect;
        const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (known_.size() < kRemembered)
            known_.push_back({*group, part, widget, rect});
        else
            known_[next_] = {*group, part, widget, rect};
        next_ = (next_ + 1) % kRemembered;
        return rect;
    }

private:
    // All the group's geometry depends on. The font metrics hold their font, so a font that is
    // still remembered here is never another one made at its address. Of the parts asked to be
    // drawn only the check box moves the others: the kept frame and the rest of the group are
    // drawn apart, and each asks the same questions.
    static bool Same(const QStyleOptionGroupBox& a, const QStyleOptionGroupBox& b) {
        return a.rect == b.rect && a.text == b.text && a.fontMetrics == b.fontMetrics &&
               a.textAlignment == b.textAlignment && a.features == b.features &&
               (a.subControls & SC_GroupBoxCheckBox) == (b.subControls & SC_GroupBoxCheckBox) &&
               a.state == b.state && a.direction == b.direction && a.lineWidth == b.lineWidth &&
               a.midLineWidth == b.midLineWidth;
    }

    struct Known {
        QStyleOptionGroupBox option;
        SubControl part;
        const QWidget* widget;
        QRect rect;
    };
    // Enough for the parts of every group of a window as one paint asks for them.
    static constexpr std::size_t kRemembered = 32;
    mutable std::vector<Known> known_;
    mutable std::size_t next_ = 0;
    mutable bool drawingWithoutCheckBox_ = false;
};

} // namespace

QStyle* MakeStyle() {
    return new Style;
}

} // namespace forms
