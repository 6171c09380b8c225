#include "PlainExcerpts.h"

#include "Pairing.h"
#include "Substitution.h"
#include "WordsOfText.h"

#include <QTest>

#include <string>

// The excerpts solve shows beside its answer: where they begin and end, their shape, and the
// one pass over the text that ends once they are whole.
class TestPlainExcerpts : public QObject {
    Q_OBJECT
private slots:
    void beginBeforeTheFirstDifference_data();
    void beginBeforeTheFirstDifference();
    void keepTheTextsShape();
};

namespace {

using cli::Excerpt;
using cli::PlainExcerpts;

// ROT13, and the same with A-O and B-N instead of A-N and B-O: the two read alike but where A,
// B, N or O stand.
const Pairing kBest = PairingOfKey("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const Pairing kOther = PairingOfKey("ABCDEFGHIJKLMONPQRSTUVWXYZ");

constexpr std::size_t kPiece = 7;

// A replay handing text on in pieces of kPiece bytes, counting the bytes it handed on.
cli::Replay InPieces(const std::string& text, std::size_t& handed) {
    return [&text, &handed](const std::function<void(std::string_view)>& onText) {
        for (std::size_t at = 0; at < text.size(); at += kPiece) {
            const std::string_view piece = std::string_view(text).substr(at, kPiece);
            handed += piece.size();
            onText(piece);
        }
    };
}

std::string Decoded(const Pairing& pairing, const std::string& text, bool keepCase) {
    const Text key = KeyOfPairing(pairing);
    const SubstitutionTable table =
        keepCase ? SubstitutionTable::KeepingCase(key) : SubstitutionTable(key);
    std::string out(text.size(), ' ');
    out.resize(table.Apply(text.data(), text.size(), out.data()));
    return out;
}

// The bytes of text up to and with its nth letter.
std::string UpToLetter(const std::string& text, std::size_t n) {
    std::size_t seen = 0, k = 0;
    while (seen < n)
        seen += IsCipherLetter(text[k++]);
    return text.substr(0, k);
}

} // namespace

void TestPlainExcerpts::beginBeforeTheFirstDifference_data() {
    QTest::addColumn<std::size_t>("length");     // letters of the text
    QTest::addColumn<std::size_t>("difference"); // where the other reading first differs
    QTest::addColumn<bool>("ofTheBest");         // the excerpt of the best reading itself
    QTest::addColumn<std::size_t>("from");       // where the excerpt of 100 letters begins
    QTest::newRow("in the middle")
        << std::size_t(3000) << std::size_t(1500) << false << std::size_t(1480);
    QTest::newRow("near the start")
        << std::size_t(3000) << std::size_t(5) << false << std::size_t(0);
    QTest::newRow("near the end") << std::size_t(3000) << std::size_t(2990) << false
                                  << std::size_t(2900);
    QTest::newRow("text shorter than the excerpt")
        << std::size_t(60) << std::size_t(30) << false << std::size_t(0);
    QTest::newRow("the best itself, from the start")
        << std::size_t(3000) << std::size_t(1500) << true << std::size_t(0);
}

void TestPlainExcerpts::beginBeforeTheFirstDifference() {
    QFETCH(std::size_t, length);
    QFETCH(std::size_t, difference);
    QFETCH(bool, ofTheBest);
    QFETCH(std::size_t, from);
    std::string cipher(length, 'C');
    cipher[difference] = 'A';
    const Pairing& pairing = ofTheBest ? kBest : kOther;
    std::size_t handed = 0;
    const std::vector<Excerpt> excerpts =
        PlainExcerpts(InPieces(cipher, handed), false, length, kBest, {{pairing, 100}});
    QCOMPARE(excerpts.size(), std::size_t(1));
    const std::size_t shown = std::min<std::size_t>(100, length);
    QCOMPARE(excerpts[0].text, Decoded(pairing, cipher, false).substr(from, shown));
    QCOMPARE(excerpts[0].cutFront, from > 0);
    QCOMPARE(excerpts[0].cutBack, from + shown < length);
    // The pass ends within a piece of the excerpt's end.
    QVERIFY2(handed <= from + shown + kPiece, qPrintable(QString::number(handed)));
}

// An excerpt of a text as written keeps the bytes between its letters and the case of each; it
// begins and ends at letters, so a character of several bytes stays whole.
void TestPlainExcerpts::keepTheTextsShape() {
    std::string written;
    while (written.size() < 2000)
        written += "Ein Fahrrad \xC3\xBC"
                   "ber den Platz, \xE2\x80\x9Ehier\xE2\x80\x9C! ";
    written += "Nun aber";
    const std::string cipher = Decoded(kBest, written, true);
    std::size_t handed = 0;
    const auto letters = std::size_t(std::count_if(cipher.begin(), cipher.end(), IsCipherLetter));
    const std::vector<Excerpt> excerpts =
        PlainExcerpts(InPieces(cipher, handed), true, letters, kBest, {{kOther, 30}, {kBest, 30}});
    QCOMPARE(excerpts.size(), std::size_t(2));
    // The third letter, the n of "Ein", reads otherwise: both excerpts begin at the start.
    QCOMPARE(excerpts[0].text, UpToLetter(Decoded(kOther, cipher, true), 30));
    QCOMPARE(excerpts[1].text, UpToLetter(written, 30));
    QVERIFY(excerpts[1].text.starts_with("Ein Fahrrad \xC3\xBC"
                                         "ber den Platz, \xE2\x80\x9Ehier"));
    for (const Excerpt& excerpt : excerpts) {
        QVERIFY(!excerpt.cutFront);
        QVERIFY(excerpt.cutBack);
    }
    QVERIFY(handed < cipher.size() / 2);
}

QTEST_GUILESS_MAIN(TestPlainExcerpts)
#include "tst_PlainExcerpts.moc"
