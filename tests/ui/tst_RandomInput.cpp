#include "Form1Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <random>

using namespace fixture;

namespace {

// The buttons whose enabled state the work cycle changes, in the order of the table's columns.
const QStringList kColumns = {"BitBtn3", "BitBtn8", "BitBtn1", "BitBtn5",
                              "BitBtn6", "Button1", "BitBtn2"};

// The table of enabled states: the start row, and what each handler switches on or off ("·"
// leaves a button as it was). A handler runs only while its button is enabled; "&Wiederholen"
// is always enabled. The other handlers change no enabled state.
const QString kStart = "on on off on on off off";
const QList<QPair<QString, QString>> kTable = {
    {"BitBtn3", "off off on · · · ·"},   {"BitBtn5", "· · · · on · ·"},
    {"BitBtn6", "· · · off · on ·"},     {"Button1", "· · · · · · on"},
    {"BitBtn7", "on · · on on off off"},
};

const QString kUnchanged = "· · · · · · ·";

QString RowOf(const QString& handler) {
    for (const auto& [name, row] : kTable) {
        if (name == handler)
            return row;
    }
    return kUnchanged;
}

bool Runs(const QString& handler, const QString& state) {
    const qsizetype column = kColumns.indexOf(handler);
    return column < 0 || state.split(' ')[column] == "on";
}

QString Apply(const QString& state, const QString& row) {
    QStringList next = state.split(' ');
    const QStringList changes = row.split(' ');
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (changes[i] != "·")
            next[i] = changes[i];
    }
    return next.join(' ');
}

// The state after one action: unchanged, or one handler of the table run.
QSet<QString> OneStepFrom(const QString& state) {
    QSet<QString> next = {state};
    for (const auto& [handler, row] : kTable) {
        if (Runs(handler, state))
            next.insert(Apply(state, row));
    }
    return next;
}

QSet<QString> Reachable() {
    QSet<QString> reached = {kStart};
    QList<QString> open = {kStart};
    while (!open.isEmpty()) {
        for (const QString& next : OneStepFrom(open.takeLast())) {
            if (!reached.contains(next)) {
                reached.insert(next);
                open.append(next);
            }
        }
    }
    return reached;
}

QString EnabledStates(const TForm1& form) {
    QStringList states;
    for (const QString& name : kColumns)
        states.append(Find(form, name)->isEnabled() ? "on" : "off");
    return states.join(' ');
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// What a user may press anywhere in the window, C and c left out: on a button C closes it.
QList<Key> Keys() {
    QList<Key> keys;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (letter == 'c')
            continue;
        const auto key = Qt::Key(Qt::Key_A + (letter - 'a'));
        keys.append({key, Qt::NoModifier, QString(QChar(letter))});
        keys.append({key, Qt::ShiftModifier, QString(QChar(letter - 32))});
    }
    for (char digit = '0'; digit <= '9'; ++digit)
        keys.append({Qt::Key(digit), Qt::NoModifier, QString(QChar(digit))});
    keys += QList<Key>{
        {Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("ä")},
        {Qt::Key_ssharp, Qt::NoModifier, QString::fromUtf8("ß")},
        {Qt::Key_Space, Qt::NoModifier, " "},
        {Qt::Key_Period, Qt::NoModifier, "."},
        {Qt::Key_Return, Qt::NoModifier, "\r"},
        {Qt::Key_Return, Qt::ShiftModifier, "\r"},
        {Qt::Key_Return, Qt::ControlModifier, "\n"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r"},
        {Qt::Key_Tab, Qt::NoModifier, "\t"},
        {Qt::Key_Backtab, Qt::ShiftModifier, ""},
        {Qt::Key_Backspace, Qt::NoModifier, "\b"},
        {Qt::Key_Delete, Qt::NoModifier, ""},
        {Qt::Key_Escape, Qt::NoModifier, ""},
        {Qt::Key_Home, Qt::NoModifier, ""},
        {Qt::Key_End, Qt::ShiftModifier, ""},
        {Qt::Key_Left, Qt::NoModifier, ""},
        {Qt::Key_Down, Qt::NoModifier, ""},
        {Qt::Key_PageDown, Qt::NoModifier, ""},
        {Qt::Key_W, Qt::AltModifier, ""},
        {Qt::Key_A, Qt::ControlModifier, ""},
        {Qt::Key_V, Qt::ControlModifier, ""},
        {Qt::Key_X, Qt::ControlModifier, ""},
        {Qt::Key_Z, Qt::ControlModifier, ""},
        {Qt::Key_Insert, Qt::ShiftModifier, ""},
    };
    return keys;
}

QString Describe(const Key& key) {
    return QKeySequence(int(key.modifiers & ~Qt::KeypadModifier) | key.key).toString();
}

} // namespace

// Thousands of clicks and key presses in a random but seeded order: the window never fails,
// and the enabled states of the buttons only ever move along the table of the work cycle.
class TestRandomInput : public QObject {
    Q_OBJECT
private slots:
    void enabledStatesStayInTheTable_data();
    void enabledStatesStayInTheTable();
};

