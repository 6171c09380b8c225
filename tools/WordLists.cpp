#include "WordLists.h"

#include "TextDecoder.h"
#include "WordScore.h"
#include "WordsOfText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

namespace {

// The steps of the exponent tried, and of the search of each weight.
constexpr double kFewestExponent = 0.2, kMostExponent = 1.5, kExponentStep = 0.1;
constexpr int kWeightRounds = 3, kGoldenSteps = 30;

// Entries that a list counted from the markup of the pages it read, not from their text (those
// of a Wikipedia dump, among its 25 most frequent words), left out of every list.
constexpr std::string_view kMarkupWords[] = {"DOC", "ID", "TITLE", "URL", "CURID"};

// The strings of a JSON array of strings, or nothing when the text is not one.
std::optional<std::vector<std::string>> JsonStrings(const std::string& text) {
    std::vector<std::string> strings;
    std::size_t k = text.find_first_not_of(" \t\r\n");
    if (k == std::string::npos || text[k] != '[')
        return std::nullopt;
    ++k;
    for (;;) {
        k = text.find_first_not_of(" \t\r\n,", k);
        if (k == std::string::npos)
            return std::nullopt;
        if (text[k] == ']')
            return strings;
        if (text[k] != '"')
            return std::nullopt;
        std::string value;
        for (++k; k < text.size() && text[k] != '"'; ++k) {
            if (text[k] == '\\' && ++k == text.size())
                return std::nullopt;
            value.push_back(text[k]); // \" and \\ as themselves: the lists hold no other escape
        }
        if (k == text.size())
            return std::nullopt;
        strings.push_back(std::move(value));
        ++k;
    }
}

// The one word of a counted entry, or nothing when it held none or more than one.
std::optional<Text> OneWord(const WordCountMap& counts) {
    if (counts.size() != 1 || counts.begin()->second != 1)
        return std::nullopt;
    return counts.begin()->first;
}

int Letters(const Text& word) {
    return int(word.size()) - int(std::count(word.begin(), word.end(), kInWordMark));
}

// The probability the word score gives a word that it knows no word of.
double UnknownProbability(const Text& word) {
    return std::exp(double(kUnknownLetterLog) * Letters(word) / kLogScale);
}

// A development word of a source: how often it occurs, its share among the documents' words,
// in each list, and as letters unknown.
struct DevWord {
    double count, documents;
    std::vector<double> lists;
    double unknown;
};

struct Source {
    std::vector<DevWord> words;
    double tokens = 0;
};

std::int16_t Log(double share) {
    return std::int16_t(std::max(-32768.0, std::round(std::log(share) * kLogScale)));
}

double MeanLog(const Source& source, const std::vector<double>& weights) {
    double rest = 1;
    for (const double weight : weights)
        rest -= weight;
    double sum = 0;
    for (const DevWord& word : source.words) {
        double share = rest * word.documents;
        for (std::size_t j = 0; j < weights.size(); ++j)
            share += weights[j] * word.lists[j];
        sum += word.count * std::log(std::max(share, word.unknown));
    }
    return sum / source.tokens;
}

} // namespace

std::optional<WordList> ReadWordList(const std::string& path, bool ranked) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<std::vector<std::string>> entries = JsonStrings(text);
    if (!in || !entries)
        return std::nullopt;
    WordList list;
    list.ranked = ranked;
    for (const std::string& entry : *entries) {
        const Text decoded = textinput::DecodeText(entry, textinput::Encoding::Utf8);
        WordCountMap clean, broken;
        CountWords(decoded, clean);
        CountBrokenWords(WordsOf(decoded), broken);
        const std::optional<Text> cleanWord = OneWord(clean), brokenWord = OneWord(broken);
        if (!cleanWord || !brokenWord ||
            std::find(std::begin(kMarkupWords), std::end(kMarkupWords), *cleanWord) !=
                std::end(kMarkupWords))
            continue;
        list.clean.push_back(*cleanWord);
        list.broken.push_back(*brokenWord);
    }
    return list;
}

WordShares ListShares(const std::vector<Text>& words, bool ranked, double exponent) {
    WordShares shares;
    double total = 0;
    for (std::size_t rank = 1; rank <= words.size(); ++rank) {
        const double share = ranked ? std::pow(double(rank), -exponent) : 1.0;
        shares[words[rank - 1]] += share; // two entries may clean to one word
        total += share;
    }
    for (auto& [word, share] : shares)
        share /= total;
    return shares;
}

