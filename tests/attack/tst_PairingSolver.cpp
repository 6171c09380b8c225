#include "CribPlaces.h"
#include "LanguageModel.h"
#include "LetterCounts.h"
#include "Pairing.h"
#include "PairingSolver.h"
#include "Substitution.h"
#include "TextInTests.h"
#include "TextNGrams.h"
#include "TextStatistics.h"

#include <QTest>

#include <algorithm>
#include <random>

Q_DECLARE_METATYPE(std::vector<Text>)

namespace {

// 80 letters of German prose, cleaned as the program cleans.
const Text kGerman =
    "AUFDENLEERENSEITENDERGESCHICHTESINDDIEGLUECKLICHSTENTAGEDERMENSCHHEITVERZEICHNET";

const LanguageModel& Model() {
    static const LanguageModel model = LanguageModel::Open(KC_LANGUAGE_MODEL);
    return model;
}

// A search that the restart cap ends, never the clock.
SolverOptions Reproducible(int threads = 1) {
    SolverOptions options;
    options.seconds = 1e6;
    options.maxRestarts = 40;
    options.threads = threads;
    options.seed = 20261223;
    return options;
}

Pairing Drawn(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    return RandomPairing(random);
}

// The log-probability of the text, one letter after the other, as the model gives it.
std::int64_t WalkedScore(const Text& text) {
    std::int64_t score = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const int order = int(std::min<std::size_t>(k + 1, kModelOrder));
        std::uint32_t code = 0;
        for (std::size_t m = k + 1 - std::size_t(order); m <= k; ++m)
            code = code * 26 + std::uint32_t(text[m] - 'A');
        score += Model().LetterLogProbability(order, code);
    }
    return score;
}

// The same for a text that keeps its word breaks, under the model of such texts: a break before
// the text and after it, and each symbol after the four before.
std::int64_t WalkedBreakScore(const Text& words) {
    const Text text = BreakModelText(words);
    std::int64_t score = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const int order = int(std::min<std::size_t>(k + 1, kModelOrder));
        std::uint32_t code = 0;
        for (std::size_t m = k + 1 - std::size_t(order); m <= k; ++m)
            code = code * kBreakSymbols + std::uint32_t(SymbolOf(text[m]));
        score += Model().BreakLetterLogProbability(order, code);
    }
    return score;
}

} // namespace

class TestPairingSolver : public QObject {
    Q_OBJECT
private slots:
    void keyLayoutShowsThePairs();
    void validPairings_data();
    void validPairings();
    void pairingLettersKeepsAPairing_data();
    void pairingLettersKeepsAPairing();
    void fixedPairsCombine();
    void textScoreAddsUpTheLetters();
    void textWithWordBreaksScoresThem();
    void germanTextIsSolved();
    void wordBreaksSolveWhatLettersAloneDoNot_data();
    void wordBreaksSolveWhatLettersAloneDoNot();
    void inWordMarksSolveWhatBreaksDoNot_data();
    void inWordMarksSolveWhatBreaksDoNot();
    void wordsWithUmlautsAreKnown_data();
    void wordsWithUmlautsAreKnown();
    void resultIsTheSameOnMoreThreads();
    void pairsTheTextLacksAreUndetermined();
    void randomLettersAreNotSure();
    void repetitionMakesNoReadingSure_data();
    void repetitionMakesNoReadingSure();
    void searchGoesOnToTheCapWhileNotSure_data();
    void searchGoesOnToTheCapWhileNotSure();
    void rareLetterReadOtherwiseIsUncertain_data();
    void rareLetterReadOtherwiseIsUncertain();
    void gapAndMarginsAreOnTheCandidatesScale();
    void timeCapBeforeAnyClimbStillAnswers_data();
    void timeCapBeforeAnyClimbStillAnswers();
    void emptyTextHasNoCandidate();
    void cancelledSearchAnswersWithItsFirstClimb();
    void searchingOnKeepsWhatTheEarlierSearchFound();
    void knownWordsStandInEveryCandidate_data();
    void knownWordsStandInEveryCandidate();
};

