#include "CleanInput.h"
#include "Command.h"
#include "LanguageModel.h"
#include "Messages.h"
#include "Pairing.h"
#include "PairingSolver.h"
#include "SystemRandom.h"

#include <cstdio>
#include <limits>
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

std::string Json(const SolverResult& result, const Text& cipher) {
    const Pairing& best = result.candidates.front().pairing;
    std::string json = "{\"key\": \"" + KeyOfPairing(best, result.present) + "\", \"plain\": \"" +
                       ApplyPairing(best, cipher) + "\", \"undetermined\": \"" +
                       Undetermined(best, result.present) +
                       "\", \"sure\": " + (result.sure ? "true" : "false") +
                       ", \"reads_as_german\": " + (result.readsAsGerman ? "true" : "false") +
                       ", \"gap\": " + Number(result.gap) + ", \"candidates\": [";
    for (std::size_t k = 0; k < std::min(kCandidatesShown, result.candidates.size()); ++k) {
        const SolverCandidate& candidate = result.candidates[k];
        json += std::string(k ? ", " : "") + "{\"key\": \"" +
                KeyOfPairing(candidate.pairing, result.present) + "\", \"plain\": \"" +
                ApplyPairing(candidate.pairing, cipher) +
                "\", \"score\": " + Number(candidate.score) + "}";
    }
    return json + "]}\n";
}

std::string Plain(const SolverResult& result, const Text& cipher) {
    const Pairing& best = result.candidates.front().pairing;
    const Text key = KeyOfPairing(best, result.present);
    std::string out =
        key.substr(0, 13) + "\n" + key.substr(13) + "\n\n" + ApplyPairing(best, cipher) + "\n\n";
    const Text undetermined = Undetermined(best, result.present);
    if (!undetermined.empty())
        out += Format(_("undetermined: %s (neither letter of these pairs occurs in the text)"),
                      {undetermined}) +
               "\n";
    if (result.sure) {
        out +=
            Format(_("sure: the best key scores %s above any other found"), {Number(result.gap)}) +
            "\n";
        return out;
    }
    out += std::string(result.readsAsGerman
                           ? _("not sure: the best three keys score close together")
                           : _("not sure: no key found makes the text read as German")) +
           "\n";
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
    command.add_flag("--json", options->json, _("Write the result as one JSON object"));
    AddSeconds(command, "--time", options->seconds, 0.001, 3600,
               _("Search for at most SECONDS (default 1)"));
    AddWholeNumber(command, "--threads", options->threads, 1, 1024,
                   _("Search with N threads side by side (default: one per core)"));
    AddWholeNumber(command, "--seed", options->seed, 0, std::numeric_limits<std::uint64_t>::max(),
                   _("Seed the search with N: with --restarts the result is the same every time"));
    AddWholeNumber(command, "--restarts", options->restarts, 1, 1000000,
                   _("Climb from at most N random keys, so that the clock does not decide"));
    AddTextInput(command, options->input);
    return [options](Io& io) {
        const Text cipher = ReadCleanText(options->input, io);
        if (io.diagnostics.Status() != 0)
            return;
        if (cipher.size() < kFewestLetters)
            throw std::runtime_error(
                cipher.empty()
                    ? std::string(_("the input holds no letters to solve"))
                    : Format(Plural("the input holds %s letter, too few to solve: at "
                                    "least %s are needed",
                                    "the input holds %s letters, too few to solve: at "
                                    "least %s are needed",
                                    cipher.size()),
                             {std::to_string(cipher.size()), std::to_string(kFewestLetters)}));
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
