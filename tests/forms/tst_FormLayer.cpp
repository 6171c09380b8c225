/*
 * Checks the form layer through a small real window: handlers, the key filter of an edit field,
 * memo text, access letters, faces and static texts. Before each test row init() builds and shows
 * a new TestForm, and cleanup() destroys it, so no row sees what another typed or counted. Key
 * strokes, clicks and input method events go to the widgets as a user would cause them, and the
 * handlers of TestForm record what reached them. The static text tests make widgets of their own
 * and compare font stretches.
 */
#include "Application.h"
#include "Cp1252.h"
#include "Form.h"
#include "Look.h"
#include "ModalBoxWatcher.h"
#include "StaticText.h"
#include "Windows1252Literal.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>

using namespace forms;
using namespace literals;

namespace {

// A small window of the kinds the layer builds, with handlers that record what they saw.
class TestForm : public TForm {
public:
    // Null until Create() runs; it sets these pointers through the Field<> entries of the
    // descriptions below.
    TMemo* Memo = nullptr;
    TEdit* Field = nullptr;
    TBitBtn* Fail = nullptr;
    TButton* Count = nullptr;

    std::string keys; // what the field's filter was shown
    int counted = 0;
    // Run by a click on Fail; a test can put another failure in its place.
    std::function<void()> failure = [] { throw std::runtime_error("kaputt"); };

    TestForm() {
        // The calls to forms::Field name their namespace because the member Field hides the
        // function within this class. The fields must be declared in the class for the Field<> and
        // On<> entries to point to them.
        Create({.name = "TestForm", .caption = "Test"_t, .bounds = {0, 0, 400, 300}},
               {
                   {.name = "Memo",
                    .field = forms::Field<&TestForm::Memo>(),
                    .bounds = {10, 10, 200, 100},
                    .tabOrder = 0},
                   {.name = "Field",
                    .field = forms::Field<&TestForm::Field>(),
                    .bounds = {10, 120, 200, 30},
                    .tabOrder = 1,
                    .onKeyPress = OnKey<&TestForm::FieldKeyPress>()},
                   {.name = "Fail",
                    .field = forms::Field<&TestForm::Fail>(),
                    .bounds = {10, 160, 100, 25},
                    .tabOrder = 2,
                    .caption = "Fail"_t,
                    .kind = ButtonKind::OK,
                    .onClick = On<&TestForm::FailClick>()},
                   {.name = "Count",
                    .field = forms::Field<&TestForm::Count>(),
                    .bounds = {120, 160, 100, 25},
                    .tabOrder = 3,
                    .caption = "&Zählen"_t,
                    .onClick = On<&TestForm::CountClick>()},
               });
    }

    // Records the character as it arrives, before changing it, so keys shows what was typed and
    // the field's text what the filter made of it. The value 22 is what Ctrl+V sends, so
    // discarding it stops the paste.
    void FieldKeyPress(char& key) {
        keys.push_back(key);
        if (key == 'x')
            key = 'Y'; // a filter may change the character
        else if (key == 'q' || key == 22)
            key = 0; // or discard it
    }
    void FailClick() { failure(); }
    void CountClick() { ++counted; }
};

} // namespace

class TestFormLayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeQtSettings(); }
    void init();
    void cleanup() { form.reset(); }

    void failureInAHandlerIsShownAndTheProgramGoesOn_data();
    void failureInAHandlerIsShownAndTheProgramGoesOn();
    void filterSeesTypedCharacters_data();
    void filterSeesTypedCharacters();
    void filterChangesOrDiscardsCharacters();
    void keysThatTypeNothingAreNotFiltered();
    void shiftInsertPastesUnfiltered();
    void inputMethodTextIsFiltered();
    void memoLinesJoinWithCrLf_data();
    void memoLinesJoinWithCrLf();
    void accessLetterClicksWithoutMovingTheFocus();
    void longUnbrokenTextWrapsAnywhere();
    void missingWindowsFacesAreReplacedByTheirTwins_data();
    void missingWindowsFacesAreReplacedByTheirTwins();
    void staticTextNarrowsOnlyACaptionTooWide();
    void staticTextFitsAfterEachChange_data();
    void staticTextFitsAfterEachChange();

private:
    std::unique_ptr<TestForm> form;
};