void TestPairingSolver::keyLayoutShowsThePairs() {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        const Pairing pairing = Drawn(seed);
        QVERIFY(IsValidPairing(pairing));
        const Text key = KeyOfPairing(pairing);
        QVERIFY(std::is_sorted(key.begin(), key.begin() + 13));
        QVERIFY(PairingOfKey(key) == pairing);
        // The program's own substitution with the shown key decodes as the pairing does.
        QCOMPARE(Substitute(kGerman, key), ApplyPairing(pairing, kGerman));
    }
    QCOMPARE(KeyOfPairing(PairingOfKey("ABCDEFGHIJKLMNOPQRSTUVWXYZ")),
             Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(KeyOfPairing(PairingOfKey("NOPQRSTUVWXYZABCDEFGHIJKLM")),
             Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

void TestPairingSolver::validPairings_data() {
    QTest::addColumn<Text>("key");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ROT13") << Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << true;
    QTest::newRow("a letter twice") << Text("ABCDEFGHIJKLMNOPQRSTUVWXYA") << false;
    QTest::newRow("a letter with itself") << Text("ABCDEFGHIJKLMAOPQRSTUVWXYZ") << false;
}

void TestPairingSolver::validPairings() {
    QFETCH(Text, key);
    QFETCH(bool, valid);
    QCOMPARE(IsValidPairing(PairingOfKey(key)), valid);
}

void TestPairingSolver::pairingLettersKeepsAPairing_data() {
    QTest::addColumn<Text>("key");
    QTest::addColumn<char>("letter");
    QTest::addColumn<char>("partner");
    QTest::addColumn<Text>("paired");
    QTest::newRow("two pairs trade partners")
        << Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << 'A' << 'B' << Text("ACDEFGHIJKLMNBPQRSTUVWXYZO");
    QTest::newRow("letters of one pair")
        << Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << 'N' << 'A' << Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::newRow("the partner named first")
        << Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << 'Z' << 'A' << Text("ABCDEFGHIJKLMZOPQRSTUVWXYN");
}

void TestPairingSolver::pairingLettersKeepsAPairing() {
    QFETCH(Text, key);
    QFETCH(char, letter);
    QFETCH(char, partner);
    QFETCH(Text, paired);
    Pairing pairing = PairingOfKey(key);
    PairLetters(pairing, letter - 'A', partner - 'A');
    QVERIFY(IsValidPairing(pairing));
    QCOMPARE(KeyOfPairing(pairing), KeyOfPairing(PairingOfKey(paired)));
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Pairing drawn = Drawn(seed);
        const int x = int(seed % 26), y = int(seed * 7 % 26);
        if (x == y)
            continue;
        const int oldX = drawn[x], oldY = drawn[y];
        PairLetters(drawn, x, y);
        QVERIFY(IsValidPairing(drawn));
        QCOMPARE(drawn[x], std::uint8_t(y));
        // The old partners are paired with each other, unless they were the two letters.
        if (oldX != y)
            QCOMPARE(drawn[oldX], std::uint8_t(oldY));
    }
}

void TestPairingSolver::fixedPairsCombine() {
    const auto fixed = [](std::string_view pairs) {
        FixedPairs result = kNoFixedPairs;
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
            result[std::size_t(pairs[k] - 'A')] = std::uint8_t(pairs[k + 1] - 'A');
            result[std::size_t(pairs[k + 1] - 'A')] = std::uint8_t(pairs[k] - 'A');
        }
        return result;
    };
    QVERIFY(Combined(fixed("AB"), fixed("CD")) == fixed("ABCD"));
    QVERIFY(Combined(fixed("AB"), fixed("AB")) == fixed("AB"));
    QVERIFY(Combined(fixed("AB"), kNoFixedPairs) == fixed("AB"));
    QVERIFY(!Combined(fixed("AB"), fixed("AC")));
    QVERIFY(!Combined(fixed("AB"), fixed("BC")));
}

void TestPairingSolver::textScoreAddsUpTheLetters() {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Pairing pairing = Drawn(seed);
        const Text cipher = ApplyPairing(Drawn(seed + 100), kGerman + kGerman.substr(0, seed));
        QCOMPARE(TextNGrams(cipher, Model()).Score(pairing),
                 WalkedScore(ApplyPairing(pairing, cipher)));
    }
    // A shortened text keeps its most frequent 5-grams: here the repeated ones.
    const Text repeated = "DERHUNDDERHUNDDERHUND" + kGerman;
    const TextNGrams shortened(repeated, Model(), 3);
    QVERIFY(shortened.Shortened());
    QCOMPARE(shortened.size(), std::size_t(4 + 3));
}

