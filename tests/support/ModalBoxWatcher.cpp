/*
 * Polls every 5 ms for an active modal message box, copies what it shows into a shared record and
 * clicks its first button. The timer also fires in the nested event loop of a modal box, so this
 * works while the call that opened it is still blocked.
 */
#include "ModalBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QTimer>

namespace support {

QTimer* WatchForModalBox(const std::shared_ptr<ModalBox>& box) {
    auto* watcher = new QTimer(qApp);
    watcher->setInterval(5);
    QObject::connect(watcher, &QTimer::timeout, [box, watcher] {
        auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        // Stopped before the click, so no later timeout overwrites the record.
        watcher->stop();
        watcher->deleteLater();
        box->seen = true;
        box->title = modal->windowTitle();
        box->text = modal->text();
        box->face = QFontInfo(modal->font()).family();
        box->icon = modal->icon();
        box->buttons = int(modal->buttons().size());
        box->applicationModal = modal->windowModality() == Qt::ApplicationModal;
        modal->buttons().value(0)->click();
    });
    watcher->start();
    return watcher;
}

std::shared_ptr<ModalBox> ExpectModalBox() {
    auto box = std::make_shared<ModalBox>();
    WatchForModalBox(box);
    return box;
}

} // namespace support