WordListFit FitWordLists(const WordShares& documents, const std::vector<WordList>& lists,
                         std::vector<Text> WordList::*form,
                         const std::vector<const WordCountMap*>& devCounts) {
    WordListFit best;
    best.weights.assign(lists.size(), 0.0);
    double bestTotal = -double(INFINITY);
    for (double exponent = kFewestExponent; exponent <= kMostExponent + 1e-9;
         exponent += kExponentStep) {
        std::vector<WordShares> listShares;
        for (const WordList& list : lists)
            listShares.push_back(ListShares(list.*form, list.ranked, exponent));
        std::vector<Source> sources;
        for (const WordCountMap* counts : devCounts) {
            Source& source = sources.emplace_back();
            for (const auto& [word, count] : *counts) {
                DevWord dev{double(count), 0, {}, UnknownProbability(word)};
                if (const auto found = documents.find(word); found != documents.end())
                    dev.documents = found->second;
                for (const WordShares& shares : listShares) {
                    const auto found = shares.find(word);
                    dev.lists.push_back(found == shares.end() ? 0.0 : found->second);
                }
                source.words.push_back(std::move(dev));
                source.tokens += double(count);
            }
        }
        std::vector<double> alone;
        for (const Source& source : sources)
            alone.push_back(MeanLog(source, std::vector<double>(lists.size(), 0.0)));
        // The sum over the sources, or minus infinity where one of them is worse than alone.
        const auto total = [&](const std::vector<double>& weights) {
            double sum = 0;
            for (std::size_t s = 0; s < sources.size(); ++s) {
                const double mean = MeanLog(sources[s], weights);
                if (mean < alone[s] - 1e-12)
                    return -double(INFINITY);
                sum += mean;
            }
            return sum;
        };
        // Each weight in turn by golden section: the sum is concave in each.
        std::vector<double> weights(lists.size(), 0.0);
        for (int round = 0; round < kWeightRounds; ++round)
            for (std::size_t j = 0; j < lists.size(); ++j) {
                double others = 0;
                for (std::size_t k = 0; k < lists.size(); ++k)
                    others += k == j ? 0 : weights[k];
                const double golden = (std::sqrt(5.0) - 1) / 2;
                double low = 0, high = std::max(0.0, 0.99 - others);
                const auto at = [&](double weight) {
                    std::vector<double> tried = weights;
                    tried[j] = weight;
                    return total(tried);
                };
                double left = high - golden * (high - low), right = low + golden * (high - low);
                double atLeft = at(left), atRight = at(right);
                for (int step = 0; step < kGoldenSteps; ++step) {
                    if (atLeft < atRight) {
                        low = left;
                        left = right;
                        atLeft = atRight;
                        right = low + golden * (high - low);
                        atRight = at(right);
                    } else {
                        high = right;
                        right = left;
                        atRight = atLeft;
                        left = high - golden * (high - low);
                        atLeft = at(left);
                    }
                }
                const double found = (low + high) / 2;
                if (at(found) >= at(weights[j]))
                    weights[j] = found;
            }
        if (const double sum = total(weights); sum > bestTotal) {
            bestTotal = sum;
            best = {exponent, weights, alone, {}};
            for (const Source& source : sources)
                best.meanLogs.push_back(MeanLog(source, weights));
        }
    }
    return best;
}

std::vector<WordEntry> MixedWordEntries(const WordShares& documents,
                                        const std::vector<WordList>& lists,
                                        std::vector<Text> WordList::*form, const WordListFit& fit,
                                        std::size_t most) {
    double rest = 1;
    for (const double weight : fit.weights)
        rest -= weight;
    WordShares mixed;
    for (const auto& [word, share] : documents)
        mixed[word] += rest * share;
    for (std::size_t j = 0; j < lists.size(); ++j)
        for (const auto& [word, share] : ListShares(lists[j].*form, lists[j].ranked, fit.exponent))
            mixed[word] += fit.weights[j] * share;
    std::vector<std::pair<double, Text>> added; // the lists' own words, by their gain
    std::vector<WordEntry> words;
    for (const auto& [word, share] : mixed) {
        const double unknown = UnknownProbability(word);
        if (word.size() > kLongestWord || share <= unknown)
            continue;
        if (documents.count(word))
            words.push_back({word, Log(share)});
        else
            added.push_back({share * std::log(share / unknown), word});
    }
    // The gain, then the word: the same lists give the same words.
    std::sort(added.begin(), added.end(), std::greater<>());
    added.resize(std::min(added.size(), most));
    for (const auto& [gain, word] : added)
        words.push_back({word, Log(mixed[word])});
    std::sort(words.begin(), words.end(),
              [](const WordEntry& x, const WordEntry& y) { return x.letters < y.letters; });
    return words;
}

WordShares SharesOf(const std::vector<WordEntry>& words) {
    WordShares shares;
    for (const WordEntry& word : words)
        shares[word.letters] = std::exp(word.value / kLogScale);
    return shares;
}