void TestPairingSolver::textWithWordBreaksScoresThem() {
    const Text words = "AUF DEN LEEREN SEITEN DER GESCHICHTE SIND DIE GLUECKLICHSTEN TAGE";
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Pairing pairing = Drawn(seed);
        const Text cipher = ApplyPairing(Drawn(seed + 100), words.substr(0, 20 + seed));
        const TextNGrams grams(cipher, Model());
        QVERIFY(grams.Breaks());
        QCOMPARE(grams.Score(pairing), WalkedBreakScore(ApplyPairing(pairing, cipher)));
    }
    // The breaks tell the words apart: the same letters cut otherwise score worse.
    const TextNGrams right("DIE KATZE", Model()), wrong("DI EKA TZE", Model());
    const Pairing same = PairingOfKey("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QVERIFY(right.Score(same) > wrong.Score(same) + 4 * int(kLogScale));
}

// Short texts from documents the model never saw, which their letters alone decode wrongly: a
// space where the text has a word break, a mark for an umlaut within a word.
void TestPairingSolver::wordBreaksSolveWhatLettersAloneDoNot_data() {
    QTest::addColumn<Text>("words");
    QTest::newRow("fortune") << Text("DU SIE DUMM ICH HALT SIE ARM");
    QTest::newRow("fortune with an umlaut") << Text("WIRD NUR ERTR*GLICH DURCH");
    QTest::newRow("manual") << Text("WEBBROWSER ZUR VERF*GUNG");
}

void TestPairingSolver::wordBreaksSolveWhatLettersAloneDoNot() {
    QFETCH(Text, words);
    const Pairing secret = Drawn(words.size());
    const Text cipher = ApplyPairing(secret, words);
    Text letters = cipher;
    std::erase_if(letters, IsBreakOrMark);
    const SolverResult withBreaks = SolvePairing(cipher, Model(), Reproducible());
    QCOMPARE(ApplyPairing(withBreaks.candidates.front().pairing, cipher), words);
    QVERIFY(withBreaks.readsAsGerman);
    const SolverResult alone = SolvePairing(letters, Model(), Reproducible());
    Text plain = words;
    std::erase_if(plain, IsBreakOrMark);
    QVERIFY(ApplyPairing(alone.candidates.front().pairing, letters) != plain);
}

// Held-out texts with umlauts and ß, which the model knows within their words: as word breaks
// they cut words into pieces that fit a wrong reading as well (K NNEN AUS MEHRERE DER TE for
// K NNEN AUF MEHRERE GER TE), where a mark tells the end of ÜBER from DER and GER*TE from a
// word of its own.
void TestPairingSolver::inWordMarksSolveWhatBreaksDoNot_data() {
    QTest::addColumn<Text>("words");
    QTest::newRow("manual") << Text("K*NNEN AUF MEHRERE GER*TE");
    QTest::newRow("manual, an umlaut that starts a word")
        << Text("IHREN *BUNGEN K*NNEN SIE DIESES");
    QTest::newRow("help page") << Text("W*HLEN SIE DIE MA*EINHEIT");
}

void TestPairingSolver::inWordMarksSolveWhatBreaksDoNot() {
    QFETCH(Text, words);
    const Pairing secret = Drawn(words.size());
    const Text cipher = ApplyPairing(secret, words);
    const SolverResult result = SolvePairing(cipher, Model(), Reproducible());
    QCOMPARE(ApplyPairing(result.candidates.front().pairing, cipher), words);
    // The same words with each mark read as a break.
    Text broken;
    for (const char c : words) {
        const char symbol = c == kInWordMark ? kWordBreak : c;
        if (symbol != kWordBreak || (!broken.empty() && broken.back() != kWordBreak))
            broken.push_back(symbol);
    }
    const Text brokenCipher = ApplyPairing(secret, broken);
    const SolverResult asBreaks = SolvePairing(brokenCipher, Model(), Reproducible());
    QVERIFY(ApplyPairing(asBreaks.candidates.front().pairing, brokenCipher) != broken);
}