void TestRandomInput::enabledStatesStayInTheTable_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 20240607") << 20240607u;
    QTest::newRow("seed 4294967295") << 4294967295u;
}

void TestRandomInput::enabledStatesStayInTheTable() {
    QFETCH(unsigned, seed);
    constexpr int kActions = 2000;
    // Each start of the program has one first cycle, with "Aktuellen Text löschen" enabled.
    constexpr int kActionsPerStart = 100;
    const QSet<QString> reachable = Reachable();
    const QList<Key> keys = Keys();
    std::mt19937 random(seed);
    auto pick = [&random](qsizetype count) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, count - 1)(random));
    };
    QApplication::clipboard()->setText(QString::fromUtf8("Grüße 42 Жx\nzwei"));

    auto form = NewForm1();
    auto buttons = [&form] {
        return QList<QWidget*>{form->BitBtn1, form->BitBtn2, form->BitBtn3, form->BitBtn5,
                               form->BitBtn6, form->BitBtn7, form->BitBtn8, form->Button1};
    };
    auto others = [&form, &pick] {
        return QList<QWidget*>{form->Memo1,
                               form->Memo2,
                               form->Edit1,
                               form->Edit2,
                               form->Edit3,
                               form->RadioGroup1->Item(0),
                               form->RadioGroup1->Item(1),
                               LetterCells[std::size_t(pick(26))]};
    };
    QString state = EnabledStates(*form);
    QCOMPARE(state, kStart);
    QSet<QString> visited = {state};
    auto box = ExpectModalBox();
    int warnings = 0, closes = 0;

    for (int action = 0; action < kActions; ++action) {
        if (action % kActionsPerStart == 0 || !form->isVisible()) {
            form = NewForm1();
            state = EnabledStates(*form);
            QCOMPARE(state, kStart);
        }
        QString expected;
        QString done;
        const qsizetype kind = pick(10);
        if (kind < 4) {
            QWidget* button = buttons()[pick(8)];
            done = "click on " + button->objectName();
            Click(button);
            // A disabled button takes no click.
            expected = Runs(button->objectName(), state) ? Apply(state, RowOf(button->objectName()))
                                                         : state;
        } else if (kind < 5) {
            QWidget* other = others()[pick(8)];
            done = "click on " + other->objectName();
            Click(other);
            expected = state;
        } else {
            const Key key = keys[pick(keys.size())];
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
            done = Describe(key) + " on " + focus->objectName();
            const bool closing =
                focus == form->BitBtn4 &&
                (key.key == Qt::Key_Return || key.key == Qt::Key_Enter || key.key == Qt::Key_Space);
            QTest::sendKeyEvent(QTest::Click, focus, key.key, key.text, key.modifiers);
            if (closing) {
                // Enter or space on "Schließen" ends the program; the next action starts it anew.
                QTRY_VERIFY2(!form->isVisible(), qPrintable(done));
                ++closes;
                continue;
            }
        }
        const QString now = EnabledStates(*form);
        const QString where =
            QString("action %1 (%2): %3 after %4").arg(action).arg(done, now, state);
        QVERIFY2(form->isVisible(), qPrintable(where));
        QVERIFY2(reachable.contains(now), qPrintable(where));
        if (expected.isEmpty())
            QVERIFY2(OneStepFrom(state).contains(now), qPrintable(where));
        else
            QCOMPARE(now, expected);
        if (box->seen) {
            // The only box is the warning of a cleaning that leaves nothing; no error box.
            QCOMPARE(box->title, QString("Achtung"));
            QCOMPARE(box->text, QString("Die Eingabeseite darf nicht leer sein!"));
            ++warnings;
            box = ExpectModalBox();
        }
        // The cells show the key once one is set, the encode button's caption follows the
        // direction.
        const QString cells = LetterCellsText();
        QVERIFY2(cells == Q(Alphabet).left(26) ||
                     (Alphabet.empty() && cells == "ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                 qPrintable(where + ", cells " + cells));
        QCOMPARE(Q(form->Button1->Caption()),
                 form->RadioGroup1->ItemIndex() == 0 ? QString("Encode") : QString("Deccode"));
        state = now;
        visited.insert(now);
    }
    qInfo("%lld of %lld reachable states visited, %d warnings, %d closes",
          static_cast<long long>(visited.size()), static_cast<long long>(reachable.size()),
          warnings, closes);
    // A walk that missed states would not have tested them.
    QCOMPARE(visited.size(), reachable.size());

    // The window still answers, and the warning uses up the last watcher for boxes.
    if (!form->isVisible())
        form = NewForm1();
    Click(form->BitBtn7);
    Click(form->BitBtn3);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QString("Achtung"));
}

QTEST_MAIN(TestRandomInput)
#include "tst_RandomInput.moc"