// Focus and key strokes need an active window, so the test body waits for it here. If the window
// does not become active, the row fails before its body runs.
void TestFormLayer::init() {
    form = std::make_unique<TestForm>();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestFormLayer::failureInAHandlerIsShownAndTheProgramGoesOn_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("runtime error") << 0;
    QTest::newRow("memory exhausted") << 1;
}

void TestFormLayer::failureInAHandlerIsShownAndTheProgramGoesOn() {
    QFETCH(int, kind);
    if (kind == 1)
        form->failure = [] { throw std::bad_alloc(); };
    // The watcher has to be in place before the click, since the click is what brings up the box.
    auto box = support::ExpectModalBox();
    QTest::mouseClick(form->Fail, Qt::LeftButton);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QCoreApplication::applicationName());
    // Makes sure that the name compared above is not empty, which would let a box without a title
    // pass.
    QCOMPARE(box->title, QString("test_form_layer"));
    QCOMPARE(box->icon, QMessageBox::Critical);
    // The wording of bad_alloc is up to the standard library, so for that kind some text is
    // enough; the runtime error must show its own message.
    QVERIFY(!box->text.isEmpty());
    if (kind == 0)
        QCOMPARE(box->text, QString("kaputt"));
    // A click that is still counted shows that the window goes on handling events after the
    // failure.
    QTest::mouseClick(form->Count, Qt::LeftButton);
    QCOMPARE(form->counted, 1);
}

void TestFormLayer::filterSeesTypedCharacters_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("seen");
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << int('a');
    QTest::newRow("digit") << int(Qt::Key_5) << int(Qt::NoModifier) << int('5');
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << int(' ');
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << 8;
    // With Ctrl a letter sends its place in the alphabet: C is 3, V is 22 and X is 24.
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << 3;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << 22;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << 24;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 13;
    // Ctrl turns the carriage return 13 of the Enter key into a line feed 10, while Shift leaves
    // it as it is.
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 10;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 27;
}

void TestFormLayer::filterSeesTypedCharacters() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, seen);
    form->Field->setFocus();
    QTest::keyClick(form->Field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The comparison is with exactly one character, so a key that is filtered twice fails as well.
    QCOMPARE(form->keys, std::string(1, char(seen)));
}

void TestFormLayer::filterChangesOrDiscardsCharacters() {
    QApplication::clipboard()->setText("pasted");
    form->Field->setFocus();
    // The a passes, x becomes Y, q is dropped and b passes. The Ctrl+V after it is discarded as
    // 22, so "pasted" does not get in.
    QTest::keyClicks(form->Field, "axqb");
    QTest::keyClick(form->Field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Field->Text(), std::string("aYb"));
    // The filter leaves the backspace as it is, so it still deletes the b.
    QTest::keyClick(form->Field, Qt::Key_Backspace);
    QCOMPARE(form->Field->Text(), std::string("aY"));
}

void TestFormLayer::keysThatTypeNothingAreNotFiltered() {
    form->Field->SetText("abcd");
    form->Field->setFocus();
    form->Field->setCursorPosition(4);
    // From "abcd", Home and Delete leave "bcd"; Right and Delete take out the c, leaving "bd";
    // End, Left and Backspace remove the b. Of all these keys only the backspace reaches the
    // filter.
    QTest::keyClick(form->Field, Qt::Key_Home);
    QTest::keyClick(form->Field, Qt::Key_Delete);
    QTest::keyClick(form->Field, Qt::Key_Right);
    QTest::keyClick(form->Field, Qt::Key_Delete);
    QTest::keyClick(form->Field, Qt::Key_End);
    QTest::keyClick(form->Field, Qt::Key_Left);
    QTest::keyClick(form->Field, Qt::Key_Backspace);
    QCOMPARE(form->Field->Text(), std::string("d"));
    QCOMPARE(form->keys, std::string(1, '\b'));
}

void TestFormLayer::shiftInsertPastesUnfiltered() {
    // The text holds q and x, which the filter would drop or change, so their arrival unchanged
    // shows that it was passed by.
    QApplication::clipboard()->setText(QString::fromUtf8("qx 5ä"));
    form->Field->setFocus();
    QTest::keyClick(form->Field, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form->Field->Text(), std::string("qx 5\xE4"));
    QCOMPARE(form->keys, std::string());
}