// Held-out texts whose words hold umlauts ("B*CHER", "*BER"): the model's words of texts with
// breaks know them with their marks.
void TestPairingSolver::wordsWithUmlautsAreKnown_data() {
    QTest::addColumn<Text>("words");
    QTest::newRow("fortune") << Text("W*RE GUT B*CHER ZU KAUFEN WENN");
    QTest::newRow("fortune, a long one") << Text("MITFEIERN KANN WEIL ES DRAU*EN JA SO KALT");
    QTest::newRow("manual") << Text("ERKL*RUNG *BER DIESES PAKET");
    QTest::newRow("manual, two words with umlauts") << Text("UNTERST*TZUNG F*R SMB SMB");
}

void TestPairingSolver::wordsWithUmlautsAreKnown() {
    QFETCH(Text, words);
    const Text cipher = ApplyPairing(Drawn(words.size()), words);
    const SolverResult result = SolvePairing(cipher, Model(), Reproducible());
    QCOMPARE(ApplyPairing(result.candidates.front().pairing, cipher), words);
}

void TestPairingSolver::germanTextIsSolved() {
    const Pairing secret = Drawn(1795);
    const Text cipher = ApplyPairing(secret, kGerman);
    const SolverResult result = SolvePairing(cipher, Model(), Reproducible());
    QVERIFY(!result.candidates.empty());
    QVERIFY(IsValidPairing(result.candidates.front().pairing));
    QCOMPARE(ApplyPairing(result.candidates.front().pairing, cipher), kGerman);
    QVERIFY(result.readsAsGerman);
    // Only a pair with a letter the text holds once or twice may be uncertain here: Z, read as
    // W, gives VERWEICHNET, close enough below to leave the text unsure.
    const LetterCounts counts = CountLetters(cipher);
    for (const PairMargin& pair : result.uncertain)
        QVERIFY(std::min(counts[pair.letter] ? counts[pair.letter] : 99,
                         counts[pair.partner] ? counts[pair.partner] : 99) <= 2);
    QCOMPARE(result.sure, result.uncertain.empty());
    QVERIFY(result.agreed);
    // Agreement ends a sure search early; one that is not goes on to the cap.
    QCOMPARE(result.restarts < 40, result.sure);
    for (std::size_t k = 1; k < result.candidates.size(); ++k) {
        QVERIFY(IsValidPairing(result.candidates[k].pairing));
        QVERIFY(result.candidates[k].score <= result.candidates[k - 1].score);
    }
}

void TestPairingSolver::resultIsTheSameOnMoreThreads() {
    const Text cipher = ApplyPairing(Drawn(7), kGerman.substr(0, 30));
    const SolverResult one = SolvePairing(cipher, Model(), Reproducible(1));
    const SolverResult four = SolvePairing(cipher, Model(), Reproducible(4));
    QCOMPARE(four.restarts, one.restarts);
    QCOMPARE(four.candidates.size(), one.candidates.size());
    for (std::size_t k = 0; k < one.candidates.size(); ++k) {
        QVERIFY(four.candidates[k].pairing == one.candidates[k].pairing);
        QCOMPARE(four.candidates[k].score, one.candidates[k].score);
    }
}

void TestPairingSolver::pairsTheTextLacksAreUndetermined() {
    // The text lacks B, J, O, P, Q, W, X and Y; the secret pairs B with O and W with Y, so
    // neither pair shows in the cipher text.
    const Pairing secret = PairingOfKey("ABCDEFGHJKLMWNOIPRSTUVQXZY");
    const Text cipher = ApplyPairing(secret, kGerman);
    const SolverResult result = SolvePairing(cipher, Model(), Reproducible());
    const Pairing& found = result.candidates.front().pairing;
    QCOMPARE(ApplyPairing(found, cipher), kGerman);
    QString undetermined;
    for (int x = 0; x < 26; ++x)
        if (!IsDetermined(found, result.present, x))
            undetermined += QChar('A' + x);
    // Decoding the text needs neither pair: which of them goes with which, it cannot say.
    const LetterSet cipherLetters = LettersOf(cipher);
    for (const QChar letter : undetermined)
        QVERIFY(!cipherLetters[letter.unicode() - 'A']);
    QCOMPARE(undetermined.size(), 4);
    QVERIFY(found == CanonicalPairing(found, result.present));
}

