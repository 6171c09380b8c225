/*
 * Cuts the text into lower-case words at each byte that isalpha rejects and counts the matches in
 * each language's list, with German also gaining from its special letters. The higher count wins,
 * and a tie, such as an empty text, is not English.
 */
#include "LanguageGuess.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Frequent short words of either language that the other does not share ("in", "was", "so"
// and "die" are left out).
constexpr std::string_view kEnglish[] = {
    "the",  "and", "of",   "to",  "is",   "you",   "that", "it",   "for", "are",
    "with", "be",  "this", "not", "have", "what",  "your", "on",   "if",  "can",
    "will", "but", "they", "my",  "when", "there", "one",  "from", "by",  "he"};
constexpr std::string_view kGerman[] = {
    "der",  "das",  "und",  "ist", "nicht", "ich",  "du",  "ein",  "eine", "zu",
    "sie",  "es",   "mit",  "den", "von",   "sich", "auf", "im",   "dem",  "wie",
    "auch", "wenn", "aber", "man", "er",    "wir",  "nur", "noch", "hat",  "zum"};

bool Contains(const std::string_view* begin, const std::string_view* end, const std::string& word) {
    return std::find(begin, end, word) != end;
}

} // namespace

bool LooksEnglish(std::string_view text) {
    int english = 0, german = 0;
    std::string word;
    // Runs one step past the end with a space, so that a last word is counted too.
    for (std::size_t k = 0; k <= text.size(); ++k) {
        const unsigned char c = k < text.size() ? static_cast<unsigned char>(text[k]) : ' ';
        if (std::isalpha(c)) {
            word.push_back(static_cast<char>(std::tolower(c)));
            continue;
        }
        // Under the C locale isalpha rejects these bytes, so "f\xFCr" adds one to German here and
        // leaves "f" and "r" as words.
        if (std::string_view("\xC4\xD6\xDC\xDF\xE4\xF6\xFC").find(char(c)) !=
            std::string_view::npos)
            ++german; // an umlaut or ß
        // An empty word, as between two spaces, matches neither list.
        english += Contains(std::begin(kEnglish), std::end(kEnglish), word);
        german += Contains(std::begin(kGerman), std::end(kGerman), word);
        word.clear();
    }
    return english > german;
}
