#include "SolveOutput.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace cli {
namespace {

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

// The key's two rows joined by a space.
std::string Rows(const Pairing& pairing, const LetterSet& present) {
    const Text key = KeyOfPairing(pairing, present);
    return key.substr(0, 13) + " " + key.substr(13);
}

} // namespace

void WriteJson(const SolverResult& result, const ResultSink& sink) {
    const Pairing& best = result.candidates.front().pairing;
    sink.write("{\"key\": \"" + KeyOfPairing(best, result.present) + "\", \"plain\": \"");
    sink.writePlain(best);
    sink.write(std::string("\", \"undetermined\": \"") + Undetermined(best, result.present) +
               "\", \"sure\": " + (result.sure ? "true" : "false") +
               ", \"reads_as_german\": " + (result.readsAsGerman ? "true" : "false") +
               ", \"gap\": " + Number(result.gap) + ", \"candidates\": [");
    for (std::size_t k = 0; k < std::min(kCandidatesShown, result.candidates.size()); ++k) {
        const SolverCandidate& candidate = result.candidates[k];
        sink.write(std::string(k ? ", " : "") + "{\"key\": \"" +
                   KeyOfPairing(candidate.pairing, result.present) + "\", \"plain\": \"");
        sink.writePlain(candidate.pairing);
        sink.write("\", \"score\": " + Number(candidate.score) + "}");
    }
    sink.write("]}\n");
}

void WriteReport(const SolverResult& result, const ResultSink& sink) {
    const Pairing& best = result.candidates.front().pairing;
    const Text key = KeyOfPairing(best, result.present);
    sink.write(key.substr(0, 13) + "\n" + key.substr(13) + "\n\n");
    sink.writePlain(best);
    sink.write("\n\n");
    const Text undetermined = Undetermined(best, result.present);
    if (!undetermined.empty())
        sink.write("undetermined: " + undetermined +
                   " (neither letter of these pairs occurs in the text)\n");
    if (result.sure) {
        sink.write("sure: the best key scores " + Number(result.gap) + " above any other found\n");
        return;
    }
    sink.write(result.readsAsGerman ? "not sure: the best three keys score close together\n"
                                    : "not sure: no key found makes the text read as German\n");
    for (std::size_t k = 0; k < std::min(kCandidatesShown, result.candidates.size()); ++k) {
        const SolverCandidate& candidate = result.candidates[k];
        sink.write(Number(candidate.score) + "  " + Rows(candidate.pairing, result.present) + "  ");
        sink.writePlain(candidate.pairing);
        sink.write("\n");
    }
}

void WriteLine(const SolverResult& result, const ResultSink& sink) {
    const Pairing& best = result.candidates.front().pairing;
    sink.write(Rows(best, result.present) + (result.sure ? "\tsure\t" : "\tunsure\t"));
    sink.writePlain(best);
    sink.write("\n");
}

} // namespace cli