void TestPairingSolver::randomLettersAreNotSure() {
    std::mt19937_64 random(42);
    for (int text = 0; text < 3; ++text) {
        Text letters, words;
        for (int k = 0; k < 60; ++k) {
            letters.push_back(char('A' + random() % 26));
            if (k > 0 && random() % 5 == 0)
                words.push_back(kWordBreak);
            words.push_back(letters.back());
        }
        for (const Text& text : {letters, words}) {
            const SolverResult result = SolvePairing(text, Model(), Reproducible());
            QVERIFY(IsValidPairing(result.candidates.front().pairing));
            QVERIFY2(!result.readsAsGerman, text.c_str());
            QVERIFY2(!result.sure, text.c_str());
        }
    }
}

namespace {

Text Repeated(const Text& text, int times, const Text& between = "") {
    Text repeated = text;
    for (int k = 1; k < times; ++k)
        repeated += between + text;
    return repeated;
}

} // namespace

void TestPairingSolver::repetitionMakesNoReadingSure_data() {
    QTest::addColumn<Text>("plain");
    // The first three were read wrong and sure by their length alone, the margins growing with
    // each repeat.
    QTest::newRow("SONNE 10 times") << Repeated("SONNE", 10);
    QTest::newRow("HALLO 5 times") << Repeated("HALLO", 5);
    QTest::newRow("BITTE 30 times") << Repeated("BITTE", 30);
    QTest::newRow("WASSER 30 times, with breaks") << Repeated("WASSER", 30, Text(1, kWordBreak));
    // Of 12 letters however often: less than the shortest text that may be sure.
    QTest::newRow("a sentence 20 times") << Repeated(kGerman.substr(0, 12), 20);
}

// The evidence in a text is what it holds that differs, not its length: a text that repeats
// itself tells no more than it does once.
void TestPairingSolver::repetitionMakesNoReadingSure() {
    QFETCH(Text, plain);
    const Text cipher = ApplyPairing(PairingOfKey("AQWTZGRBNXYCVMKJSHPLFEIODU"), plain);
    const SolverResult result = SolvePairing(cipher, Model(), Reproducible());
    QVERIFY2(!result.sure, ApplyPairing(result.candidates.front().pairing, cipher).c_str());
}

void TestPairingSolver::searchGoesOnToTheCapWhileNotSure_data() {
    QTest::addColumn<Text>("plain");
    // German of 20 letters is never sure; the climbs agree on the best key found long before.
    QTest::newRow("20 letters") << kGerman.substr(0, 20);
    QTest::newRow("20 letters from another place") << kGerman.substr(40, 20);
    QTest::newRow("20 letters with word breaks") << Text("AUF DEN LEEREN SEITEN DER");
}

// Agreement ends the search only once the result is sure; before that the cap does.
void TestPairingSolver::searchGoesOnToTheCapWhileNotSure() {
    QFETCH(Text, plain);
    const Text cipher = ApplyPairing(Drawn(5), plain);
    const SolverResult result = SolvePairing(cipher, Model(), Reproducible(2));
    QVERIFY(!result.sure);
    QCOMPARE(result.restarts, Reproducible().maxRestarts);
}

// Whether other decodes a cipher letter of best's pair of x otherwise.
bool ReadsPairOtherwise(const Pairing& best, const Pairing& other, const LetterSet& present,
                        int x) {
    return (present[x] && other[x] != best[x]) || (present[best[x]] && other[best[x]] != x);
}

void TestPairingSolver::rareLetterReadOtherwiseIsUncertain_data() {
    QTest::addColumn<Text>("plain");
    // Held-out texts that the solver, under this key, reads wrong by a letter seen two or three
    // times and that a margin for every pair alike called sure.
    QTest::newRow("VERRE read as REFFE") << Text("ZEWEISZEGEISTISTNAEMLICHSOLCHENACHTVERRE");
    QTest::newRow("OGG read as OFF, 40 letters")
        << Text("ABEVORBISCOMMENTADATEIOGGARTISTUNBEKANNT");
    QTest::newRow("OGG read as OFF, 50 letters")
        << Text("EUEDATEIOGGSETZENVONKOMMENTARENAUSDERSTANDARDEINGA");
}

