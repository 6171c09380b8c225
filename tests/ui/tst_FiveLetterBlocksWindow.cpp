#include "Form1Test.h"

#include <QTest>

using namespace fixture;

// The two "Fünfer-Blöcke" buttons under the input and the output box.
class TestFiveLetterBlocksWindow : public Form1Test {
    Q_OBJECT
private slots:
    void init();

    void buttonSwitchesBetweenPlainTextAndBlocks_data();
    void buttonSwitchesBetweenPlainTextAndBlocks();
    void inputBlocksDoNotChangeWhatIsEncoded();
    void newEncodeWhileBlocksShowShowsThePlainResult();
    void inputButtonAfterAResetShowsAnEmptyBox();
};

// Twelve letters, cleaned and encoded with the start key: two full blocks and a short one.
void TestFiveLetterBlocksWindow::init() {
    Form1Test::init();
    Erase(form->Memo1);
    Type(form->Memo1, "abcdefghijkl");
    Click(form->BitBtn3);
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()), QString("NOPQRSTUVWXY"));
}

void TestFiveLetterBlocksWindow::buttonSwitchesBetweenPlainTextAndBlocks_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("otherBox");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("blocks");
    QTest::newRow("input box") << "BitBtn1"
                               << "Memo1"
                               << "Memo2"
                               << "ABCDEFGHIJKL"
                               << "ABCDE FGHIJ KL";
    QTest::newRow("output box") << "BitBtn2"
                                << "Memo2"
                                << "Memo1"
                                << "NOPQRSTUVWXY"
                                << "NOPQR STUVW XY";
}

void TestFiveLetterBlocksWindow::buttonSwitchesBetweenPlainTextAndBlocks() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, otherBox);
    QFETCH(QString, plain);
    QFETCH(QString, blocks);
    auto* blocksButton = static_cast<TBitBtn*>(Find(*form, button));
    auto* memo = static_cast<TMemo*>(Find(*form, box));
    auto* other = static_cast<TMemo*>(Find(*form, otherBox));
    const std::string otherText = other->Text();
    QVERIFY(blocksButton->isEnabled());

    for (int round = 0; round < 2; ++round) {
        Click(blocksButton);
        QCOMPARE(Q(memo->Text()), blocks);
        QCOMPARE(Q(blocksButton->Caption()), QString("Blöcke löschen"));
        Click(blocksButton);
        QCOMPARE(Q(memo->Text()), plain);
        QCOMPARE(Q(blocksButton->Caption()), QString("Fünfer-Blöcke"));
    }
    // The blocks are only shown: the texts themselves never hold the spaces.
    QCOMPARE(Q(CleanText), QString("ABCDEFGHIJKL"));
    QCOMPARE(Q(OutputText), QString("NOPQRSTUVWXY"));
    QCOMPARE(other->Text(), otherText);
}

void TestFiveLetterBlocksWindow::inputBlocksDoNotChangeWhatIsEncoded() {
    Click(form->BitBtn1);
    QCOMPARE(Q(form->Memo1->Text()), QString("ABCDE FGHIJ KL"));
    // Neither the blocks nor a later edit of the input box reach the clean text.
    Type(form->Memo1, "zz");
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()), QString("NOPQRSTUVWXY"));
}

void TestFiveLetterBlocksWindow::newEncodeWhileBlocksShowShowsThePlainResult() {
    Click(form->BitBtn2);
    QCOMPARE(Q(form->Memo2->Text()), QString("NOPQR STUVW XY"));

    // Move the A of the top row to its end and take the key again: A now pairs with Z.
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_Home);
    QTest::keyClick(form->Edit1, Qt::Key_Delete);
    QTest::keyClick(form->Edit1, Qt::Key_End);
    QTest::keyClick(form->Edit1, 'a');
    QCOMPARE(Q(form->Edit1->Text()), QString("BCDEFGHIJKLMA"));
    Click(form->BitBtn6);
    Click(form->Button1);
    QCOMPARE(Q(form->Memo2->Text()), QString("ZNOPQRSTUVWX"));
    QCOMPARE(Q(form->BitBtn2->Caption()), QString("Blöcke löschen"));

    // The button still means "back to plain", which the box already shows.
    Click(form->BitBtn2);
    QCOMPARE(Q(form->Memo2->Text()), QString("ZNOPQRSTUVWX"));
    QCOMPARE(Q(form->BitBtn2->Caption()), QString("Fünfer-Blöcke"));
    Click(form->BitBtn2);
    QCOMPARE(Q(form->Memo2->Text()), QString("ZNOPQ RSTUV WX"));
}

void TestFiveLetterBlocksWindow::inputButtonAfterAResetShowsAnEmptyBox() {
    Click(form->BitBtn7);
    QVERIFY(form->BitBtn1->isEnabled());
    Type(form->Memo1, "neu");
    // It works on the clean text, now empty, and so wipes what was typed since.
    Click(form->BitBtn1);
    QCOMPARE(form->Memo1->Text(), std::string());
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Blöcke löschen"));
    Click(form->BitBtn1);
    QCOMPARE(form->Memo1->Text(), std::string());
    QCOMPARE(Q(form->BitBtn1->Caption()), QString("Fünfer-Blöcke"));
}

QTEST_MAIN(TestFiveLetterBlocksWindow)
#include "tst_FiveLetterBlocksWindow.moc"
