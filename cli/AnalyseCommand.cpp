#include "Command.h"
#include "GermanModel.h"
#include "Messages.h"
#include "TextReading.h"
#include "TextStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <langinfo.h>
#include <memory>
#include <numeric>

namespace cli {
namespace {

constexpr std::size_t kPairsShown = 10;
constexpr int kLongestBar = 40;
// Narrower than this a bar tells nothing.
constexpr int kShortestBar = 10;
// A letter's line without its bar: "A          0   0.0 %   5.9 %", with counts of up to so many
// digits; larger counts widen their column.
constexpr int kFiguresWidth = 28;
constexpr int kCountDigits = 6;

std::string Fixed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

double Share(std::uint64_t count, std::uint64_t total) {
    return total ? double(count) / double(total) : 0;
}

struct Analysis {
    LetterCounts counts{};
    std::uint64_t letters = 0;
    LetterCounts german{};
    std::uint64_t germanLetters = 0;
    std::vector<LetterPair> pairs;
};

std::string Json(const Analysis& a) {
    std::string counts, shares, german;
    for (int x = 0; x < 26; ++x) {
        const std::string letter = std::string(x ? ", " : "") + "\"" + char('A' + x) + "\": ";
        counts += letter + std::to_string(a.counts[x]);
        shares += letter + Fixed("%.4f", Share(a.counts[x], a.letters));
        german += letter + Fixed("%.4f", Share(a.german[x], a.germanLetters));
    }
    std::string pairs;
    for (std::size_t k = 0; k < a.pairs.size(); ++k)
        pairs += std::string(k ? ", " : "") + "{\"pair\": \"" + a.pairs[k].letters +
                 "\", \"count\": " + std::to_string(a.pairs[k].count) + "}";
    return "{\"letters\": " + std::to_string(a.letters) + ", \"counts\": {" + counts +
           "}, \"frequencies\": {" + shares + "}, \"german_frequencies\": {" + german +
           "}, \"index_of_coincidence\": " + Fixed("%.4f", IndexOfCoincidence(a.counts)) +
           ", \"german_index_of_coincidence\": " + Fixed("%.4f", ExpectedCoincidence(a.german)) +
           ", \"random_index_of_coincidence\": " + Fixed("%.4f", kRandomCoincidence) +
           ", \"frequent_pairs\": [" + pairs + "], \"keys\": " + std::to_string(kPairingKeys) +
           ", \"key_bits\": " + Fixed("%.1f", PairingKeyBits()) +
           ", \"substitution_key_bits\": " + Fixed("%.1f", SubstitutionKeyBits()) + "}\n";
}

// The bars of a terminal: as long as fits beside the figures, drawn with blocks where the locale
// can show them.
struct Bars {
    int longest = 0; // none
    const char* block = "#";
};

Bars BarsFor(int columns, int figuresWidth) {
    Bars bars;
    // Two spaces in front, one column spare for the mark past the longest bar and one so that
    // the line does not reach the terminal's edge.
    const int room = columns - figuresWidth - 4;
    if (room >= kShortestBar)
        bars.longest = std::min(kLongestBar, room);
    if (std::string_view(::nl_langinfo(CODESET)) == "UTF-8")
        bars.block = "\u2588";
    return bars;
}

// The headings, which the translation lines up with figures of kCountDigits, widened before the
// second one as the counts are.
std::string Headings(int countWidth) {
    std::string headings = _("letter  count   text  German");
    const std::size_t second = headings.find_first_not_of(' ', headings.find(' '));
    if (second != std::string::npos)
        headings.insert(second, std::size_t(countWidth - kCountDigits), ' ');
    return headings;
}

std::string Plain(const Analysis& a, int terminalColumns) {
    const std::uint64_t largest = *std::max_element(a.counts.begin(), a.counts.end());
    const int countWidth = std::max(kCountDigits, int(std::to_string(largest).size()));
    const int figuresWidth = kFiguresWidth + countWidth - kCountDigits;
    std::string out =
        Format(Plural("%s letter", "%s letters", a.letters), {std::to_string(a.letters)}) + "\n\n" +
        Headings(countWidth) + "\n";
    const Bars bars = terminalColumns > 0 ? BarsFor(terminalColumns, figuresWidth) : Bars{};
    double most = 0;
    for (int x = 0; x < 26; ++x)
        most = std::max({most, Share(a.counts[x], a.letters), Share(a.german[x], a.germanLetters)});
    for (int x = 0; x < 26; ++x) {
        const double share = Share(a.counts[x], a.letters);
        const double german = Share(a.german[x], a.germanLetters);
        char line[64];
        std::snprintf(line, sizeof line, "%c     %*llu %5.1f %% %5.1f %%", 'A' + x, countWidth,
                      static_cast<unsigned long long>(a.counts[x]), share * 100, german * 100);
        out += line;
        if (bars.longest > 0) {
            // The text's share as a bar, German's as a mark where its bar would end.
            const int length = int(std::lround(share / most * bars.longest));
            const int mark = int(std::lround(german / most * bars.longest));
            std::string bar;
            for (int k = 0; k < std::max(length, mark + 1); ++k)
                bar += k == mark ? "|" : k < length ? bars.block : " ";
            out += "  " + bar;
        }
        out += "\n";
    }
    std::string pairs;
    for (const LetterPair& pair : a.pairs)
        pairs += " " + pair.letters + " " + std::to_string(pair.count);
    out +=
        "\n" +
        Format(_("index of coincidence: %s (German %s, random letters %s)"),
               {Fixed("%.4f", IndexOfCoincidence(a.counts)),
                Fixed("%.4f", ExpectedCoincidence(a.german)), Fixed("%.4f", kRandomCoincidence)}) +
        "\n" + Format(_("frequent pairs:%s"), {pairs}) + "\n" +
        Format(_("keys of this cipher: %s (%s bits); of a general substitution 26! (%s bits)"),
               {std::to_string(kPairingKeys), Fixed("%.1f", PairingKeyBits()),
                Fixed("%.1f", SubstitutionKeyBits())}) +
        "\n" +
        _("A substitution keeps every letter's count and the index of coincidence, only under "
          "other names.") +
        "\n";
    return out;
}

} // namespace

CommandRun SetUpAnalyse(CLI::App& command) {
    struct Options {
        TextInput input;
        bool json = false;
    };
    auto options = std::make_shared<Options>();
    command.add_flag("--json", options->json, _("Write the figures as one JSON object"));
    AddTextInput(command, options->input);
    return [options](Io& io) {
        Analysis analysis;
        PairCounts pairs;
        ReadCleanText(options->input, io, [&](std::string_view clean) {
            analysis.letters += clean.size();
            pairs.Add(clean);
        });
        analysis.counts = pairs.Letters();
        if (analysis.letters == 0) {
            // A file that could not be read has been reported already.
            if (io.diagnostics.Status() != 0)
                return;
            throw std::runtime_error(_("the input holds no letters to analyse"));
        }
        analysis.german = ReadGermanLetterCounts();
        analysis.germanLetters =
            std::accumulate(analysis.german.begin(), analysis.german.end(), std::uint64_t(0));
        analysis.pairs = pairs.Most(kPairsShown);
        io.out.Write(options->json ? Json(analysis) : Plain(analysis, io.out.TerminalColumns()));
    };
}

} // namespace cli
