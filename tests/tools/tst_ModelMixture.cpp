/*
 * Builds small letter models from a few strings and checks that their mixtures still behave as
 * probabilities, and that fitted weights leave no source worse off. Mix leads from texts through
 * full Kneser-Ney models to the mixed one, while Code and Probability turn letters into a question
 * to a model. Three tests read the models that initTestCase has built; the last works on invented
 * evidence and needs none of them.
 */
#include "KneserNey.h"
#include "LanguageModel.h"
#include "MixtureWeights.h"
#include "ModelMixture.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const std::vector<Text> kAnimals = {"DERHUNDUNDDIEKATZE", "DIEKATZEUNDDERHUND", "EINHUNDBELLT"};
const std::vector<Text> kManual = {"DIEDATEIWIRDGELESEN", "DASPROGRAMMLIESTDIEDATEI",
                                   "OPTIONENDESPROGRAMMS"};

// weights[k] belongs to parts[k], and the models are added in the order of the documents. The
// mixture is given pointers into parts, which outlives it here.
SparseLanguageModel Mix(const std::vector<std::vector<Text>>& parts,
                        const std::vector<double>& weights) {
    std::vector<const std::vector<Text>*> documents;
    for (const auto& part : parts)
        documents.push_back(&part);
    ModelMixture mixture(documents);
    for (std::size_t k = 0; k < parts.size(); ++k)
        mixture.Add(BuildFullKneserNeyModel(parts[k]), weights[k]);
    return mixture.Mixed();
}

// Reads the letters as digits in base kModelLetters, A being 0 and the first letter the highest
// place: with 26 letters, ER is 4 * 26 + 17 = 121. Leading As leave no trace, A and AA both give
// 0, so the length must always go along with the code. Only capitals A to Z are valid.
std::uint32_t Code(std::string_view letters) {
    std::uint32_t code = 0;
    for (const char c : letters)
        code = code * kModelLetters + std::uint32_t(c - 'A');
    return code;
}

// The probability of the last letter after the ones before it. The model answers with a natural
// logarithm multiplied by kLogScale, which is undone here.
double Probability(const LanguageModel& model, std::string_view ngram) {
    return std::exp(model.LogProbability(int(ngram.size()), Code(ngram)) / kLogScale);
}

// Evidence of one model on a text: the same probability and context count for every letter.
LetterEvidence Evidence(const std::vector<float>& probabilities, float context) {
    return {probabilities, std::vector<float>(probabilities.size(), context)};
}

} // namespace

class TestModelMixture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mixtureOfOneModelIsThatModel();
    void probabilitiesOfEachContextAddUp();
    void modelSpeaksWhereItHasSeenMost();
    void fittedWeightsLeaveNoSourceWorse();

private:
    // Each model built once: building one works through every 5-gram.
    std::optional<LanguageModel> animals_, manual_, mixed_;
};

void TestModelMixture::initTestCase() {
    animals_.emplace(BuildKneserNeyModel(kAnimals));
    manual_.emplace(BuildKneserNeyModel(kManual));
    mixed_.emplace(Mix({kAnimals, kManual}, {0.5, 0.5}));
}

void TestModelMixture::mixtureOfOneModelIsThatModel() {
    const LanguageModel& alone = *animals_;
    // Both parts are the same texts, so the weights cannot matter: 0.3 p + 0.7 p is p again. The
    // tolerances below leave room for rounding.
    const LanguageModel twice(Mix({kAnimals, kAnimals}, {0.3, 0.7}));
    // QQQQQ and DERQQ do not occur in the texts, so estimates for unseen letters are compared as
    // well.
    for (const std::string_view ngram : {"E", "ER", "HUN", "KATZ", "HUNDU", "QQQQQ", "DERQQ"})
        QVERIFY2(std::abs(Probability(alone, ngram) - Probability(twice, ngram)) <
                     0.002 * Probability(alone, ngram),
                 ngram.data());
    for (const std::string_view sixGram : {"DERHUN", "DIEKAT", "QQQQQQ"})
        QVERIFY2(std::abs(alone.SixGramLogProbability(Code(sixGram)) -
                          twice.SixGramLogProbability(Code(sixGram))) <= 2,
                 sixGram.data());
    // The letters of both models together, in the same shares.
    for (int letter = 0; letter < kModelLetters; ++letter)
        QCOMPARE(twice.LetterCounts()[letter], 2 * alone.LetterCounts()[letter]);
}

