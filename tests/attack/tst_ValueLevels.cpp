#include "LanguageModelTerms.h"
#include "ValueLevels.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

// The largest distance from a value with at least `above` to its coded level, and from one below.
std::pair<int, int> WorstRounding(const std::vector<std::int16_t>& values, int above) {
    const std::vector<std::int16_t> levels = FitValueLevels(values);
    const std::vector<std::uint8_t> codes = LevelCodes(values, levels);
    int near = 0, far = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int error = std::abs(values[k] - levels[codes[k]]);
        (values[k] >= above ? near : far) = std::max(values[k] >= above ? near : far, error);
    }
    return {near, far};
}

} // namespace

class TestValueLevels : public QObject {
    Q_OBJECT

private slots:
    void fewValuesStayExact();
    void levelsAreNearestAndFinestNearZero();
};

// A table of at most 256 distinct values, however many entries hold them, keeps each exactly.
void TestValueLevels::fewValuesStayExact() {
    std::vector<std::int16_t> values;
    for (int k = 0; k < 254; ++k)
        for (int copies = 0; copies <= k % 5; ++copies)
            values.push_back(std::int16_t(-40 * k - (k % 3)));
    values.push_back(INT16_MIN);
    values.push_back(250); // a back-off weight above 1
    const std::vector<std::int16_t> levels = FitValueLevels(values);
    QCOMPARE(levels.size(), std::size_t(kValueLevels));
    QVERIFY(std::is_sorted(levels.begin(), levels.end()));
    const std::vector<std::uint8_t> codes = LevelCodes(values, levels);
    for (std::size_t k = 0; k < values.size(); ++k)
        QCOMPARE(levels[codes[k]], values[k]);
    // None at all, or one: the levels still fill their table.
    QCOMPARE(FitValueLevels({}), std::vector<std::int16_t>(kValueLevels, 0));
    QCOMPARE(FitValueLevels({-7, -7}), std::vector<std::int16_t>(kValueLevels, -7));
}

// Of many values, each goes to the nearest of the levels, the probable values (near 0) rounded
// finer than the improbable: none above -10 nats by more than a tenth of a nat.
void TestValueLevels::levelsAreNearestAndFinestNearZero() {
    std::mt19937 random(7);
    std::vector<std::int16_t> values;
    for (int k = 0; k < 200000; ++k)
        values.push_back(
            std::int16_t(-int(random() % 20000) - (k % 7 == 0 ? int(random() % 9000) : 0)));
    const std::vector<std::int16_t> levels = FitValueLevels(values);
    QCOMPARE(levels.size(), std::size_t(kValueLevels));
    QVERIFY(std::is_sorted(levels.begin(), levels.end()));
    const std::vector<std::uint8_t> codes = LevelCodes(values, levels);
    for (std::size_t k = 0; k < values.size(); k += 97) {
        int nearest = INT32_MAX;
        for (const std::int16_t level : levels)
            nearest = std::min(nearest, std::abs(values[k] - level));
        QCOMPARE(std::abs(values[k] - levels[codes[k]]), nearest);
    }
    const auto [near, far] = WorstRounding(values, int(-1.5 * kLogScale));
    QVERIFY2(near <= int(0.06 * kLogScale), qPrintable(QString::number(near)));
    QVERIFY2(near < far, qPrintable(QString("%1 near 0, %2 far from it").arg(near).arg(far)));
    const auto [probable, improbable] = WorstRounding(values, int(-10 * kLogScale));
    QVERIFY2(probable <= int(0.1 * kLogScale), qPrintable(QString::number(probable)));
}

QTEST_APPLESS_MAIN(TestValueLevels)
#include "tst_ValueLevels.moc"
