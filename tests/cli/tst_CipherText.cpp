#include "CipherText.h"

#include "LanguageModelTerms.h"
#include "Pairing.h"
#include "TextInTests.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <random>

// solve's hold on its input: the sample it searches and the whole text it decodes.
class TestCipherText : public QObject {
    Q_OBJECT
private slots:
    void givesTheWholeTextBack_data();
    void givesTheWholeTextBack();
    void sampleIsDrawnFromAllOfTheText();
    void sampleOfATextAsWrittenKeepsWholeWords();
    void wordLongerThanAPieceIsNotBroken();
    void temporaryFolderThatFailsIsNamed();
};

namespace {

using cli::CipherText;

// Letters from a small alphabet, so that a letter of its own can stand out.
Text Letters(std::size_t size, const char* alphabet, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    const std::size_t kinds = std::strlen(alphabet);
    Text text(size, ' ');
    for (char& c : text)
        c = alphabet[random() % kinds];
    return text;
}

// Adds the text in pieces of uneven sizes, as the reader hands them on.
void AddInPieces(CipherText& cipher, const Text& text) {
    std::mt19937_64 random(3);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = std::min(text.size() - at, std::size_t(random() % 200000));
        cipher.Add(std::string_view(text).substr(at, size));
        at += size;
    }
    cipher.Finish();
}

Text Replayed(const CipherText& cipher) {
    Text whole;
    cipher.Replay([&](std::string_view piece) { whole += piece; });
    return whole;
}

} // namespace

void TestCipherText::givesTheWholeTextBack_data() {
    QTest::addColumn<std::size_t>("size");
    QTest::addColumn<bool>("canReread");
    QTest::newRow("short") << std::size_t(1000) << true;
    QTest::newRow("longer than the sample") << CipherText::kSampleLetters * 3 << true;
    QTest::newRow("longer than memory holds, read again")
        << CipherText::kKeptInMemory + 12345 << true;
    QTest::newRow("longer than memory holds, kept in a file")
        << CipherText::kKeptInMemory + 12345 << false;
}

void TestCipherText::givesTheWholeTextBack() {
    QFETCH(std::size_t, size);
    QFETCH(bool, canReread);
    QTemporaryDir folder;
    qputenv("TMPDIR", folder.path().toUtf8());
    // Q and X only once each, far apart; the rest from a few letters.
    Text text = Letters(size, "ENRISTA", size);
    text[size / 3] = 'Q';
    text.back() = 'X';
    int rereads = 0;
    CipherText::Reread reread;
    if (canReread)
        reread = [&](const CipherText::OnPiece& onPiece) {
            ++rereads;
            onPiece(text);
        };
    CipherText cipher(reread);
    AddInPieces(cipher, text);
    QCOMPARE(cipher.Size(), std::uint64_t(size));
    QCOMPARE(Replayed(cipher), text);
    // Read again only where it is too long to keep.
    QCOMPARE(rereads, canReread && size > CipherText::kKeptInMemory ? 1 : 0);
    QVERIFY(LettersOf(cipher.Sample()) == LettersOf(text));
    if (size <= CipherText::kSampleLetters)
        QCOMPARE(cipher.Sample(), text);
    else
        QVERIFY(cipher.Sample().size() < CipherText::kSampleLetters + 100);
    // The file the long text is kept in has no name.
    QVERIFY(QDir(folder.path()).isEmpty());
    qunsetenv("TMPDIR");
    // A text read again that has changed is an error.
    if (rereads) {
        text.pop_back();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Replayed(cipher));
    }
}

void TestCipherText::sampleIsDrawnFromAllOfTheText() {
    // The first half A, the second B: a sample of the beginning alone would be all A.
    const std::size_t half = CipherText::kSampleLetters * 4;
    CipherText cipher;
    AddInPieces(cipher, Text(half, 'A') + Text(half, 'B'));
    const Text& sample = cipher.Sample();
    const auto bs = std::count(sample.begin(), sample.end(), 'B');
    QVERIFY2(bs > std::ptrdiff_t(sample.size() / 4) && bs < std::ptrdiff_t(sample.size() * 3 / 4),
             qPrintable(QString::number(bs)));
    // Drawn in order: every A before every B.
    QVERIFY(sample.find('A', sample.find('B')) == Text::npos);
}

// A text read as written: the search takes its words, whole and one break apart, and the text
// decoded is the text as written.
void TestCipherText::sampleOfATextAsWrittenKeepsWholeWords() {
    const std::vector<Text> words = {"DER", "GESCHICHTE", "TAGE", "MENSCHHEIT", "LEEREN", "AUF"};
    std::mt19937_64 random(5);
    Text searched, written;
    std::uint64_t letters = 0;
    while (written.size() < CipherText::kKeptInMemory + 1000) {
        const Text& word = words[random() % words.size()];
        searched += (searched.empty() ? "" : " ") + word;
        written += word + (random() % 2 ? ", " : "\n");
        letters += word.size();
    }
    CipherText cipher([&](const CipherText::OnPiece& onPiece) { onPiece(written); });
    std::mt19937_64 cuts(3);
    for (std::size_t at = 0, from = 0; at < searched.size();) {
        // Each piece of the text as written with the words read from it.
        const std::size_t size = std::min(searched.size() - at, std::size_t(cuts() % 20000));
        const std::size_t to = std::min(written.size(), from + size + size / 4);
        cipher.Add(std::string_view(searched).substr(at, size),
                   std::string_view(written).substr(from, to - from));
        at += size;
        from = to;
        if (at == searched.size())
            cipher.Add({}, std::string_view(written).substr(from));
    }
    cipher.Finish();
    QCOMPARE(cipher.Size(), letters);
    QCOMPARE(Replayed(cipher), written);
    QVERIFY(cipher.EndsLine() == (written.back() == '\n'));
    const Text& sample = cipher.Sample();
    QVERIFY(sample.size() < CipherText::kSampleLetters + 100);
    QVERIFY(sample.front() != ' ' && sample.back() != ' ');
    QCOMPARE(sample.find("  "), Text::npos);
    for (std::size_t at = 0; at < sample.size();) {
        const std::size_t end = std::min(sample.find(' ', at), sample.size());
        const Text word = sample.substr(at, end - at);
        QVERIFY2(std::find(words.begin(), words.end(), word) != words.end(), word.c_str());
        at = end + 1;
    }
}

// A text as written with in-word marks but no break, longer than a piece of the sample: the
// sample holds it whole, as it stands, no break put into it.
void TestCipherText::wordLongerThanAPieceIsNotBroken() {
    Text word;
    while (word.size() < 20000)
        word += Text("GR") + kInWordMark + "SSE";
    CipherText cipher;
    AddInPieces(cipher, word);
    QCOMPARE(cipher.Sample().find(kWordBreak), Text::npos);
    QVERIFY(cipher.Sample() == word);
}

void TestCipherText::temporaryFolderThatFailsIsNamed() {
    QTemporaryDir folder;
    const QString gone = folder.filePath("gone");
    qputenv("TMPDIR", gone.toUtf8());
    CipherText cipher;
    try {
        AddInPieces(cipher, Text(CipherText::kKeptInMemory + 1, 'E'));
        QFAIL("no error");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString(error.what()),
                 gone + ": cannot keep the text there for decoding: No such file or directory");
    }
    qunsetenv("TMPDIR");
}

QTEST_APPLESS_MAIN(TestCipherText)
#include "tst_CipherText.moc"
