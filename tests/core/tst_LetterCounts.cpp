#include "LetterCounts.h"

#include <QTest>

class TestLetterCounts : public QObject {
    Q_OBJECT
private slots:
    void countsAgreeWithAHandCount();
};

void TestLetterCounts::countsAgreeWithAHandCount() {
    // ANANAS: A three times, N twice, S once; the digit, the small letters, the umlaut and the
    // neighbours of A-Z are not counted.
    const LetterCounts counts = CountLetters("ANANAS1ax\xC4@[Z");
    LetterCounts expected{};
    expected['A' - 'A'] = 3;
    expected['N' - 'A'] = 2;
    expected['S' - 'A'] = 1;
    expected['Z' - 'A'] = 1;
    QVERIFY(counts == expected);
}

QTEST_APPLESS_MAIN(TestLetterCounts)
#include "tst_LetterCounts.moc"