// A text read wrong is not sure, and each pair that reads a letter wrong is named uncertain.
void TestPairingSolver::rareLetterReadOtherwiseIsUncertain() {
    QFETCH(Text, plain);
    const Text cipher = Substitute(plain, "QWERTYUIOPASDFGHJKLZXCVBNM");
    const SolverResult result = SolvePairing(cipher, Model(), Reproducible());
    const Pairing& best = result.candidates.front().pairing;
    const Text found = ApplyPairing(best, cipher);
    QVERIFY2(!result.sure, found.c_str());
    for (std::size_t k = 0; k < plain.size(); ++k) {
        if (found[k] == plain[k])
            continue;
        const int letter = std::min(cipher[k] - 'A', int(best[cipher[k] - 'A']));
        QVERIFY2(std::any_of(result.uncertain.begin(), result.uncertain.end(),
                             [&](const PairMargin& pair) { return pair.letter == letter; }),
                 (found + ": the pair of " + cipher[k] + " is not named").c_str());
    }
}

void TestPairingSolver::gapAndMarginsAreOnTheCandidatesScale() {
    // Short texts, where rivals score close; the 70-letter one is ranked by its 5-grams alone.
    for (const std::size_t length :
         {std::size_t(24), std::size_t(33), std::size_t(45), std::size_t(70)})
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            const Text cipher = ApplyPairing(Drawn(seed), (kGerman + kGerman).substr(seed, length));
            SolverOptions options = Reproducible(2);
            options.maxRestarts = 8;
            options.seed = seed;
            const SolverResult result = SolvePairing(cipher, Model(), options);
            const auto& candidates = result.candidates;
            QVERIFY(candidates.size() >= 2);
            QCOMPARE(result.gap, candidates[0].score - candidates[1].score);
            const Pairing& best = candidates[0].pairing;
            const LetterCounts counts = CountLetters(cipher);
            // A pair is uncertain exactly when a pairing that reads it otherwise scores within
            // the sure margin of the best for how often its letters occur; its margin is to the
            // best such pairing.
            for (int x = 0; x < 26; ++x) {
                if (x > best[x] || !IsDetermined(best, result.present, x))
                    continue;
                const double sureMargin =
                    SureMargin(double(length), int(counts[x] + counts[best[x]]));
                const auto rival = std::find_if(
                    candidates.begin() + 1, candidates.end(), [&](const SolverCandidate& c) {
                        return ReadsPairOtherwise(best, c.pairing, result.present, x);
                    });
                const auto named =
                    std::find_if(result.uncertain.begin(), result.uncertain.end(),
                                 [&](const PairMargin& pair) { return pair.letter == x; });
                if (named == result.uncertain.end()) {
                    QVERIFY(rival == candidates.end() ||
                            candidates[0].score - rival->score >= sureMargin);
                    continue;
                }
                QCOMPARE(named->partner, int(best[x]));
                QVERIFY(ReadsPairOtherwise(best, named->other.pairing, result.present, x));
                QCOMPARE(named->margin, candidates[0].score - named->other.score);
                QVERIFY(named->margin < sureMargin);
                QVERIFY(rival == candidates.end() || rival->score <= named->other.score);
            }
            QCOMPARE(result.sure,
                     result.readsAsGerman && result.uncertain.empty() && result.agreed);
            // Every other candidate reads some pair otherwise: the least margin is the gap.
            QVERIFY(result.margins.empty() ||
                    std::any_of(result.margins.begin(), result.margins.end(),
                                [&](const PairMargin& pair) { return pair.margin == result.gap; }));
        }
}

void TestPairingSolver::timeCapBeforeAnyClimbStillAnswers_data() {
    QTest::addColumn<Text>("plain");
    QTest::addColumn<int>("threads");
    Text german;
    while (german.size() < 50000)
        german += kGerman.substr(german.size() % 11) + kGerman.substr(0, german.size() % 11);
    QTest::newRow("50 KB of German, one thread") << german << 1;
    QTest::newRow("50 KB of German, four threads") << german << 4;
    QTest::newRow("1 MB of one letter") << Text(1 << 20, 'E') << 2;
}

// A cap that ends before the first climb could: the first climb completes all the same.
void TestPairingSolver::timeCapBeforeAnyClimbStillAnswers() {
    QFETCH(Text, plain);
    QFETCH(int, threads);
    const Text cipher = ApplyPairing(Drawn(3), plain);
    SolverOptions options;
    options.seconds = 1e-9;
    options.threads = threads;
    const SolverResult result = SolvePairing(cipher, Model(), options);
    QVERIFY(!result.candidates.empty());
    QVERIFY(IsValidPairing(result.candidates.front().pairing));
    QVERIFY(result.restarts >= 1);
    for (std::size_t k = 1; k < result.candidates.size(); ++k)
        QVERIFY(result.candidates[k].score <= result.candidates[k - 1].score);
}

