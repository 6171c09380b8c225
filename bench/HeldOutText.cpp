/*
 * Reads test documents from files and cuts random passages from them, by letters or by whole
 * words. Both cutters shuffle the documents, then go round them, asking for one more passage
 * length in each round, until they have enough passages or a round yields none. They advance the
 * caller's random engine, so the order of calls decides which passages come out.
 */
#include "HeldOutText.h"

#include "LanguageModelTerms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

// The letters of a word, its in-word marks left out.
std::size_t LettersIn(std::string_view word) {
    return std::size_t(
        std::count_if(word.begin(), word.end(), [](char c) { return !IsBreakOrMark(c); }));
}

} // namespace

std::vector<Text> ReadLines(const char* path) {
    std::ifstream in(path);
    std::vector<Text> lines;
    for (Text line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    // A file that cannot be opened gives no lines either and ends here too.
    if (lines.empty()) {
        std::fprintf(stderr, "solver_benchmarks: %s: no texts\n", path);
        std::exit(1);
    }
    return lines;
}

std::map<std::string, std::vector<Text>> ReadHeldOut(const char* path, const std::string& split) {
    std::map<std::string, std::vector<Text>> sources;
    for (const Text& line : ReadLines(path)) {
        const std::size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
        // This also catches a line without a tab: tab + 1 then wraps to 0, and the second search
        // fails as well.
        if (second == Text::npos) {
            std::fprintf(stderr, "solver_benchmarks: %s: not SOURCE, SPLIT and TEXT\n", path);
            std::exit(1);
        }
        if (line.compare(tab + 1, second - tab - 1, split) == 0)
            sources[line.substr(0, tab)].push_back(line.substr(second + 1));
    }
    return sources;
}

std::vector<Text> Passages(const std::vector<Text>& documents, std::size_t length,
                           std::size_t count, std::mt19937_64& random) {
    std::vector<const Text*> order;
    for (const Text& document : documents)
        order.push_back(&document);
    std::shuffle(order.begin(), order.end(), random);
    std::vector<Text> passages;
    for (std::size_t round = 0; passages.size() < count; ++round) {
        const std::size_t before = passages.size();
        // With length 40, a document of 100 letters takes part in rounds 0 and 1. Each start is
        // drawn afresh from its 61 possible ones, so its two passages may overlap.
        for (const Text* document : order)
            if (document->size() >= length * (round + 1) && passages.size() < count)
                passages.push_back(
                    document->substr(random() % (document->size() - length + 1), length));
        // No document is long enough for this round, nor for a later one, so fewer than count are
        // returned.
        if (passages.size() == before)
            break;
    }
    return passages;
}

std::vector<Text> WordPassages(const std::vector<Text>& documents, std::size_t length,
                               std::size_t count, std::mt19937_64& random) {
    struct Words {
        // Views into the caller's documents, which must stay unchanged while these are used.
        std::vector<std::string_view> words;
        std::vector<std::size_t> lettersFrom; // letters from each word to the end
    };
    std::vector<Words> order;
    for (const Text& document : documents) {
        Words words;
        for (std::size_t at = 0; at < document.size();) {
            const std::size_t end = std::min(document.find(kWordBreak, at), document.size());
            words.words.push_back(std::string_view(document).substr(at, end - at));
            at = end + 1;
        }
        // One entry more than words, left at 0: words of 3, 5 and 4 letters give 12, 9, 4, 0.
        words.lettersFrom.resize(words.words.size() + 1, 0);
        for (std::size_t k = words.words.size(); k-- > 0;)
            words.lettersFrom[k] = words.lettersFrom[k + 1] + LettersIn(words.words[k]);
        order.push_back(std::move(words));
    }
    std::shuffle(order.begin(), order.end(), random);
    std::vector<Text> passages;
    for (std::size_t round = 0; passages.size() < count; ++round) {
        const std::size_t before = passages.size();
        for (const Words& document : order) {
            if (document.lettersFrom.front() < length * (round + 1) || passages.size() >= count)
                continue;
            // The words from which enough letters follow are the first ones.
            std::size_t starts = 0;
            // For 12, 9, 4, 0 and length 8 this stops at 2, so either of the first two words may
            // start. The closing 0 ends the walk, which needs a length of at least 1.
            while (document.lettersFrom[starts] >= length)
                ++starts;
            Text passage;
            std::size_t letters = 0;
            // Enough letters follow any such start, so k stays within the words. The last word is
            // kept whole, so a passage may exceed length.
            for (std::size_t k = random() % starts; letters < length; ++k) {
                if (!passage.empty())
                    passage += kWordBreak;
                passage += document.words[k];
                letters += LettersIn(document.words[k]);
            }
            passages.push_back(std::move(passage));
        }
        if (passages.size() == before)
            break;
    }
    return passages;
}
