/*
 * Presses the cleaning button BitBtn3 with many inputs and compares what the window shows with the
 * globals CleanText and CharCount. A test puts text into Memo1 or keeps the sample found there,
 * clicks, then reads the box, the count in Edit3 and status panel 1. Where letters remain, the
 * click must open no modal box; where nothing remains, ExpectModalBox is called before the click
 * and its record is read once the box has been seen. The last tests cover the clearing button
 * BitBtn8 and how a long count is drawn.
 */
#include "Form1Test.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>

using namespace fixture;

// Cleaning the input box, the warning for an empty result and clearing the input box.
class TestTextCleaningWindow : public Form1Test {
    Q_OBJECT
private slots:
    void sampleTextCleansWithTheYearsSpelledOut();
    void cleaning_data();
    void cleaning();
    void emptyBoxWarnsAndLeavesTheCountAsItWas_data();
    void emptyBoxWarnsAndLeavesTheCountAsItWas();
    void onlyPunctuationWarnsAfterShowingTheEmptyText();
    void closingTheWarningReturnsToTheWindow();
    void clearingTheTextEmptiesTheBoxButKeepsTheCleanText();
    void aCountWiderThanItsFieldShowsFromItsFirstDigit();
};

void TestTextCleaningWindow::sampleTextCleansWithTheYearsSpelledOut() {
    // Years are spelled digit by digit: 1795 gives EINS SIEBEN NEUN FUENF and 1886 gives EINS ACHT
    // ACHT SECHS.
    const QString expected = "AUFDENLEERENSEITENDERGESCHICHTESINDDIEGLUECKLICHSTENTAGEDERMENSCHHEIT"
                             "VERZEICHNET"
                             "TAMPERLOW"
                             "EINSSIEBENNEUNFUENF"
                             "EINSACHTACHTSECHS"
                             "DT"
                             "HISTORIKER";
    QVERIFY(ClickWithoutModalBox(form->BitBtn3));
    QCOMPARE(Q(form->Memo1->Text()), expected);
    QCOMPARE(Q(CleanText), expected);
    QCOMPARE(Q(form->Edit3->Text()), QString("137"));
    QCOMPARE(StatusText(*form, 1), QString("137"));
    QCOMPARE(CharCount, 137);
}

void TestTextCleaningWindow::cleaning_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("cleaned");

    // ö and ß become two letters each and 2 becomes four, while the space goes: 8 characters in,
    // 12 out.
    QTest::newRow("sharp s, umlaut and a digit") << "Größe 2x" << false << "GROESZEZWEIX";
    // The ! shrinks the text just before the 5 makes it grow. A walk that stepped on after the
    // removal would miss the 5.
    QTest::newRow("removal then digit") << "a!5x" << false << "AFUENFX";
    // Only the key fields refuse J.
    QTest::newRow("J stays in a text") << "Jäger 07" << false << "JAEGERNULLSIEBEN";
    QTest::newRow("removal then umlaut") << "x.ä!ü" << false << "XAEUE";
    // The walk's position after the last replacement must still give the full count.
    QTest::newRow("removal then digit at the end") << "ab 7" << false << "ABSIEBEN";
    QTest::newRow("every digit") << "0123456789" << false
                                 << "NULLEINSZWEIDREIVIERFUENFSECHSSIEBENACHTNEUN";
    QTest::newRow("capital and small umlauts") << "ÄäÖöÜüß" << true << "AEAEOEOEUEUESZ";
    // An accented letter goes whole and is not reduced to its base letter: noël leaves NOL and Été
    // only T.
    QTest::newRow("other accents, euro sign, tab and line breaks vanish")
        << "Café €5\tnoël\r\nÉté\n"
        << true << "CAFFUENFNOLT";
    // The u and its combining mark must count as one ü, giving UE; merely dropping the mark would
    // give MULLER.
    QTest::newRow("decomposed umlaut")
        << QString("Mu") + QChar(0x0308) + "ller" << true << "MUELLER";
}

void TestTextCleaningWindow::cleaning() {
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(QString, cleaned);
    if (pasted) {
        Paste(form->Memo1, input);
    } else {
        Erase(form->Memo1);
        TypeText(form->Memo1, input);
    }
    QVERIFY(ClickWithoutModalBox(form->BitBtn3));
    QCOMPARE(Q(form->Memo1->Text()), cleaned);
    QCOMPARE(Q(CleanText), cleaned);
    // The cleaned text is plain A to Z, so its QString length is also its number of letters.
    const QString count = QString::number(cleaned.size());
    QCOMPARE(Q(form->Edit3->Text()), count);
    QCOMPARE(StatusText(*form, 1), count);
}

void TestTextCleaningWindow::emptyBoxWarnsAndLeavesTheCountAsItWas_data() {
    QTest::addColumn<bool>("cleanedBefore");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("panel");
    QTest::newRow("box emptied at start") << false << ""
                                          << "";
    // The reset puts the panel back to its wording but leaves 137 in Edit3, so the two columns
    // differ here.
    QTest::newRow("box emptied by the reset after a cleaning") << true << "137"
                                                               << "nix gewählt";
}

