/*
 * Gives Qt's accessibility an interface of its own for panels, status bars and forms, through one
 * factory that picks it by class name.
 */
#include "AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace forms {
namespace {

class AccessiblePanel : public QAccessibleWidget {
public:
    explicit AccessiblePanel(QWidget* panel) : QAccessibleWidget(panel) {}

    QAccessible::Role role() const override {
        // Looked up at each query, so the role follows controls added or removed later.
        return widget()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
                   ? QAccessible::Pane
                   : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? widget()->accessibleName()
                                         : QAccessibleWidget::text(kind);
    }
};

// Asked with the class name of the object and then of each base class in turn.
QAccessibleInterface* RoleOf(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The name must include the namespace, as Qt's meta-object reports it.
    if (className == QLatin1String("forms::TPanel"))
        return new AccessiblePanel(widget);
    if (className == QLatin1String("forms::TStatusBar"))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (className == QLatin1String("forms::TForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // Null lets Qt go on to the next base class and in the end to its own interface.
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    // The static is initialised once, so further calls do not install the factory again.
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(RoleOf), true);
}

} // namespace forms
