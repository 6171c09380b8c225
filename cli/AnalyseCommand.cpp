#include "CleanInput.h"
#include "Command.h"
#include "TextStatistics.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>

namespace cli {
namespace {

constexpr std::size_t kPairsShown = 10;
constexpr int kLongestBar = 40;

std::string Format(const char* format, double value) {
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
        shares += letter + Format("%.4f", Share(a.counts[x], a.letters));
        german += letter + Format("%.4f", Share(a.german[x], a.germanLetters));
    }
    std::string pairs;
    for (std::size_t k = 0; k < a.pairs.size(); ++k)
        pairs += std::string(k ? ", " : "") + "{\"pair\": \"" + a.pairs[k].letters +
                 "\", \"count\": " + std::to_string(a.pairs[k].count) + "}";
    return "{\"letters\": " + std::to_string(a.letters) + ", \"counts\": {" + counts +
           "}, \"frequencies\": {" + shares + "}, \"german_frequencies\": {" + german +
           "}, \"index_of_coincidence\": " + Format("%.4f", IndexOfCoincidence(a.counts)) +
           ", \"german_index_of_coincidence\": " + Format("%.4f", ExpectedCoincidence(a.german)) +
           ", \"random_index_of_coincidence\": " + Format("%.4f", kRandomCoincidence) +
           ", \"frequent_pairs\": [" + pairs + "], \"keys\": " + std::to_string(kPairingKeys) +
           ", \"key_bits\": " + Format("%.1f", PairingKeyBits()) +
           ", \"substitution_key_bits\": " + Format("%.1f", SubstitutionKeyBits()) + "}\n";
}

std::string Plain(const Analysis& a, bool bars) {
    std::string out = std::to_string(a.letters) + " letters\n\nletter  count   text  German\n";
    double most = 0;
    for (int x = 0; x < 26; ++x)
        most = std::max({most, Share(a.counts[x], a.letters), Share(a.german[x], a.germanLetters)});
    for (int x = 0; x < 26; ++x) {
        const double share = Share(a.counts[x], a.letters);
        const double german = Share(a.german[x], a.germanLetters);
        char line[64];
        std::snprintf(line, sizeof line, "%c     %6llu %5.1f %% %5.1f %%", 'A' + x,
                      static_cast<unsigned long long>(a.counts[x]), share * 100, german * 100);
        out += line;
        if (bars) {
            // The text's share as a bar, German's as a mark where its bar would end.
            const int length = int(std::lround(share / most * kLongestBar));
            const int mark = int(std::lround(german / most * kLongestBar));
            std::string bar;
            for (int k = 0; k < std::max(length, mark + 1); ++k)
                bar += k == mark ? "|" : k < length ? "\u2588" : " ";
            out += "  " + bar;
        }
        out += "\n";
    }
    out += "\nindex of coincidence: " + Format("%.4f", IndexOfCoincidence(a.counts)) + " (German " +
           Format("%.4f", ExpectedCoincidence(a.german)) + ", random letters " +
           Format("%.4f", kRandomCoincidence) + ")\nfrequent pairs:";
    for (const LetterPair& pair : a.pairs)
        out += " " + pair.letters + " " + std::to_string(pair.count);
    out += "\nkeys of this cipher: " + std::to_string(kPairingKeys) + " (" +
           Format("%.1f", PairingKeyBits()) + " bits); of a general substitution 26! (" +
           Format("%.1f", SubstitutionKeyBits()) +
           " bits)\nA substitution keeps every letter's count and the index of coincidence, "
           "only under other names.\n";
    return out;
}

} // namespace

CommandRun SetUpAnalyse(CLI::App& command) {
    struct Options {
        TextInput input;
        bool json = false;
    };
    auto options = std::make_shared<Options>();
    command.add_flag("--json", options->json, "Write the figures as one JSON object");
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
            throw std::runtime_error("the input holds no letters to analyse");
        }
        analysis.german = ReadGermanLetterCounts();
        analysis.germanLetters =
            std::accumulate(analysis.german.begin(), analysis.german.end(), std::uint64_t(0));
        analysis.pairs = pairs.Most(kPairsShown);
        io.out.Write(options->json ? Json(analysis) : Plain(analysis, io.out.IsTerminal()));
    };
}

} // namespace cli
