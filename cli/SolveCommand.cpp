#include "CleanInput.h"
#include "Command.h"
#include "LanguageModel.h"
#include "Pairing.h"
#include "PairingSolver.h"
#include "SystemRandom.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace cli {
namespace {

// Below this many letters nothing can be told from a text.
constexpr std::size_t kFewestLetters = 10;
constexpr std::size_t kCandidatesShown = 3;

Text Undetermined(const Pairing& pairing, const LetterSet& present) {
    Text letters;
    for (int x = 0; x < 26; ++x)
        if (!IsDetermined(pairing, present, x))
            letters.push_back(char('A' + x));
    return letters;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The gap as the difference of the first two scores as shown, to the tenth, so that the
// figures agree.
std::string Gap(const SolverResult& result) {
    if (result.candidates.size() < 2)
        return Number(result.gap);
    const auto tenths = [](double value) { return std::round(value * 10); };
    return Number((tenths(result.candidates[0].score) - tenths(result.candidates[1].score)) / 10);
}

Text PairName(const PairMargin& pair) {
    return {char('A' + pair.letter), char('A' + pair.partner)};
}

// The pairs of other that the text decides and best does not have, as "AB CD".
Text PairsOtherwise(const Pairing& other, const Pairing& best, const LetterSet& present) {
    Text pairs;
    for (int x = 0; x < 26; ++x)
        if (x < other[x] && other[x] != best[x] && IsDetermined(other, present, x))
            pairs += Text(pairs.empty() ? "" : " ") + char('A' + x) + char('A' + other[x]);
    return pairs;
}

// Of a long plain text, the letters around its first difference from the best decoding.
Text Excerpt(const Text& plain, const Text& best) {
    constexpr std::size_t kBefore = 20, kShown = 60;
    if (plain.size() <= kShown)
        return plain;
    std::size_t first = 0;
    while (first < plain.size() && plain[first] == best[first])
        ++first;
    const std::size_t from = std::min(first > kBefore ? first - kBefore : 0, plain.size() - kShown);
    return (from ? "…" : "") + plain.substr(from, kShown) +
           (from + kShown < plain.size() ? "…" : "");
}

std::string Json(const SolverResult& result, const Text& cipher) {
    const Pairing& best = result.candidates.front().pairing;
    std::string json = "{\"key\": \"" + KeyOfPairing(best, result.present) + "\", \"plain\": \"" +
                       ApplyPairing(best, cipher) + "\", \"undetermined\": \"" +
                       Undetermined(best, result.present) +
                       "\", \"sure\": " + (result.sure ? "true" : "false") +
                       ", \"reads_as_german\": " + (result.readsAsGerman ? "true" : "false") +
                       ", \"gap\": " + Gap(result) + ", \"uncertain\": [";
    for (std::size_t k = 0; k < result.uncertain.size(); ++k) {
        const PairMargin& pair = result.uncertain[k];
        json += std::string(k ? ", " : "") + "{\"pair\": \"" + PairName(pair) +
                "\", \"margin\": " + Number(pair.margin) + ", \"other_pairs\": \"" +
                PairsOtherwise(pair.other.pairing, best, result.present) + "\", \"other_key\": \"" +
                KeyOfPairing(pair.other.pairing, result.present) + "\", \"other_plain\": \"" +
                ApplyPairing(pair.other.pairing, cipher) + "\"}";
    }
    json += "], \"candidates\": [";
    for (std::size_t k = 0; k < std::min(kCandidatesShown, result.candidates.size()); ++k) {
        const SolverCandidate& candidate = result.candidates[k];
        json += std::string(k ? ", " : "") + "{\"key\": \"" +
                KeyOfPairing(candidate.pairing, result.present) + "\", \"plain\": \"" +
                ApplyPairing(candidate.pairing, cipher) +
                "\", \"score\": " + Number(candidate.score) + "}";
    }
    return json + "]}\n";
}

// The uncertain pairs, those with the same rival together: "FV KR, 0.7 above FK RV: ...".
std::string UncertainLine(const SolverResult& result, const Text& cipher) {
    const Pairing& best = result.candidates.front().pairing;
    const Text plain = ApplyPairing(best, cipher);
    std::string line;
    std::vector<bool> told(result.uncertain.size());
    for (std::size_t k = 0; k < result.uncertain.size(); ++k) {
        if (told[k])
            continue;
        const PairMargin& pair = result.uncertain[k];
        Text pairs;
        for (std::size_t m = k; m < result.uncertain.size(); ++m)
            if (result.uncertain[m].other.pairing == pair.other.pairing) {
                pairs += (pairs.empty() ? "" : " ") + PairName(result.uncertain[m]);
                told[m] = true;
            }
        line += (line.empty() ? "uncertain: " : "; ") + pairs + ", " + Number(pair.margin) +
                " above " + PairsOtherwise(pair.other.pairing, best, result.present) + ": " +
                Excerpt(ApplyPairing(pair.other.pairing, cipher), plain);
    }
    return line.empty() ? line : line + "\n";
}

std::string Plain(const SolverResult& result, const Text& cipher) {
    const Pairing& best = result.candidates.front().pairing;
    const Text key = KeyOfPairing(best, result.present);
    std::string out =
        key.substr(0, 13) + "\n" + key.substr(13) + "\n\n" + ApplyPairing(best, cipher) + "\n\n";
    const Text undetermined = Undetermined(best, result.present);
    if (!undetermined.empty())
        out += "undetermined: " + undetermined +
               " (neither letter of these pairs occurs in the text)\n";
    out += UncertainLine(result, cipher);
    if (result.sure) {
        out += "sure: the best key scores " + Gap(result) + " above the next candidate\n";
        return out;
    }
    out += result.readsAsGerman
               ? "not sure: the best key scores " + Gap(result) + " above the next candidate\n"
               : "not sure: no key found makes the text read as German\n";
    for (std::size_t k = 0; k < std::min(kCandidatesShown, result.candidates.size()); ++k) {
        const SolverCandidate& candidate = result.candidates[k];
        const Text other = KeyOfPairing(candidate.pairing, result.present);
        out += Number(candidate.score) + "  " + other.substr(0, 13) + " " + other.substr(13) +
               "  " + ApplyPairing(candidate.pairing, cipher) + "\n";
    }
    return out;
}

} // namespace

CommandRun SetUpSolve(CLI::App& command) {
    struct Options {
        TextInput input;
        bool json = false;
        double seconds = 1;
        int threads = 0;
        std::optional<std::uint64_t> seed;
        int restarts = 0;
    };
    auto options = std::make_shared<Options>();
    command.add_flag("--json", options->json, "Write the result as one JSON object");
    command.add_option("--time", options->seconds, "Search for at most SECONDS (default 1)")
        ->option_text("SECONDS")
        ->check(CLI::Range(0.001, 3600.0));
    command
        .add_option("--threads", options->threads,
                    "Search with N threads side by side (default: one per core)")
        ->option_text("N")
        ->check(CLI::Range(1, 1024));
    command
        .add_option("--seed", options->seed,
                    "Seed the search with N: with --restarts the result is the same every time")
        ->option_text("N");
    command
        .add_option("--restarts", options->restarts,
                    "Climb from at most N random keys, so that the clock does not decide")
        ->option_text("N")
        ->check(CLI::Range(1, 1000000));
    AddTextInput(command, options->input);
    command.footer(
        "Writes the key as two rows of 13, the plain text, then \"sure:\" or \"not sure:\" with "
        "the gap, the first candidate's score minus the second's. An \"uncertain:\" line names "
        "each pair of the key that another reading, scoring close below, would change, with "
        "the pairs and the plain text of that reading; a text with an uncertain pair is not sure. "
        "--json gives key, plain, undetermined, sure, reads_as_german, gap, uncertain (each "
        "pair with its margin, other_pairs, other_key and other_plain) and candidates.");
    return [options](Io& io) {
        const Text cipher = ReadCleanText(options->input, io);
        if (io.diagnostics.Status() != 0)
            return;
        if (cipher.size() < kFewestLetters)
            throw std::runtime_error(cipher.empty()
                                         ? "the input holds no letters to solve"
                                         : "the input holds " + std::to_string(cipher.size()) +
                                               " letters, too few to solve: at least " +
                                               std::to_string(kFewestLetters) + " are needed");
        const LanguageModel model(ReadModel());
        SolverOptions solver;
        solver.seconds = options->seconds;
        solver.threads = options->threads;
        solver.maxRestarts = options->restarts;
        solver.seed = options->seed ? *options->seed : std::uint64_t(SystemRandomDraw()(1 << 30));
        const SolverResult result = SolvePairing(cipher, model, solver);
        io.out.Write(options->json ? Json(result, cipher) : Plain(result, cipher));
    };
}

} // namespace cli
