#include "Form1Fixture.h"
#include "LiteralWalks.h"

#include <QTest>

#include <sys/resource.h>

#include <fstream>

using namespace fixture;

// A very large paste into the input box taken through the whole cycle: every step finishes
// with the right text, memory stays bounded and the window answers afterwards.
class TestBigPaste : public QObject {
    Q_OBJECT
private slots:
    void wholeCycleOnAVeryLargeText_data();
    void wholeCycleOnAVeryLargeText();
};

namespace {

// Large enough that any step quadratic in the length would hang; ten times as much takes more
// than a minute for one cycle.
constexpr std::size_t kPasteBytes = 10'000'000;

// Starts the record of the peak afresh, so that each row gets its own (Linux 4.0 and later).
void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

long PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// text in groups of five separated by single spaces, checked without the code under test.
bool AreBlocksOf(const QString& blocks, const QString& text) {
    if (blocks.size() != (text.isEmpty() ? 0 : text.size() + (text.size() - 1) / 5))
        return false;
    for (qsizetype k = 0; k < blocks.size(); ++k) {
        const QChar expected = k % 6 == 5 ? QChar(' ') : text[k - k / 6];
        if (blocks[k] != expected)
            return false;
    }
    return true;
}

QString Rot13(const QString& capitals) {
    QString encoded = capitals;
    for (QChar& c : encoded)
        c = QChar('A' + (c.unicode() - 'A' + 13) % 26);
    return encoded;
}

} // namespace

// The paste is the paragraph over and over.
void TestBigPaste::wholeCycleOnAVeryLargeText_data() {
    QTest::addColumn<QByteArray>("paragraph");
    // Umlauts, digits, punctuation and line breaks: everything cleaning treats.
    QTest::newRow("German prose") << QByteArray("Auf den leeren Seiten der Geschichte sind\n"
                                                "die glücklichsten Tage der Menschheit "
                                                "verzeichnet.\n"
                                                "Tamperlow (1795-1886), dt. Historiker; Größe: "
                                                "42 Ärzte!\n");
    // A cipher text copied from the output box: one line without a space.
    QTest::newRow("capitals on one line") << QByteArray("NHSQRAYRRERAFRVGRAQRETRFPUVPUGR");
}

void TestBigPaste::wholeCycleOnAVeryLargeText() {
    QFETCH(QByteArray, paragraph);
    const QString text = QString::fromUtf8(paragraph);
    const auto repeats = qsizetype(kPasteBytes / std::size_t(text.size()));
    const QString pasted = text.repeated(repeats);
    // Cleaning keeps, raises, spells out or drops each character on its own, so the whole
    // text cleans to the paragraph's clean text over and over.
    Text paragraphWithBreaks = Cp1252(paragraph.toStdString());
    for (std::size_t at = 0; (at = paragraphWithBreaks.find('\n', at)) != Text::npos; at += 2)
        paragraphWithBreaks.insert(at, 1, '\r');
    const QString clean = Q(literal::CleanInputText(paragraphWithBreaks)).repeated(repeats);
    const QString encoded = Rot13(clean);
    ResetPeakResident();
    qInfo("pasting %lld characters; peak resident memory before: %ld MB",
          static_cast<long long>(pasted.size()), PeakResidentMegabytes());
    auto form = NewForm1();

    Paste(form->Memo1, pasted);
    // Drawing the window lays the text out, which a wrap slow for long lines would hang in.
    form->grab();
    QCOMPARE(form->Memo1->toPlainText().size(), pasted.size());
    QVERIFY(form->Memo1->toPlainText() == pasted);

    QVERIFY(ClickWithoutModalBox(form->BitBtn3));
    form->grab();
    QCOMPARE(Q(CleanText).size(), clean.size());
    QVERIFY(Q(CleanText) == clean);
    QVERIFY(form->Memo1->toPlainText() == clean);
    QCOMPARE(Q(form->Edit3->Text()), QString::number(clean.size()));

    QVERIFY(ClickWithoutModalBox(form->BitBtn1));
    form->grab();
    QVERIFY(AreBlocksOf(form->Memo1->toPlainText(), clean));

    QVERIFY(ClickWithoutModalBox(form->BitBtn6));
    QVERIFY(ClickWithoutModalBox(form->Button1));
    form->grab();
    QVERIFY(form->Memo2->toPlainText() == encoded);

    QVERIFY(ClickWithoutModalBox(form->BitBtn2));
    form->grab();
    QVERIFY(AreBlocksOf(form->Memo2->toPlainText(), encoded));
    const long peak = PeakResidentMegabytes();
    qInfo("peak resident memory after the whole cycle: %ld MB", peak);

    // The window still answers: typing, switching the blocks back, the reset, a new cleaning.
    Erase(form->Edit1);
    Type(form->Edit1, "qwertzuiopasd");
    QCOMPARE(form->Edit1->text(), QString("QWERTZUIOPASD"));
    QVERIFY(ClickWithoutModalBox(form->BitBtn2));
    QVERIFY(form->Memo2->toPlainText() == encoded);
    QVERIFY(ClickWithoutModalBox(form->BitBtn7));
    QCOMPARE(form->Memo1->toPlainText(), QString());
    QCOMPARE(form->Memo2->toPlainText(), QString());
    Paste(form->Memo1, "Hallo 1");
    QVERIFY(ClickWithoutModalBox(form->BitBtn3));
    QCOMPARE(form->Memo1->toPlainText(), QString("HALLOEINS"));

    // A generous bound, far above what the texts themselves need, that a copy kept per line or
    // per character would break.
    QVERIFY2(peak < 4096, qPrintable(QString("peak resident memory %1 MB").arg(peak)));
}

QTEST_MAIN(TestBigPaste)
#include "tst_BigPaste.moc"
