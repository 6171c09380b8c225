#pragma once

#include <QProxyStyle>

// The application's style, whose icons for a tool bar's or menu bar's extension button are read
// when they are first drawn. Every menu bar makes that button as it is made, hidden until the
// menus no longer fit, and reading its icon loads each of Qt's image plugins to learn the file's
// format: work the window's first paint would wait for, for a button that is seldom shown.
class LateIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes over base, the style the application has (QProxyStyle's ownership).
    explicit LateIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
