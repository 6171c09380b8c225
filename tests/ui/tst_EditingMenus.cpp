#include "Form1Test.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QStyleHints>
#include <QTest>

using namespace fixture;

namespace {

QMenu* ShownMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Opens a control's context menu with a right click, as a user does; nullptr if none opens.
QMenu* OpenMenuOf(TForm1& form, QWidget* control) {
    const QPoint place = control->mapTo(&form, control->rect().center());
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, place);
    return QTest::qWaitFor([] { return ShownMenu() != nullptr; }) ? ShownMenu() : nullptr;
}

QStringList Entries(const QMenu* menu) {
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text();
    }
    return entries;
}

// Opens a control's context menu and clicks the entry whose name, before any shortcut, is NAME.
// Why that failed, or an empty string.
QString Choose(TForm1& form, QWidget* control, const QString& name) {
    QMenu* menu = OpenMenuOf(form, control);
    if (!menu)
        return "no menu opened on " + control->objectName();
    for (QAction* action : menu->actions()) {
        if (action->text().section('\t', 0, 0) == name) {
            if (!action->isEnabled())
                return "the entry " + name + " is disabled";
            const QPoint place = menu->actionGeometry(action).center();
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, place);
            return QTest::qWaitFor([] { return ShownMenu() == nullptr; })
                       ? QString()
                       : "the menu stayed open after " + name;
        }
    }
    return "the menu has no entry " + name;
}

const QStringList kGermanEntries{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden",  "&Kopieren",
                                 "Einf&ügen",   "Löschen",           "Alles auswählen"};

} // namespace

// The text controls' context menus, in a German desktop: Qt's standard editing in German, and
// no shortcut named that a key field's keystroke filter refuses.
class TestEditingMenus : public Form1Test {
    Q_OBJECT
private slots:
    // As a desktop that shows them does; otherwise Qt's menus name no shortcut at all.
    void initTestCase() { QGuiApplication::styleHints()->setShowShortcutsInContextMenus(true); }
    void cleanup();

    void menusSpeakGerman_data();
    void menusSpeakGerman();
    void keyFieldMenuCopiesAndPastes();
};

void TestEditingMenus::cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    Form1Test::cleanup();
}

void TestEditingMenus::menusSpeakGerman_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("shortcuts");
    QTest::newRow("input box") << "Memo1" << true;
    QTest::newRow("output box") << "Memo2" << true;
    // Their filter takes every Ctrl+letter for a control character and drops it.
    QTest::newRow("key field top") << "Edit1" << false;
    QTest::newRow("key field bottom") << "Edit2" << false;
    QTest::newRow("count field") << "Edit3" << true;
}

void TestEditingMenus::menusSpeakGerman() {
    QFETCH(QString, control);
    QFETCH(bool, shortcuts);
    const QMenu* menu = OpenMenuOf(*form, Find(*form, control));
    QVERIFY2(menu, "no menu opened");
    const QStringList entries = Entries(menu);
    QStringList names, keys;
    for (const QString& entry : entries) {
        names << entry.section('\t', 0, 0);
        if (entry.contains('\t'))
            keys << entry.section('\t', 1);
    }
    QCOMPARE(names, kGermanEntries);
    if (!shortcuts) {
        QCOMPARE(keys, QStringList());
        return;
    }
    // Every entry but "Löschen", which has none, with its shortcut in German.
    QCOMPARE(keys.size(), kGermanEntries.size() - 1);
    for (const QString& key : keys)
        QVERIFY2(key.startsWith("Strg+"), qPrintable(key));
}

void TestEditingMenus::keyFieldMenuCopiesAndPastes() {
    TEdit* field = form->Edit1;
    QApplication::clipboard()->clear();
    for (const char* entry : {"Alles auswählen", "&Kopieren"}) {
        const QString failure = Choose(*form, field, entry);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    QCOMPARE(QApplication::clipboard()->text(), QString("ABCDEFGHIJKLM"));

    // The whole text is still selected: the paste replaces it.
    QApplication::clipboard()->setText("QWERTZUIOPASD");
    const QString failure = Choose(*form, field, "Einf&ügen");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(Q(field->Text()), QString("QWERTZUIOPASD"));
}

QTEST_MAIN(TestEditingMenus)
#include "tst_EditingMenus.moc"
