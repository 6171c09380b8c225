#include "CipherText.h"
#include "Command.h"
#include "CribPlaces.h"
#include "GermanModel.h"
#include "KnownWords.h"
#include "LanguageModel.h"
#include "Messages.h"
#include "Pairing.h"
#include "PairingSolver.h"
#include "SolveLines.h"
#include "SolveOutput.h"
#include "SolveReading.h"
#include "SystemRandom.h"
#include "Threads.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

namespace cli {
namespace {

// The whole cipher text streamed through the pairing to standard output; a clean one holds no
// line break.
ResultSink StreamedSink(const CipherText& cipher, const PlainForm& form, Io& io) {
    return {[&io](std::string_view bytes) { io.out.Write(bytes); },
            [&cipher](const CipherText::OnPiece& onText) { cipher.Replay(onText); }, form,
            cipher.Size(), cipher.EndsLine()};
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

} // namespace

CommandRun SetUpSolve(CLI::App& command) {
    struct Options {
        TextInput input;
        bool json = false;
        bool lines = false;
        bool preserve = false;
        double seconds = 1;
        int threads = 0;
        std::optional<std::uint64_t> seed;
        int restarts = 0;
        std::vector<std::string> cribs;
    };
    auto options = std::make_shared<Options>();
    command.add_flag("--json", options->json,
                     _("Write the result as one JSON object (with --lines, one a line)"));
    command.add_flag("--preserve", options->preserve,
                     _("Read the cipher text as written, as encode --preserve writes it: the "
                       "letters A-Z in either case are the cipher, every other byte stands as it "
                       "is; spaces, punctuation and digits break the words, which the search "
                       "scores, and an umlaut stays in its word; the plain text keeps the cipher "
                       "text's shape, byte for byte, only its letters swapped back in their own "
                       "case"));
    command.add_flag("--lines", options->lines,
                     _("Take each line as a cipher text of its own and write one result line for "
                       "each, in order: the key's two rows, sure or unsure, and the plain text, "
                       "separated by tabs; lines are solved side by side on the threads, each "
                       "within the time cap"));
    AddSeconds(command, "--time", options->seconds, 0.001, 3600,
               _("Search for at most SECONDS, counted from when the input has been read, the "
                 "model's loading included; with --lines each line for at most SECONDS (default "
                 "1)"));
    AddWholeNumber(
        command, "--threads", options->threads, 1, 1024,
        _("Search with N threads side by side (default: one per core the program may run on)"));
    AddWholeNumber(command, "--seed", options->seed, 0, std::numeric_limits<std::uint64_t>::max(),
                   _("Seed the search with N: with --restarts the result is the same every time"));
    AddWholeNumber(command, "--restarts", options->restarts, 1, 1000000,
                   _("Climb from at most N random keys, so that the clock does not decide"));
    command
        .add_option("--crib", options->cribs,
                    _("Search only keys under which the plain text holds WORD somewhere, as "
                      "cleaned, or with --preserve as a whole word (with --lines, every line's); "
                      "may be given more than once"))
        ->type_name(_("WORD"))
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->expected(1);
    AddTextInput(command, options->input);
    command.footer(
        std::string(_(
            "Writes the key as two rows of 13, the plain text, then \"sure:\" or \"not sure:\" "
            "with the gap, the first candidate's score minus the second's. An \"uncertain:\" line "
            "names each pair of the key that another reading, scoring close below, would change, "
            "with the pairs and the plain text of that reading; a text with an uncertain pair is "
            "not sure. --json gives key, plain, undetermined, sure, reads_as_german, gap, "
            "uncertain (each pair with its margin, other_pairs, other_key and other_plain) and "
            "candidates.")) +
        " " +
        _("A text that repeats itself is judged by what it holds that differs, not by its "
          "length; while the answer is not sure, the search goes on to the time or restart cap.") +
        " " +
        Format(_("Of a text of more than %s letters other_plain and the candidates' plain texts "
                 "are excerpts of %s letters from where they first read otherwise (the first "
                 "candidate's from the start), \"…\" where cut; the answer is written whole, "
                 "once. Every plain text keeps the form of the answer's: clean, or with "
                 "--preserve in the cipher text's shape."),
               {std::to_string(kExcerptLetters), std::to_string(kExcerptLetters)}) +
        "\n\n" +
        _("Examples: \"kamasutra encode --preserve -K key.txt brief.txt | kamasutra solve "
          "--preserve\" gives brief.txt back, byte for byte, after the key's rows; \"kamasutra "
          "solve --preserve --crib 'am Nordtor' notiz.enc\" searches only keys under which the "
          "plain text holds the words \"am Nordtor\"."));
    return [options](Io& io) {
        SolverOptions solver;
        solver.seconds = options->seconds;
        solver.threads = options->threads;
        solver.maxRestarts = options->restarts;
        solver.seed = options->seed ? *options->seed : std::uint64_t(SystemRandomDraw()(1 << 30));
        const SolveReading reading(options->preserve, options->json, options->input.encoding);
        const std::vector<Text> cribs = reading.KnownWords(options->cribs);
        if (options->lines) {
            const LanguageModel model(ReadModel(reading.ModelForLines()));
            SolveLines(options->input, cribs, model, solver,
                       options->threads > 0 ? options->threads : AvailableThreads(), reading, io);
            return;
        }
        CipherText cipher(reading.Reread(options->input, io));
        CribPlaces places(cribs, reading.KnownWordsFit());
        SolveReading::Words words = reading.NewText();
        Text searched;
        reading.Read(options->input, io, [&](std::string_view read) {
            searched.clear();
            const std::string_view decoded = words.Take(read, searched);
            cipher.Add(searched, decoded);
            places.Add(searched);
        });
        cipher.Finish();
        // The time is the search's: it counts from here, the model's loading included.
        const auto read = std::chrono::steady_clock::now();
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
        const LanguageModel model(ReadModel(reading.ModelFor(cipher.Sample())));
        solver.seconds -=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - read).count();
        solver.seconds = std::max(solver.seconds, 0.0);
        const SolverResult result = SolvePairing(cipher.Sample(), model, solver);
        // A text longer than its sample holds evidence enough for the climbs to agree: where the
        // time ended the search before as many climbs as must agree, it was too short for the
        // sample, and the answer would be a guess, written at the text's length.
        if (cipher.Size() > CipherText::kSampleLetters && !result.agreed &&
            result.restarts < solver.agreements &&
            (solver.maxRestarts == 0 || result.restarts < solver.maxRestarts))
            throw std::runtime_error(
                Format(_("the text is too long to search in %s seconds: its sample of %s letters "
                         "had time for %s of the %s climbs that must agree; give the search more "
                         "time with --time"),
                       {Seconds(options->seconds), std::to_string(CipherText::kSampleLetters),
                        std::to_string(result.restarts), std::to_string(solver.agreements)}));
        const ResultSink sink = StreamedSink(cipher, reading.Form(), io);
        if (options->json)
            WriteJson(result, sink);
        else
            WriteReport(result, sink);
    };
}

} // namespace cli