void TestFormLayer::inputMethodTextIsFiltered() {
    form->Field->setFocus();
    QInputMethodEvent event;
    // Text committed by an input method comes as a whole, not as key strokes, yet the filter must
    // see its characters one at a time: q is dropped and x becomes Y.
    event.setCommitString("aqx");
    QApplication::sendEvent(form->Field, &event);
    QCOMPARE(form->Field->Text(), std::string("aY"));
    QCOMPARE(form->keys, std::string("aqx"));
}

// Whatever break is written, the memo reads back CR LF, and a break at the end of the text is
// kept.
void TestFormLayer::memoLinesJoinWithCrLf_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("read");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone LF") << QByteArray("a\nb") << QByteArray("a\r\nb");
    QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("umlaut") << QByteArray("\xE4") << QByteArray("\xE4");
}

void TestFormLayer::memoLinesJoinWithCrLf() {
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, read);
    form->Memo->SetText(written.toStdString());
    QCOMPARE(QByteArray::fromStdString(form->Memo->Text()), read);
}

void TestFormLayer::accessLetterClicksWithoutMovingTheFocus() {
    form->Memo->setFocus();
    // The caption "&Zählen" makes Z the access letter. The memo has the focus and must keep it,
    // without the button taking it over.
    QTest::keyClick(form->Memo, Qt::Key_Z, Qt::AltModifier);
    QCOMPARE(form->counted, 1);
    QCOMPARE(QApplication::focusWidget(), form->Memo);
    // A disabled button must not react to its letter, so the count stays at 1.
    form->Count->setEnabled(false);
    QTest::keyClick(form->Memo, Qt::Key_Z, Qt::AltModifier);
    QCOMPARE(form->counted, 1);
}

