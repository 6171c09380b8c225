#include "KnownWords.h"

#include "CribPlaces.h"
#include "Io.h"
#include "TextCleaning.h"
#include "TextDecoder.h"

#include <stdexcept>

namespace cli {

std::vector<Text> CleanKnownWords(const std::vector<std::string>& words) {
    std::vector<Text> cleaned;
    for (const std::string& word : words) {
        cleaned.push_back(CleanInputText(DecodeText(word, Encoding::Detect)));
        if (cleaned.back().empty())
            throw UsageError("--crib: \"" + word + "\" holds no letters");
    }
    return cleaned;
}

std::string WhyKnownWordsFitNowhere(const CribPlaces& places, const std::vector<Text>& words,
                                    std::uint64_t letters, std::vector<FixedPairs>& placings) {
    for (const Text& word : words)
        if (word.size() > letters)
            return "the known word " + word + " has " + std::to_string(word.size()) +
                   " letters, more than the text's " + std::to_string(letters);
    if (const Text* word = places.Unplaced())
        return "the known word " + *word +
               " fits nowhere in the text: at every place a letter would be its own partner or "
               "the partner of two";
    placings = places.Placings();
    if (placings.empty())
        return "the known words cannot all stand in the text at once";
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