void TestPairingSolver::emptyTextHasNoCandidate() {
    const SolverResult result = SolvePairing("", Model(), Reproducible());
    QVERIFY(result.candidates.empty());
    QVERIFY(!result.sure);
}

// Cancelled before it starts, a search without a cap answers with its first climb alone.
void TestPairingSolver::cancelledSearchAnswersWithItsFirstClimb() {
    const std::atomic<bool> cancelled = true;
    SolverOptions options;
    options.seconds = 1e6;
    options.threads = 2;
    options.cancel = &cancelled;
    const SolverResult result = SolvePairing(ApplyPairing(Drawn(5), kGerman), Model(), options);
    QVERIFY(!result.candidates.empty());
    QVERIFY(IsValidPairing(result.candidates.front().pairing));
    QVERIFY(result.restarts <= 2);
    QVERIFY(!result.agreed);
    QVERIFY(!result.sure);
}

// A search on from an earlier one that found the key keeps it, however little it climbs itself.
void TestPairingSolver::searchingOnKeepsWhatTheEarlierSearchFound() {
    const Pairing secret = Drawn(1795);
    const Text cipher = ApplyPairing(secret, kGerman);
    // A cap before any climb could end: the first climb alone, which misses the key from most
    // random keys.
    SolverOptions options;
    options.seconds = 1e-9;
    options.earlier = {secret, Drawn(1)};
    options.firstRestart = 40;
    const SolverResult result = SolvePairing(cipher, Model(), options);
    QVERIFY(!result.candidates.empty());
    QCOMPARE(ApplyPairing(result.candidates.front().pairing, cipher), kGerman);
    options.earlier = {};
    int missed = 0;
    for (int first = 0; first < 10; ++first) {
        options.firstRestart = first;
        missed += ApplyPairing(SolvePairing(cipher, Model(), options).candidates.front().pairing,
                               cipher) != kGerman;
    }
    QVERIFY(missed > 0);
}

void TestPairingSolver::knownWordsStandInEveryCandidate_data() {
    QTest::addColumn<std::vector<Text>>("cribs");
    QTest::addColumn<bool>("held"); // by the plain text
    QTest::newRow("a long word, one place") << std::vector<Text>{"VERZEICHNET"} << true;
    // Of their hundreds of placings the best key of a search without them keeps one.
    QTest::newRow("short words, many placings") << std::vector<Text>{"EN", "ER"} << true;
    // Of their many placings the search takes those nearest its best key without them.
    QTest::newRow("words the text lacks, many placings") << std::vector<Text>{"QX", "JV"} << false;
}

void TestPairingSolver::knownWordsStandInEveryCandidate() {
    QFETCH(std::vector<Text>, cribs);
    QFETCH(bool, held);
    const Text cipher = ApplyPairing(Drawn(11), kGerman);
    CribPlaces places(cribs);
    places.Add(cipher);
    SolverOptions options = Reproducible();
    options.placings = places.Placings();
    // More placings than the search takes in turn (64), but for the word with one.
    QVERIFY(options.placings.size() > 64 || (cribs.size() == 1 && held));
    const SolverResult result = SolvePairing(cipher, Model(), options);
    QVERIFY(!result.candidates.empty());
    if (held)
        QCOMPARE(ApplyPairing(result.candidates.front().pairing, cipher), kGerman);
    const auto holdsThem = [&](const Pairing& pairing) {
        const Text plain = ApplyPairing(pairing, cipher);
        return std::all_of(cribs.begin(), cribs.end(),
                           [&](const Text& crib) { return plain.find(crib) != Text::npos; });
    };
    for (const SolverCandidate& candidate : result.candidates)
        QVERIFY(holdsThem(candidate.pairing));
    for (const PairMargin& margin : result.uncertain)
        QVERIFY(holdsThem(margin.other.pairing));
}

QTEST_APPLESS_MAIN(TestPairingSolver)
#include "tst_PairingSolver.moc"
