#include "CribPlaces.h"
#include "Pairing.h"
#include "TextInTests.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

Q_DECLARE_METATYPE(std::vector<Text>)
Q_DECLARE_METATYPE(CribPlaces::Fit)

namespace {

// The fixed pairs as a list "AB CD", each pair once, smaller letter first.
QByteArray Pairs(const FixedPairs& fixed) {
    QByteArray pairs;
    for (int x = 0; x < 26; ++x)
        if (fixed[x] != kOpenPartner && x < fixed[x])
            pairs +=
                (pairs.isEmpty() ? "" : " ") + QByteArray(1, char('A' + x)) + char('A' + fixed[x]);
    return pairs;
}

QList<QByteArray> AllPairs(const std::vector<FixedPairs>& placings) {
    QList<QByteArray> all;
    for (const FixedPairs& fixed : placings)
        all.append(Pairs(fixed));
    std::sort(all.begin(), all.end());
    return all;
}

// The row's cipher text and words: the word that fits nowhere, and the placings.
void ComparePlaces(CribPlaces::Fit fit) {
    QFETCH(QByteArray, cipher);
    QFETCH(std::vector<Text>, cribs);
    QFETCH(QList<QByteArray>, placings);
    QFETCH(QByteArray, unplaced);
    CribPlaces places(cribs, fit);
    places.Add(cipher.toStdString());
    const Text* missing = places.Unplaced();
    QCOMPARE(missing ? QByteArray::fromStdString(*missing) : QByteArray(), unplaced);
    std::sort(placings.begin(), placings.end());
    QCOMPARE(AllPairs(places.Placings()), placings);
}

} // namespace

class TestCribPlaces : public QObject {
    Q_OBJECT
private slots:
    void placesAreThoseWithoutAClash_data();
    void placesAreThoseWithoutAClash();
    void wholeWordsStandBetweenBreaks_data();
    void wholeWordsStandBetweenBreaks();
    void aWordAcrossTwoPiecesIsFound_data();
    void aWordAcrossTwoPiecesIsFound();
    void keysKeepTheirFixedPairs();
    void wordsWithManyPlacesKeepTheTrueKeyInAnyOrder_data();
    void wordsWithManyPlacesKeepTheTrueKeyInAnyOrder();
};

void TestCribPlaces::placesAreThoseWithoutAClash_data() {
    QTest::addColumn<QByteArray>("cipher");
    QTest::addColumn<std::vector<Text>>("cribs");
    QTest::addColumn<QList<QByteArray>>("placings"); // empty: some word fits nowhere together
    QTest::addColumn<QByteArray>("unplaced");
    QTest::newRow("one place") << QByteArray("XZ") << std::vector<Text>{"AB"}
                               << QList<QByteArray>{"AX BZ"} << QByteArray();
    // At 0 and at 2 A would be its own partner.
    QTest::newRow("clashes dropped")
        << QByteArray("ABAZ") << std::vector<Text>{"AB"} << QList<QByteArray>{"AB"} << QByteArray();
    QTest::newRow("a repeated letter pairs once")
        << QByteArray("XYXQXY") << std::vector<Text>{"ABA"} << QList<QByteArray>{"AX BY", "AX BQ"}
        << QByteArray();
    QTest::newRow("a repeat the cipher lacks") << QByteArray("XYZ") << std::vector<Text>{"ABA"}
                                               << QList<QByteArray>{} << QByteArray("ABA");
    QTest::newRow("places alike count once")
        << QByteArray("XYCXY") << std::vector<Text>{"AB"}
        << QList<QByteArray>{"AX BY", "AY BC", "AC BX"} << QByteArray();
    QTest::newRow("longer than the text")
        << QByteArray("XY") << std::vector<Text>{"ABC"} << QList<QByteArray>{} << QByteArray("ABC");
    QTest::newRow("two words together")
        << QByteArray("XBAZQ") << std::vector<Text>{"AB", "Z"}
        << QList<QByteArray>{"AB QZ", "AB XZ", "AZ BQ"} << QByteArray();
    QTest::newRow("two words that cannot stand together")
        << QByteArray("BA") << std::vector<Text>{"AB", "Q"} << QList<QByteArray>{} << QByteArray();
}

void TestCribPlaces::placesAreThoseWithoutAClash() {
    ComparePlaces(CribPlaces::Fit::Anywhere);
}

