#include "KnownWords.h"

#include "CribPlaces.h"
#include "Io.h"
#include "Messages.h"
#include "TextCleaning.h"
#include "TextDecoder.h"
#include "WordsOfText.h"

#include <algorithm>
#include <stdexcept>

namespace cli {
namespace {

template <typename Read>
std::vector<Text> ReadKnownWords(const std::vector<std::string>& words, const Read& read) {
    std::vector<Text> known;
    for (const std::string& word : words) {
        known.push_back(read(word));
        if (known.back().empty())
            throw UsageError(Format(_("--crib: \"%s\" holds no letters"), {word}));
    }
    return known;
}

} // namespace

std::vector<Text> CleanKnownWords(const std::vector<std::string>& words) {
    return ReadKnownWords(words, [](const std::string& word) {
        return CleanInputText(textinput::DecodeText(word, textinput::Encoding::Detect));
    });
}

std::vector<Text> KnownWordsAsWritten(const std::vector<std::string>& words) {
    return ReadKnownWords(words, WordsOf);
}

std::string WhyKnownWordsFitNowhere(const CribPlaces& places, const std::vector<Text>& words,
                                    std::uint64_t letters, std::vector<FixedPairs>& placings) {
    for (const Text& word : words) {
        const auto wordLetters = std::count_if(word.begin(), word.end(), IsCipherLetter);
        if (std::uint64_t(wordLetters) > letters)
            return Format(_("the known word %s has %s letters, more than the text's %s"),
                          {word, std::to_string(wordLetters), std::to_string(letters)});
    }
    if (const Text* word = places.Unplaced())
        return Format(places.Fitting() == CribPlaces::Fit::WholeWords
                          ? _("the known word %s fits nowhere in the text as a whole word: no "
                              "word there of its length can be it without a letter being its "
                              "own partner or the partner of two")
                          : _("the known word %s fits nowhere in the text: at every place a "
                              "letter would be its own partner or the partner of two"),
                      {*word});
    placings = places.Placings();
    if (placings.empty())
        return _("the known words cannot all stand in the text at once");
    return {};
}

std::vector<FixedPairs> PlaceKnownWords(const CribPlaces& places, const std::vector<Text>& words,
                                        std::uint64_t letters) {
    std::vector<FixedPairs> placings;
    const std::string why = WhyKnownWordsFitNowhere(places, words, letters, placings);
    if (!why.empty())
        throw std::runtime_error(why);
    return placings;
}

} // namespace cli
