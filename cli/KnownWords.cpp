#include "KnownWords.h"

#include "CribPlaces.h"
#include "Io.h"
#include "Messages.h"
#include "TextCleaning.h"
#include "TextDecoder.h"

#include <stdexcept>

namespace cli {

std::vector<Text> CleanKnownWords(const std::vector<std::string>& words) {
    std::vector<Text> cleaned;
    for (const std::string& word : words) {
        cleaned.push_back(CleanInputText(textinput::DecodeText(word, textinput::Encoding::Detect)));
        if (cleaned.back().empty())
            throw UsageError(Format(_("--crib: \"%s\" holds no letters"), {word}));
    }
    return cleaned;
}

std::string WhyKnownWordsFitNowhere(const CribPlaces& places, const std::vector<Text>& words,
                                    std::uint64_t letters, std::vector<FixedPairs>& placings) {
    for (const Text& word : words)
        if (word.size() > letters)
            return Format(_("the known word %s has %s letters, more than the text's %s"),
                          {word, std::to_string(word.size()), std::to_string(letters)});
    if (const Text* word = places.Unplaced())
        return Format(_("the known word %s fits nowhere in the text: at every place a letter "
                        "would be its own partner or the partner of two"),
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