void TestTextCleaningWindow::emptyBoxWarnsAndLeavesTheCountAsItWas() {
    QFETCH(bool, cleanedBefore);
    QFETCH(QString, count);
    QFETCH(QString, panel);
    if (cleanedBefore) {
        QVERIFY(ClickWithoutModalBox(form->BitBtn3));
        Click(form->BitBtn7);
    } else {
        Click(form->BitBtn8);
    }
    QCOMPARE(form->Memo1->Text(), std::string());

    // Called before the click, so that it is already waiting when the box opens.
    const auto box = ExpectModalBox();
    Click(form->BitBtn3);
    // Runs the event loop until the box was seen; on a timeout the test ends here and the fields
    // below are not read.
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QString("Achtung"));
    QCOMPARE(box->text, QString("Die Eingabeseite darf nicht leer sein!"));
    QCOMPARE(box->buttons, 1);
    QCOMPARE(box->icon, QMessageBox::NoIcon);
    QVERIFY(box->applicationModal);
    // No cleaning step ran, so nothing was refreshed.
    QCOMPARE(Q(form->Edit3->Text()), count);
    QCOMPARE(StatusText(*form, 1), panel);
    QCOMPARE(form->Memo1->Text(), std::string());
    QVERIFY(CleanText.empty());
    // The buttons end up as after a successful cleaning, even though there was no text.
    QVERIFY(!form->BitBtn3->isEnabled());
    QVERIFY(!form->BitBtn8->isEnabled());
    QVERIFY(form->BitBtn1->isEnabled());
}

void TestTextCleaningWindow::onlyPunctuationWarnsAfterShowingTheEmptyText() {
    Erase(form->Memo1);
    // The box is not empty at the click, so the warning has to depend on what the walk leaves
    // over.
    Type(form->Memo1, " .,;-!? ");
    const auto box = ExpectModalBox();
    Click(form->BitBtn3);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QString("Achtung"));
    QCOMPARE(box->text, QString("Die Eingabeseite darf nicht leer sein!"));
    // The text emptied during the walk, whose last refresh showed it with the count 0.
    QCOMPARE(form->Memo1->Text(), std::string());
    QCOMPARE(Q(form->Edit3->Text()), QString("0"));
    QCOMPARE(StatusText(*form, 1), QString("0"));
    QVERIFY(!form->BitBtn3->isEnabled());
    QVERIFY(form->BitBtn1->isEnabled());
}

void TestTextCleaningWindow::closingTheWarningReturnsToTheWindow() {
    Click(form->BitBtn8);
    const auto box = ExpectModalBox();
    Click(form->BitBtn3);
    QTRY_VERIFY(box->seen);
    // An application-modal box keeps input from the window, so a click sent before it has closed
    // would be lost.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // The window answers clicks and keys again.
    Click(form->BitBtn1);
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Blöcke löschen"));
    Type(form->Memo1, "neu");
    QCOMPARE(form->Memo1->Text(), std::string("neu"));
}

void TestTextCleaningWindow::clearingTheTextEmptiesTheBoxButKeepsTheCleanText() {
    // A cleaning, the only way to enable the input box's blocks button, also disables the
    // clearing button for good; so this state is set up directly.
    CleanText = "ABC";
    form->BitBtn1->SetCaption(Cp1252("Blöcke löschen"));

    Click(form->BitBtn8);
    QCOMPARE(form->Memo1->Text(), std::string());
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Fünfer-Blöcke"));
    QCOMPARE(CleanText, Text("ABC"));
    QVERIFY(form->BitBtn8->isEnabled());
    QVERIFY(form->BitBtn3->isEnabled());

    // What is typed into the emptied box is what the next cleaning works on.
    Type(form->Memo1, "neu 1");
    // The ABC left in CleanText must not turn up in the result.
    QVERIFY(ClickWithoutModalBox(form->BitBtn3));
    QCOMPARE(Q(form->Memo1->Text()), QString("NEUEINS"));
}

void TestTextCleaningWindow::aCountWiderThanItsFieldShowsFromItsFirstDigit() {
    // A million letters: seven digits, more than the count field shows at once.
    std::string input;
    // Each line adds ten letters and a line break that the cleaning removes: 100000 lines leave
    // 1000000 letters.
    for (int line = 0; line < 100000; ++line)
        input += "abcdefghij\r\n";
    form->Memo1->SetText(input);
    QVERIFY(ClickWithoutModalBox(form->BitBtn3));
    TEdit* count = form->Edit3;
    QCOMPARE(Q(count->Text()), QString("1000000"));
    // If the number fitted, it would look right wherever the field was scrolled to, and the
    // comparison below would prove nothing.
    QVERIFY2(count->fontMetrics().horizontalAdvance("1000000") > count->width(),
             "the count fits its field; this case needs a wider one");

    // The field's left part looks as it does with only the first digits in it.
    TEdit start;
    start.setFont(count->font());
    start.setPalette(count->palette());
    start.resize(count->size());
    // A field scrolled to its end would begin with a 0 where this one has its 1.
    start.SetText("100");
    const QImage shown = count->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = start.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Stops after the second digit, clear of where the shorter text ends. Font widths are logical
    // and the image is in device pixels: with digits 7 wide and a ratio of 2, (4 + 14) * 2 gives
    // 36 columns.
    const int columns =
        int((4 + count->fontMetrics().horizontalAdvance("10")) * shown.devicePixelRatio());
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < shown.height(); ++y) {
            QVERIFY2(shown.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QString("the field differs at %1, %2: %3 for %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(QColor(shown.pixel(x, y)).name(),
                                         QColor(expected.pixel(x, y)).name())));
        }
    }
}

QTEST_MAIN(TestTextCleaningWindow)
#include "tst_TextCleaningWindow.moc"