void TestFormLayer::longUnbrokenTextWrapsAnywhere() {
    // Both modes break such a run anywhere; only wrapping anywhere lays it out in linear time.
    const std::string run(TMemo::kLongRun + 1, 'A');
    form->Memo->SetText("ein ganz normaler Text");
    QCOMPARE(form->Memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The run stands in the second line, so looking at the start of the text would not be enough.
    form->Memo->SetText("Vorwort\r\n" + run);
    QCOMPARE(form->Memo->wordWrapMode(), QTextOption::WrapAnywhere);
    // Clearing has to bring word wrap back, or the next ordinary text would be broken within its
    // words.
    form->Memo->Clear();
    QCOMPARE(form->Memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // The same for a long run pasted by the user.
    QApplication::clipboard()->setText(QString::fromStdString(run));
    form->Memo->setFocus();
    // Pasting does not go through SetText(), so the memo must notice the run by another way. It is
    // empty at this point, and its text can be compared with the run alone.
    QTest::keyClick(form->Memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Memo->wordWrapMode(), QTextOption::WrapAnywhere);
    QCOMPARE(form->Memo->Text(), run);

    // Five-letter blocks break often enough for word wrap.
    std::string blocks;
    for (int i = 0; i < 100; ++i)
        blocks += "ABCDE ";
    form->Memo->SetText(blocks);
    QCOMPARE(form->Memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TestFormLayer::missingWindowsFacesAreReplacedByTheirTwins_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("twin");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
    QTest::newRow("Segoe UI") << "Segoe UI"
                              << "Liberation Sans";
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif";
    QTest::newRow("an installed face") << "Liberation Serif"
                                       << "Liberation Serif";
    // A name that is neither installed nor known comes back unchanged.
    QTest::newRow("a missing face without a twin") << "Nirgendwo Grotesk"
                                                   << "Nirgendwo Grotesk";
}

void TestFormLayer::missingWindowsFacesAreReplacedByTheirTwins() {
    QFETCH(QString, family);
    QFETCH(QString, twin);
    // A machine with the Windows faces installed draws in them.
    const QString expected = QFontDatabase::hasFamily(family) ? family : twin;
    QCOMPARE(InstalledFace(family.toLatin1().constData()), expected);
}

void TestFormLayer::staticTextNarrowsOnlyACaptionTooWide() {
    TStaticText text;
    QFont face(InstalledFace("MS Sans Serif"));
    face.setPixelSize(11);
    text.setFont(face);
    text.setGeometry(0, 0, 120, 16);
    // One pixel less than the contents are wide, so a caption that just touches the edge counts as
    // too wide.
    const double room = text.contentsRect().width() - 1;
    // Asks for the font and text anew on each call, so it measures with the stretch that the last
    // change has set.
    const auto fits = [&] {
        return QFontMetricsF(text.font()).horizontalAdvance(text.text()) <= room;
    };

    text.SetCaption("Zeichenzahl:");
    QVERIFY(fits());
    // Drawn in the face as set, the face it was measured in: no other stretch to set up.
    QCOMPARE(text.font().stretch(), int(QFont::AnyStretch));
    QCOMPARE(text.font(), face);

    text.SetCaption("Zeichenzahl Eingabetext breinigt:");
    QVERIFY(text.font().stretch() > 0);
    QVERIFY(text.font().stretch() < 100);
    QVERIFY(fits());

    // The narrowing belongs to the long caption and must not stay behind for one that fits.
    text.SetCaption("Zeichenzahl:");
    QCOMPARE(text.font().stretch(), int(QFont::AnyStretch));

    text.SetCaption("Zeichenzahl Eingabetext breinigt:");
    text.resize(400, 16);
    text.show(); // a hidden widget hears of its new size when it shows
    QCOMPARE(text.font().stretch(), int(QFont::AnyStretch));
}

using StaticTextChange = std::function<void(TStaticText&)>;
// Lets a test column hold a change as a function, which the test body applies once its widget is
// set up.
Q_DECLARE_METATYPE(StaticTextChange)

namespace {

QFont StaticTextFace(int pixelSize, bool bold = false) {
    QFont face(InstalledFace("MS Sans Serif"));
    face.setPixelSize(pixelSize);
    face.setBold(bold);
    return face;
}

} // namespace

void TestFormLayer::staticTextFitsAfterEachChange_data() {
    QTest::addColumn<StaticTextChange>("change");
    // The pointer is copied into the returned function, which runs after this one has ended. That
    // works because the captions are literals, which last as long as the program.
    const auto caption = [](const char* text) {
        return StaticTextChange([text](TStaticText& t) { t.SetCaption(text); });
    };
    // Setting an equal caption must leave the stretch right, even if the width kept from before is
    // used again.
    QTest::newRow("same caption again") << caption("Zeichenzahl Eingabetext breinigt:");
    QTest::newRow("longer caption") << caption("Zeichenzahl Eingabetext breinigt: 1234567");
    QTest::newRow("shorter caption") << caption("Zeichenzahl:");
    QTest::newRow("larger face") << StaticTextChange(
        [](TStaticText& t) { t.setFont(StaticTextFace(14)); });
    QTest::newRow("smaller face") << StaticTextChange(
        [](TStaticText& t) { t.setFont(StaticTextFace(8)); });
    QTest::newRow("bold face") << StaticTextChange(
        [](TStaticText& t) { t.setFont(StaticTextFace(11, true)); });
    QTest::newRow("wider") << StaticTextChange([](TStaticText& t) { t.resize(400, 16); });
    QTest::newRow("narrower") << StaticTextChange([](TStaticText& t) { t.resize(80, 16); });
    // Two changes in a row: the second fit must use the width of the new caption, not the one
    // measured before it.
    QTest::newRow("longer caption, then wider") << StaticTextChange([](TStaticText& t) {
        t.SetCaption("Zeichenzahl Eingabetext breinigt: 1234567");
        t.resize(300, 16);
    });
}

void TestFormLayer::staticTextFitsAfterEachChange() {
    // A static text keeps its caption's width from one fit to the next; after any change it is
    // drawn in the stretch that one made afresh in the new state takes.
    QFETCH(StaticTextChange, change);
    TStaticText text;
    text.setFont(StaticTextFace(11));
    text.setGeometry(0, 0, 120, 16);
    text.SetCaption("Zeichenzahl Eingabetext breinigt:");
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    // The caption must be narrowed to begin with; otherwise the rows that should undo or change a
    // stretch would prove nothing.
    QVERIFY(text.font().stretch() > 0);
    change(text);

    TStaticText fresh;
    QFont face = text.font();
    // The font taken over contains the stretch of the last fit. It is reset here, so that the new
    // widget finds its own from the plain face.
    face.setStretch(QFont::AnyStretch);
    fresh.setFont(face);
    fresh.setGeometry(text.geometry());
    // The caption is set last, when face and size are already final, so the fit it brings about is
    // the one to compare with.
    fresh.SetCaption(FromQString(text.text()));
    QCOMPARE(text.font().stretch(), fresh.font().stretch());
}

// Creates the application object that widgets, fonts and the clipboard need before the tests run.
QTEST_MAIN(TestFormLayer)
#include "tst_FormLayer.moc"
