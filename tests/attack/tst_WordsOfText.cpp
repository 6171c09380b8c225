#include "WordsOfText.h"

#include "LanguageModelTerms.h"

#include "TextInTests.h"

#include <QTest>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

// A text as written, read for the search: its letters raised, a mark for the letters outside
// A-Z within a word, one break between two words.
class TestWordsOfText : public QObject {
    Q_OBJECT
private slots:
    void wordsAreTheLettersBetweenOtherBytes_data();
    void wordsAreTheLettersBetweenOtherBytes();
    void piecesGiveTheWordsOfTheWhole();
    void randomPiecesGiveTheWordsOfTheWhole();
};

void TestWordsOfText::wordsAreTheLettersBetweenOtherBytes_data() {
    QTest::addColumn<Text>("written");
    QTest::addColumn<Text>("words");
    QTest::newRow("small and capital letters") << Text("Auf den") << Text("AUF DEN");
    QTest::newRow("a run of other bytes is one break")
        << Text("ja,  --\r\nnein") << Text("JA NEIN");
    QTest::newRow("none at either end") << Text("\n\t (1.) Ende! \n") << Text("ENDE");
    QTest::newRow("an umlaut in UTF-8 is one mark") << Text("gr\xC3\xBC\xC3\x9F"
                                                            "e")
                                                    << Text("GR*E");
    QTest::newRow("an umlaut in windows-1252 is one mark") << Text("gr\xFC\xDF"
                                                                   "e")
                                                           << Text("GR*E");
    // The bytes beside the letters in ASCII, which a case fold could take for letters.
    QTest::newRow("bytes beside the letters") << Text("@A[Z`a{z") << Text("A Z A Z");
    QTest::newRow("sharp s in windows-1252") << Text("Stra\xDF"
                                                     "e")
                                             << Text("STRA*E");
    QTest::newRow("an umlaut that starts a word") << Text("das \xC3\xBC"
                                                          "ber")
                                                  << Text("DAS *BER");
    QTest::newRow("an umlaut that ends a word") << Text("da\xDF er") << Text("DA* ER");
    QTest::newRow("an accented letter") << Text("Caf\xC3\xA9 au lait") << Text("CAF* AU LAIT");
    QTest::newRow("an umlaut alone is no word") << Text("a \xFC b \xC3\x9F") << Text("A B");
    // A mark only for the bytes of a letter: punctuation outside ASCII breaks, in either
    // encoding, and so does the byte order mark.
    QTest::newRow("quotation marks in UTF-8")
        << Text("\xE2\x80\x9EGr\xC3\xBCn\xE2\x80\x9C sagt") << Text("GR*N SAGT");
    QTest::newRow("quotation marks in windows-1252")
        << Text("\x84Gr\xFCn\x93 sagt") << Text("GR*N SAGT");
    QTest::newRow("no-break spaces and dashes")
        << Text("ein\xC2\xA0Wort\xA0oder\xE2\x80\x93zwei\x96"
                "drei")
        << Text("EIN WORT ODER ZWEI DREI");
    QTest::newRow("the byte order mark") << Text("\xEF\xBB\xBF"
                                                 "Ende")
                                         << Text("ENDE");
    QTest::newRow("hyphens break") << Text("E-Mail") << Text("E MAIL");
    QTest::newRow("digits break") << Text("Seite12oben") << Text("SEITE OBEN");
    QTest::newRow("line ends and tabs") << Text("eins\r\n\tzwei\n") << Text("EINS ZWEI");
    QTest::newRow("no letters") << Text("-- 42 --") << Text();
    QTest::newRow("empty") << Text() << Text();
}

void TestWordsOfText::wordsAreTheLettersBetweenOtherBytes() {
    QFETCH(Text, written);
    QFETCH(Text, words);
    QCOMPARE(WordsOf(written), words);
}

void TestWordsOfText::piecesGiveTheWordsOfTheWhole() {
    const Text written = ", \xC3\x9C"
                         "ber den -- gr\xC3\xBCnen\r\nSeiten, da\xDF.";
    Text words;
    WordsOfText reader;
    for (const char c : written)
        reader.Take(std::string_view(&c, 1), words);
    QCOMPARE(words, WordsOf(written));
    QCOMPARE(words, Text("*BER DEN GR*NEN SEITEN DA*"));
}

namespace {

// The rule read plainly: a byte is a letter's outside A-Z when it can start one (0xC3-0xFF but ×,
// ÷ and the UTF-8 first bytes of punctuation, 0xE2, and of the byte order mark, 0xEF), or goes
// on one that did, up to three bytes; a word is a run of letters and such bytes with a letter in
// it, each run of such bytes in it one mark.
Text WordsReadPlainly(std::string_view written) {
    const auto first = [](unsigned char c) {
        return c >= 0xC3 && c != 0xD7 && c != 0xE2 && c != 0xEF && c != 0xF7;
    };
    const auto following = [](unsigned char c) { return c >= 0x80 && c < 0xC0; };
    std::vector<int> kinds; // 0 other, 1 letter, 2 of a letter outside A-Z
    for (std::size_t k = 0; k < written.size(); ++k) {
        const auto at = [&](std::size_t back) {
            return k >= back ? static_cast<unsigned char>(written[k - back]) : 0;
        };
        const bool goesOn =
            following(at(0)) && (first(at(1)) || (following(at(1)) && first(at(2))));
        kinds.push_back(IsCipherLetter(written[k]) ? 1 : first(at(0)) || goesOn ? 2 : 0);
    }
    Text words;
    for (std::size_t k = 0; k < kinds.size();) {
        std::size_t end = k;
        while (end < kinds.size() && kinds[end] != 0)
            ++end;
        Text word;
        for (std::size_t m = k; m < end; ++m)
            if (kinds[m] == 1)
                word.push_back(char(written[m] & ~0x20));
            else if (m == k || kinds[m - 1] != 2)
                word.push_back(kInWordMark);
        if (std::any_of(word.begin(), word.end(), IsCipherLetter))
            words += (words.empty() ? "" : " ") + word;
        k = std::max(end, k + 1);
    }
    return words;
}

} // namespace

// Texts of letters, words, spaces, punctuation and the bytes of umlauts in either encoding, long
// enough for the blocks of ASCII that are read the shorter way, cut at random places: the words are
// those of the rule read plainly, however the text is cut.
void TestWordsOfText::randomPiecesGiveTheWordsOfTheWhole() {
    const std::string_view bytes[] = {
        "a",   "Z",        "e",    " ",    ".",    "\n", "Wort ",        " und",    "Haus",
        "Tag", "\xC3\xBC", "\xFC", "\xDF", "\x93", "-",  "\xE2\x80\x9E", "\xC2\xA0"};
    std::mt19937_64 random(7);
    for (int round = 0; round < 500; ++round) {
        Text written;
        while (written.size() < 200)
            written += bytes[random() % std::size(bytes)];
        Text words;
        WordsOfText reader;
        for (std::size_t at = 0; at < written.size();) {
            const std::size_t length = std::min<std::size_t>(random() % 40, written.size() - at);
            reader.Take(std::string_view(written).substr(at, length), words);
            at += length;
        }
        const Text plainly = WordsReadPlainly(written);
        QCOMPARE(words, plainly);
        QCOMPARE(WordsOf(written), plainly);
    }
}

QTEST_APPLESS_MAIN(TestWordsOfText)
#include "tst_WordsOfText.moc"