void TestModelMixture::probabilitiesOfEachContextAddUp() {
    const LanguageModel& model = *mixed_;
    // The empty context asks for single letters, and QQQQ occurs in neither set of texts.
    for (const std::string_view context : {"", "D", "DIE", "DATE", "KATZ", "QQQQ", "EDAT"}) {
        const int order = int(context.size()) + 1;
        double sum = 0, start = 0;
        for (int letter = 0; letter < kModelLetters; ++letter) {
            // Moving the context up one place makes room for the last letter, so the loop visits
            // every continuation of one context, whose probabilities must add up to 1.
            const std::uint32_t code = Code(context) * kModelLetters + std::uint32_t(letter);
            sum += std::exp(model.LogProbability(order, code) / kLogScale);
            if (order < kModelOrder)
                start += std::exp(model.StartLogProbability(order, code) / kLogScale);
        }
        QVERIFY2(std::abs(sum - 1) < 0.01, context.data());
        if (order < kModelOrder)
            QVERIFY2(std::abs(start - 1) < 0.01, context.data());
    }
    // Six-letter sequences are answered by a method of their own, so their sums need a separate
    // check.
    for (const std::string_view context : {"DIEKA", "DIEDA", "QQQQQ"}) {
        double sum = 0;
        for (int letter = 0; letter < kModelLetters; ++letter)
            sum += std::exp(model.SixGramLogProbability(Code(context) * kModelLetters + letter) /
                            kLogScale);
        QVERIFY2(std::abs(sum - 1) < 0.01, context.data());
    }
}

void TestModelMixture::modelSpeaksWhereItHasSeenMost() {
    // Of two models weighing the same, the one that has seen a context says more of what
    // follows it than the plain average would give it.
    for (const std::string_view ngram : {"PROGR", "DATEI", "HUNDU", "KATZE"}) {
        // PROGR and DATEI occur only in the manual texts, HUNDU and KATZE only in those about
        // animals, so each model is once the one that knows better.
        const double animals = Probability(*animals_, ngram), manual = Probability(*manual_, ngram);
        const double seen = std::max(animals, manual);
        const double mixed = Probability(*mixed_, ngram);
        // With 0.4 and 0.2 the average is 0.3, and the mixture must lie above 0.32 and below 0.4:
        // clearly drawn to the higher value, yet still an average of both.
        QVERIFY2(mixed > (animals + manual) / 2 + 0.1 * std::abs(animals - manual), ngram.data());
        QVERIFY2(mixed < seen, ngram.data());
    }
}

void TestModelMixture::fittedWeightsLeaveNoSourceWorse() {
    // Two sources of four letters each. The first model is the baseline; the second helps the
    // second source and hurts the first a little; the third helps the first source a little.
    const std::vector<LetterEvidence> models = {
        Evidence({0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 10),
        Evidence({0.09f, 0.09f, 0.09f, 0.09f, 0.4f, 0.4f, 0.4f, 0.4f}, 10),
        Evidence({0.12f, 0.12f, 0.12f, 0.12f, 0.1f, 0.1f, 0.1f, 0.1f}, 10)};
    // Splits the eight letters of each model into the first four and the last four.
    const std::vector<std::size_t> letters = {4, 4};
    const std::vector<double> weights = FitMixtureWeights(models, letters);
    const std::vector<double> before = CrossEntropies(models, {1, 0, 0}, letters);
    const std::vector<double> after = CrossEntropies(models, weights, letters);
    // As a plain weighted average, the first source gets 0.1 - 0.01 w1 + 0.02 w2. It stays at 0.1
    // or above only if the third model weighs at least half as much as the second, so helping the
    // second source calls for both weights.
    QVERIFY(after[0] <= before[0]);
    QVERIFY(after[1] < before[1] - 0.1);
    QVERIFY(weights[1] > 0 && weights[2] > 0);
    QVERIFY(std::abs(weights[0] + weights[1] + weights[2] - 1) < 1e-9);

    // A model that helps nobody gets no weight.
    const std::vector<LetterEvidence> useless = {models[0], Evidence(std::vector(8, 0.05f), 10)};
    // At 0.05 against 0.1 for every letter, any share would only do harm. The comparison is exact:
    // the weight has to be zero, not merely small.
    QCOMPARE(FitMixtureWeights(useless, letters), (std::vector<double>{1, 0}));
}

QTEST_APPLESS_MAIN(TestModelMixture)
#include "tst_ModelMixture.moc"
