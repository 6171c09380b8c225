#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>

class QTimer;

namespace support {

// What a modal box showed before it was closed.
struct ModalBox {
    bool seen = false;
    QString title;
    QString text;
    QString face; // the installed face its text is drawn in
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool applicationModal = false;
};

// Arms a watcher that waits for the next modal box, records it and closes it with its first
// button. Call before the action that opens the box, then QTRY_VERIFY(box->seen).
std::shared_ptr<ModalBox> ExpectModalBox();

// The same, for a caller that wants to stop watching: the watcher deletes itself once it has
// seen a box.
QTimer* WatchForModalBox(const std::shared_ptr<ModalBox>& box);

} // namespace support