void TestCribPlaces::wholeWordsStandBetweenBreaks_data() {
    QTest::addColumn<QByteArray>("cipher");
    QTest::addColumn<std::vector<Text>>("cribs");
    QTest::addColumn<QList<QByteArray>>("placings");
    QTest::addColumn<QByteArray>("unplaced");
    QTest::newRow("a word of its own") << QByteArray("QQQ XZ QQQ") << std::vector<Text>{"AB"}
                                       << QList<QByteArray>{"AX BZ"} << QByteArray();
    QTest::newRow("only inside longer words")
        << QByteArray("QXZ XZQ QXZQ") << std::vector<Text>{"AB"} << QList<QByteArray>{}
        << QByteArray("AB");
    QTest::newRow("the first and the last word")
        << QByteArray("XZ QRS YW") << std::vector<Text>{"AB"} << QList<QByteArray>{"AX BZ", "AY BW"}
        << QByteArray();
    QTest::newRow("the whole text") << QByteArray("XZ") << std::vector<Text>{"AB"}
                                    << QList<QByteArray>{"AX BZ"} << QByteArray();
    QTest::newRow("two words as one")
        << QByteArray("XY ZW QR") << std::vector<Text>{"AB CD"}
        << QList<QByteArray>{"AX BY CZ DW", "AZ BW CQ DR"} << QByteArray();
    QTest::newRow("a word with an umlaut over one with a mark there")
        << QByteArray("QQ XZ*Y XZY") << std::vector<Text>{"AB*C"} << QList<QByteArray>{"AX BZ CY"}
        << QByteArray();
    QTest::newRow("a mark is no break") << QByteArray("XZ*YW") << std::vector<Text>{"AB"}
                                        << QList<QByteArray>{} << QByteArray("AB");
    QTest::newRow("a word of the length that clashes")
        << QByteArray("QXZ AB") << std::vector<Text>{"AB"} << QList<QByteArray>{}
        << QByteArray("AB");
}

// With word breaks a word stands only where the text has a word of it, never inside a longer
// one, and its breaks stand over the text's.
void TestCribPlaces::wholeWordsStandBetweenBreaks() {
    ComparePlaces(CribPlaces::Fit::WholeWords);
}

void TestCribPlaces::aWordAcrossTwoPiecesIsFound_data() {
    QTest::addColumn<CribPlaces::Fit>("fit");
    QTest::addColumn<Text>("cipher");
    QTest::addColumn<std::size_t>("placings");
    QTest::newRow("anywhere") << CribPlaces::Fit::Anywhere << Text("QQABEFGHZZ") << std::size_t(5);
    // The last word's place is known only when the text has ended.
    QTest::newRow("whole words") << CribPlaces::Fit::WholeWords << Text("QQ ABEF GHZZ ABEQ")
                                 << std::size_t(2);
}

void TestCribPlaces::aWordAcrossTwoPiecesIsFound() {
    QFETCH(CribPlaces::Fit, fit);
    QFETCH(Text, cipher);
    QFETCH(std::size_t, placings);
    CribPlaces whole({"NORD"}, fit), pieces({"NORD"}, fit);
    whole.Add(cipher);
    for (const char letter : cipher)
        pieces.Add(std::string_view(&letter, 1));
    QCOMPARE(AllPairs(pieces.Placings()), AllPairs(whole.Placings()));
    QCOMPARE(whole.Placings().size(), placings);
}

void TestCribPlaces::keysKeepTheirFixedPairs() {
    CribPlaces places({"NORD"});
    places.Add("ABEF");
    const FixedPairs fixed = places.Placings().front();
    std::mt19937_64 random(7);
    for (int k = 0; k < 50; ++k) {
        const Pairing pairing = RandomPairing(random, fixed);
        QVERIFY(IsValidPairing(pairing));
        QVERIFY(Keeps(pairing, fixed));
        QCOMPARE(ApplyPairing(pairing, "ABEF"), Text("NORD"));
    }
    QVERIFY(!Keeps(RandomPairing(random), fixed) || !Keeps(RandomPairing(random), fixed));
}

void TestCribPlaces::wordsWithManyPlacesKeepTheTrueKeyInAnyOrder_data() {
    QTest::addColumn<std::vector<Text>>("cribs");
    QTest::addColumn<std::size_t>("letters");
    // Each word has hundreds of places, together far more than are kept.
    QTest::newRow("two short words") << std::vector<Text>{"EIN", "UND"} << std::size_t(3000);
    QTest::newRow("three short words")
        << std::vector<Text>{"IST", "EIN", "DER"} << std::size_t(3000);
    // A word with more places than are kept narrows nothing, whichever of them is true.
    QTest::newRow("a word with more places than are kept")
        << std::vector<Text>{"ER", "SCHON"} << std::size_t(100000);
}

// True known words only narrow the keys searched: whatever their order, the placings are the
// same, and the key of the text keeps one of them.
void TestCribPlaces::wordsWithManyPlacesKeepTheTrueKeyInAnyOrder() {
    QFETCH(std::vector<Text>, cribs);
    QFETCH(std::size_t, letters);
    std::mt19937_64 random(1795);
    Text plain;
    while (plain.size() < letters)
        plain.push_back(char('A' + random() % 26));
    for (const Text& crib : cribs)
        plain += crib;
    const Pairing key = RandomPairing(random);
    const Text cipher = ApplyPairing(key, plain);
    QList<QByteArray> first;
    std::sort(cribs.begin(), cribs.end());
    do {
        CribPlaces places(cribs);
        places.Add(cipher);
        QVERIFY(!places.Unplaced());
        const std::vector<FixedPairs> placings = places.Placings();
        QVERIFY(std::any_of(placings.begin(), placings.end(),
                            [&](const FixedPairs& fixed) { return Keeps(key, fixed); }));
        if (first.isEmpty())
            first = AllPairs(placings);
        QCOMPARE(AllPairs(placings), first);
    } while (std::next_permutation(cribs.begin(), cribs.end()));
}

QTEST_APPLESS_MAIN(TestCribPlaces)
#include "tst_CribPlaces.moc"
