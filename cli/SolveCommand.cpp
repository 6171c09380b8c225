#include "CipherText.h"
#include "CleanInput.h"
#include "Command.h"
#include "CribPlaces.h"
#include "KnownWords.h"
#include "LanguageModel.h"
#include "Messages.h"
#include "Pairing.h"
#include "PairingSolver.h"
#include "SolveLines.h"
#include "SolveOutput.h"
#include "Substitution.h"
#include "SystemRandom.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

namespace cli {
namespace {

// The whole cipher text streamed through the pairing to standard output.
ResultSink StreamedSink(const CipherText& cipher, Io& io) {
    return {[&io](std::string_view bytes) { io.out.Write(bytes); },
            [&cipher, &io](const Pairing& pairing) {
                const SubstitutionTable table(KeyOfPairing(pairing));
                Text plain;
                cipher.Replay([&](std::string_view clean) {
                    plain.resize(clean.size());
                    plain.resize(table.Apply(clean.data(), clean.size(), plain.data()));
                    io.out.Write(plain);
                });
            },
            cipher.Sample()};
}

} // namespace

CommandRun SetUpSolve(CLI::App& command) {
    struct Options {
        TextInput input;
        bool json = false;
        bool lines = false;
        double seconds = 1;
        int threads = 0;
        std::optional<std::uint64_t> seed;
        int restarts = 0;
        std::vector<std::string> cribs;
    };
    auto options = std::make_shared<Options>();
    command.add_flag("--json", options->json,
                     _("Write the result as one JSON object (with --lines, one a line)"));
    command.add_flag("--lines", options->lines,
                     _("Take each line as a cipher text of its own and write one result line for "
                       "each, in order: the key's two rows, sure or unsure, and the plain text, "
                       "separated by tabs; lines are solved side by side on the threads, each "
                       "within the time cap"));
    AddSeconds(command, "--time", options->seconds, 0.001, 3600,
               _("Answer within SECONDS of the program's start, or with --lines search each line "
                 "for at most SECONDS (default 1)"));
    AddWholeNumber(command, "--threads", options->threads, 1, 1024,
                   _("Search with N threads side by side (default: one per core)"));
    AddWholeNumber(command, "--seed", options->seed, 0, std::numeric_limits<std::uint64_t>::max(),
                   _("Seed the search with N: with --restarts the result is the same every time"));
    AddWholeNumber(command, "--restarts", options->restarts, 1, 1000000,
                   _("Climb from at most N random keys, so that the clock does not decide"));
    command
        .add_option("--crib", options->cribs,
                    _("Search only keys under which the plain text holds WORD somewhere, as "
                      "cleaned (with --lines, every line's); may be given more than once"))
        ->type_name(_("WORD"))
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->expected(1);
    AddTextInput(command, options->input);
    command.footer(
        std::string(_("Writes the key as two rows of 13, the plain text, then \"sure:\" or \"not "
                      "sure:\" with the gap, the first candidate's score minus the second's. An "
                      "\"uncertain:\" line names each pair of the key that another reading, "
                      "scoring close below, would change, with the pairs and the plain text of "
                      "that reading; a text with an uncertain pair is not sure. --json gives key, "
                      "plain, undetermined, sure, reads_as_german, gap, uncertain (each pair with "
                      "its margin, other_pairs, other_key and other_plain) and candidates.")) +
        " " +
        Format(_("Of a text of more than %s letters the candidates' plain texts and other_plain "
                 "are excerpts of %s letters from where they first read otherwise, \"…\" where "
                 "cut; the answer is written whole."),
               {std::to_string(kExcerptLetters), std::to_string(kExcerptLetters)}));
    return [options](Io& io) {
        SolverOptions solver;
        solver.seconds = options->seconds;
        solver.threads = options->threads;
        solver.maxRestarts = options->restarts;
        solver.seed = options->seed ? *options->seed : std::uint64_t(SystemRandomDraw()(1 << 30));
        const std::vector<Text> cribs = CleanKnownWords(options->cribs);
        if (options->lines) {
            const LanguageModel model(ReadModel());
            const int threads = options->threads > 0
                                    ? options->threads
                                    : int(std::max(1u, std::thread::hardware_concurrency()));
            SolveLines(options->input, cribs, model, solver, threads,
                       options->json ? LineFormat::Json : LineFormat::Text, io);
            return;
        }
        CipherText cipher(RereadCleanText(options->input, io));
        CribPlaces places(cribs);
        ReadCleanText(options->input, io, [&](std::string_view clean) {
            cipher.Add(clean);
            places.Add(clean);
        });
        cipher.Finish();
        if (cipher.Size() == 0 && io.diagnostics.Status() != 0)
            return; // every file failed, and each has been reported
        if (cipher.Size() < kFewestLetters)
            throw std::runtime_error(
                cipher.Size() == 0
                    ? std::string(_("the input holds no letters to solve"))
                    : Format(Plural("the input holds %s letter, too few to solve: at "
                                    "least %s are needed",
                                    "the input holds %s letters, too few to solve: at "
                                    "least %s are needed",
                                    cipher.Size()),
                             {std::to_string(cipher.Size()), std::to_string(kFewestLetters)}));
        if (!cribs.empty())
            solver.placings = PlaceKnownWords(places, cribs, cipher.Size());
        const LanguageModel model(ReadModel());
        // The cap counts from the start: what reading and loading took is spent.
        solver.seconds -=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - io.started).count();
        solver.seconds = std::max(solver.seconds, 0.0);
        const SolverResult result = SolvePairing(cipher.Sample(), model, solver);
        const ResultSink sink = StreamedSink(cipher, io);
        if (options->json)
            WriteJson(result, sink);
        else
            WriteReport(result, sink);
    };
}

} // namespace cli
