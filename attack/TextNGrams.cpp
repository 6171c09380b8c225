#include "TextNGrams.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace {

// Runs of symbols long enough that German text seldom repeats one within a few hundred letters,
// while a text that repeats itself repeats them all.
constexpr std::size_t kDistinctRun = 8;

double DistinctShareOf(const std::string& symbols) {
    if (symbols.size() < kDistinctRun)
        return 1;
    std::unordered_set<std::uint64_t> seen;
    std::uint64_t code = 0;
    for (std::size_t k = 0; k < symbols.size(); ++k) {
        code = code << 8 | static_cast<unsigned char>(symbols[k]);
        if (k + 1 >= kDistinctRun)
            seen.insert(code);
    }
    return double(seen.size() + kDistinctRun - 1) / double(symbols.size());
}

} // namespace

TextNGrams::TextNGrams(std::string_view cleanText, const LanguageModel& model,
                       std::size_t mostFiveGrams)
    : model_(model), letters_(LettersOf(cleanText)),
      breaks_(ModelPartFor(cleanText) == kBreakModel) {
    if (!cleanText.empty() && !(model.Parts() & ModelPartFor(cleanText)))
        throw std::logic_error("the text is scored by a part of the model that was not read");
    const int symbols = breaks_ ? kBreakSymbols : kModelLetters;
    std::string letters;
    for (const char c : breaks_ ? BreakModelText(cleanText) : std::string(cleanText))
        if ((c >= 'A' && c <= 'Z') || (breaks_ && IsBreakOrMark(c)))
            letters.push_back(static_cast<char>(SymbolOf(c)));
    auto add = [&](std::size_t start, int order, std::int32_t count) {
        Gram gram{};
        gram.order = static_cast<std::uint8_t>(order);
        gram.count = count;
        for (int k = 0; k < order; ++k) {
            gram.letters[k] = static_cast<std::uint8_t>(letters[start + k]);
            if (gram.letters[k] < kModelLetters)
                gram.mask |= 1u << gram.letters[k];
        }
        grams_.push_back(gram);
    };
    for (int order = 1; order < kModelOrder && std::size_t(order) <= letters.size(); ++order)
        add(0, order, 1);
    std::unordered_map<std::uint32_t, std::pair<std::size_t, std::int32_t>> seen;
    for (std::size_t start = 0; start + kModelOrder <= letters.size(); ++start) {
        std::uint32_t code = 0;
        for (int k = 0; k < kModelOrder; ++k)
            code = code * std::uint32_t(symbols) + std::uint32_t(letters[start + k]);
        auto [entry, fresh] = seen.try_emplace(code, start, 0);
        ++entry->second.second;
    }
    distinctShare_ = DistinctShareOf(letters);
    std::vector<std::pair<std::size_t, std::int32_t>> distinct;
    for (const auto& [code, entry] : seen)
        distinct.push_back(entry);
    std::sort(distinct.begin(), distinct.end()); // in the order of the text, whatever the map's
    if (distinct.size() > mostFiveGrams) {
        std::stable_sort(distinct.begin(), distinct.end(),
                         [](const auto& x, const auto& y) { return x.second > y.second; });
        distinct.resize(mostFiveGrams);
        shortened_ = true;
    }
    for (const auto& [start, count] : distinct)
        add(start, kModelOrder, count);
    for (std::uint32_t k = 0; k < grams_.size(); ++k)
        for (int x = 0; x < 26; ++x)
            if (grams_[k].mask >> x & 1)
                withLetter_[x].push_back(k);
}

std::int64_t TextNGrams::ScoreOf(std::uint32_t ngram, const Pairing& pairing) const {
    const Gram& gram = grams_[ngram];
    std::uint32_t code = 0;
    if (breaks_) {
        for (int k = 0; k < gram.order; ++k) {
            const std::uint8_t symbol = gram.letters[k];
            code = code * kBreakSymbols + (symbol >= kModelLetters ? symbol : pairing[symbol]);
        }
        return std::int64_t(gram.count) * model_.BreakLetterLogProbability(gram.order, code);
    }
    for (int k = 0; k < gram.order; ++k)
        code = code * kModelLetters + pairing[gram.letters[k]];
    return std::int64_t(gram.count) * model_.LetterLogProbability(gram.order, code);
}

std::int64_t TextNGrams::Score(const Pairing& pairing) const {
    std::int64_t score = 0;
    for (std::uint32_t k = 0; k < grams_.size(); ++k)
        score += ScoreOf(k, pairing);
    return score;
}

void TextNGrams::ScoreEach(const Pairing& pairing, std::vector<std::int64_t>& scores) const {
    scores.resize(grams_.size());
    for (std::uint32_t k = 0; k < grams_.size(); ++k)
        scores[k] = ScoreOf(k, pairing);
}

void TextNGrams::NGramsWith(std::uint32_t mask, std::vector<std::uint32_t>& out) const {
    out.clear();
    for (int x = 0; x < 26; ++x) {
        if (!(mask >> x & 1))
            continue;
        // An n-gram is taken with the first letter of mask it holds, so it comes once.
        const std::uint32_t earlier = mask & ((1u << x) - 1);
        for (const std::uint32_t k : withLetter_[x])
            if (!(grams_[k].mask & earlier))
                out.push_back(k);
    }
}
