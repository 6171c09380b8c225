/*
 * Strings together randomly drawn words, numbers and punctuation until the wanted length is
 * passed, then cuts the text to size. The word list is split and converted to Windows-1252 first,
 * so that everything after it counts in single bytes. All choices come from one seeded engine in a
 * fixed order, so one draw more or less changes the rest of the text.
 */
#include "GermanProse.h"

#include "Cp1252Literal.h"

#include <algorithm>
#include <array>
#include <random>
#include <string_view>
#include <vector>

namespace {

// Mostly the frequent short words, so that umlauts and ß turn up about as often as in
// real text.
constexpr std::string_view kWords =
    "die der und in zu den das nicht von sie ist des sich mit dem dass er es ein ich auf so "
    "eine auch als an nach wie im für man aber aus durch wenn nur war noch werden bei hat "
    "wir was wird sein einen welche sind oder zur um haben einer mir über ihm diese einem "
    "ihr uns da zum kann doch vor dieser mich ihn du hatte seine mehr am denn nun unter sehr "
    "selbst schon hier bis habe ihre dann ihnen seiner alle wieder meine Zeit gegen vom ganz "
    "einzelnen wo muss ohne eines können sei Jahr Stadt Wasser Kinder gehen sagte immer "
    "Abend Dorf Weg lang Geschichte Menschheit Seiten leeren Tage verzeichnet Straße Mädchen "
    "Bäume Fuß heißt weiß zurück während Brücke Großvater Küche erzählte Bücher größer schön "
    "müssen glücklichsten Café Bahnhof Fenster Morgen Garten Licht";

constexpr std::array<std::string_view, 8> kPunctuation = {",", ".", ".", ";", ":", "!", "?", " -"};

} // namespace

Text GermanProse(std::size_t length, std::uint32_t seed) {
    std::vector<Text> words;
    for (std::size_t start = 0; start < kWords.size();) {
        // The last word has no space after it: find gives npos, min turns that into the end of the
        // list, and the next start lies past it.
        const std::size_t end = std::min(kWords.find(' ', start), kWords.size());
        words.push_back(Cp1252(kWords.substr(start, end - start)));
        start = end + 1;
    }

    std::mt19937 engine(seed);
    auto chance = [&engine](unsigned percent) { return engine() % 100 < percent; };

    Text text;
    // One round adds far less than 80 bytes, so the text never has to grow beyond this.
    text.reserve(length + 80);
    std::size_t lineStart = 0;
    while (text.size() < length) {
        // Of 100 rounds about one gives a number and three of the other 99 a word in brackets.
        if (chance(1)) {
            // A number: a year now and then, otherwise a small count, sometimes in euros.
            const unsigned number = chance(40) ? 1500 + engine() % 525 : engine() % 100;
            text += std::to_string(number);
            if (chance(20))
                text += " \x80";
        } else if (chance(3)) {
            text += '(' + words[engine() % words.size()] + ')';
        } else {
            text += words[engine() % words.size()];
        }
        if (chance(12))
            text += kPunctuation[engine() % kPunctuation.size()];
        // Checked after a whole word, so lines run a little past 70 and never break inside one.
        if (text.size() - lineStart > 70) {
            text += "\r\n";
            lineStart = text.size();
        } else {
            text += ' ';
        }
    }
    // The cut may fall inside a word or between CR and LF.
    text.resize(length);
    return text;
}
