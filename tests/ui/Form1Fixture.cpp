/*
 * Gives the window tests a fresh main window and the means to find its controls, click, type and
 * read what it shows. NewForm1 comes first, since it resets the program's global state before
 * building the window. Failed lookups throw instead of returning null, so callers can use the
 * results unchecked.
 */
#include "Form1Fixture.h"

#include "Application.h"
#include "Cp1252.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace fixture {

std::unique_ptr<TForm1> NewForm1() {
    forms::InitializeQtSettings();
    // These globals outlive a window, so they are reset before the constructor runs; otherwise one
    // test's texts would reach the next.
    Alphabet.clear();
    TopBlock.clear();
    BottomBlock.clear();
    CleanText.clear();
    OutputText.clear();
    CharCount = 0;
    LetterCells = {};
    auto form = std::make_unique<TForm1>();
    // Form1 only borrows the window. The returned pointer owns it, so the caller must hold on to
    // that while using the window.
    Form1 = form.get();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        throw std::runtime_error("the main window did not become active");
    return form;
}

QWidget* Find(const TForm1& form, const QString& name) {
    if (QWidget* widget = form.findChild<QWidget*>(name))
        return widget;
    throw std::runtime_error("no control named " + name.toStdString());
}

QLabel* StatusPanel(const TForm1& form, int index) {
    if (QLabel* panel = form.StatusBar1->Panel(index))
        return panel;
    throw std::runtime_error("no status panel " + std::to_string(index));
}

QString StatusText(const TForm1& form, int index) {
    return StatusPanel(form, index)->text();
}

QString LetterCellsText() {
    QString text;
    for (TPanel* cell : LetterCells) {
        if (!cell)
            throw std::runtime_error("the letter cells were not created");
        text += cell->text();
    }
    return text;
}

void Click(QWidget* widget) {
    if (!widget->isVisible())
        throw std::runtime_error(widget->objectName().toStdString() + " is not visible");
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void Type(QWidget* widget, const QString& text) {
    widget->setFocus(Qt::OtherFocusReason);
    // toLatin1 gives 0 for a character outside Latin-1, so the text must stay within that range.
    for (const QChar c : text)
        QTest::keyClick(widget, c.toLatin1());
}

// Call this before the action that opens the box: a modal box blocks its caller in an event loop
// of its own, and the timer fires inside that loop. The result is filled in later, so check seen
// first.
std::shared_ptr<ModalBox> ExpectModalBox() {
    auto box = std::make_shared<ModalBox>();
    auto* watcher = new QTimer(qApp);
    watcher->setInterval(5);
    QObject::connect(watcher, &QTimer::timeout, [box, watcher] {
        auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        watcher->stop();
        watcher->deleteLater();
        // Everything is read before the click, because the click closes the box.
        box->seen = true;
        box->title = modal->windowTitle();
        box->text = modal->text();
        box->hasIcon = modal->icon() != QMessageBox::NoIcon;
        box->buttons = int(modal->buttons().size());
        modal->buttons().value(0)->click();
    });
    watcher->start();
    return box;
}

std::string W1252(const char* utf8) {
    return forms::FromQString(QString::fromUtf8(utf8));
}

QString Q(std::string_view text) {
    return forms::ToQString(text);
}

} // namespace fixture
