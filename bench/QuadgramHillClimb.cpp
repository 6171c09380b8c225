/*
 * Breaks a substitution by random-restart hill climbing on a table of quadgram log shares. The
 * table is built once from training text and only read afterwards, so one fitness can serve many
 * climbs. A climb holds its letters as 0..25, the range Score indexes with, and turns them back to
 * A..Z at the end.
 */
#include "QuadgramHillClimb.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

QuadgramFitness::QuadgramFitness(const std::vector<Text>& documents)
    : table_(26 * 26 * 26 * 26, 0.0f) {
    std::vector<std::uint64_t> counts(table_.size(), 0);
    std::uint64_t total = 0;
    for (const Text& document : documents) {
        for (std::size_t k = 0; k + 4 <= document.size(); ++k) {
            std::uint32_t code = 0;
            // Four letters read as a number in base 26, first letter highest: AABC gives 0, 0, 1,
            // 2 and so 1 * 26 + 2 = 28. Score must index the same way.
            for (int m = 0; m < 4; ++m)
                code = code * 26 + std::uint32_t(document[k + m] - 'A');
            ++counts[code];
            ++total;
        }
    }
    // A hundredth of one occurrence: with a million quadgrams counted, an unseen one scores -8 and
    // one seen once -6.
    const double floor = std::log10(0.01 / double(total));
    for (std::size_t code = 0; code < counts.size(); ++code)
        table_[code] =
            counts[code] ? float(std::log10(double(counts[code]) / double(total))) : float(floor);
}

double QuadgramFitness::Score(std::string_view letters) const {
    double score = 0;
    for (std::size_t k = 0; k + 4 <= letters.size(); ++k)
        score += table_[((letters[k] * 26 + letters[k + 1]) * 26 + letters[k + 2]) * 26 +
                        letters[k + 3]];
    return score;
}

Text QuadgramHillClimb(std::string_view cipherText, const QuadgramFitness& fitness, double seconds,
                       std::uint64_t seed) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    std::mt19937_64 random(seed);
    std::string cipher, plain(cipherText.size(), 0);
    for (const char c : cipherText)
        cipher.push_back(char(c - 'A'));
    // Rewrites the shared buffer `plain` in full for each key, which maps a cipher letter to its
    // plain letter.
    auto decode = [&](const std::array<char, 26>& key) {
        for (std::size_t k = 0; k < cipher.size(); ++k)
            plain[k] = key[std::size_t(cipher[k])];
        return fitness.Score(plain);
    };
    std::array<char, 26> bestKey{};
    double bestScore = -1e300;
    while (Clock::now() < deadline) {
        std::array<char, 26> key;
        for (int x = 0; x < 26; ++x)
            key[x] = char(x);
        std::shuffle(key.begin(), key.end(), random);
        double score = decode(key);
        // The clock is read between sweeps of all 325 swaps, not within one, so a long text can
        // overrun the time by a sweep.
        for (bool better = true; better && Clock::now() < deadline;) {
            better = false;
            for (int i = 0; i < 26; ++i)
                for (int j = i + 1; j < 26; ++j) {
                    std::swap(key[i], key[j]);
                    const double trial = decode(key);
                    if (trial > score) {
                        score = trial;
                        better = true;
                    } else {
                        // Swapping again undoes a trial that gained nothing; equal scores are
                        // undone too, so the climb cannot circle on a plateau.
                        std::swap(key[i], key[j]);
                    }
                }
        }
        if (score > bestScore) {
            bestScore = score;
            bestKey = key;
        }
    }
    Text result;
    for (const char c : cipher)
        result.push_back(char('A' + bestKey[std::size_t(c)]));
    return result;
}
