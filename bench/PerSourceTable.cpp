#include "PerSourceTable.h"

#include "Fnv1a.h"
#include "HeldOutText.h"
#include "LanguageModel.h"
#include "Median.h"
#include "Pairing.h"
#include "PairingSolver.h"
#include "QuadgramHillClimb.h"
#include "ResultTable.h"
#include "SolverTrials.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>

namespace {

// Bits per letter of the documents, as the search scores a text (5-grams) and as the best
// candidates are ranked (the 6-gram layer).
std::pair<double, double> BitsPerLetter(const LanguageModel& model,
                                        const std::vector<Text>& documents) {
    double five = 0, six = 0, letters = 0;
    for (const Text& document : documents) {
        std::uint32_t code = 0;
        for (std::size_t k = 0; k < document.size(); ++k) {
            code = NextCode(code, kTopOrder, document[k] - 'A');
            const int order = int(std::min<std::size_t>(k + 1, kModelOrder));
            five -= model.LetterLogProbability(order, code % NGramCodes(order));
        }
        six -= double(model.TopOrderLogProbability(document));
        letters += double(document.size());
    }
    const double bits = kLogScale * std::log(2.0) * letters;
    return {five / bits, six / bits};
}

// One text solved, as the per-source table counts it.
struct Solve {
    bool solved = false;
    bool exact = false;
    bool sure = false;
    // A miss the model makes: the right key scores no higher than the answer, so no search
    // would have found it; otherwise the search missed it.
    bool modelMiss = false;
    double seconds = 0;
    // What the verdict was drawn from, for KC_BENCH_SURE_CASES: whether the answer reads as
    // German, whether the search agreed, and each pair's margin with how often its two letters
    // occur in the cipher text.
    bool readsAsGerman = false, agreed = false;
    std::string margins;
};

Solve SolveOnce(const LanguageModel& model, const Text& cipher, const Text& plain,
                const Pairing& key, const SolverOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    const SolverResult result = SolvePairing(cipher, model, options);
    Solve solve;
    solve.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const SolverCandidate& answer = result.candidates.front();
    const Text found = ApplyPairing(answer.pairing, cipher);
    solve.solved = RightShare(found, plain) >= kRightShare;
    solve.exact = found == plain;
    solve.sure = result.sure;
    solve.readsAsGerman = result.readsAsGerman;
    solve.agreed = result.agreed;
    solve.margins = MarginsText(result, cipher);
    if (!solve.solved) {
        // The right key scored as the answer is: the only key that keeps all its pairs.
        SolverOptions right = options;
        right.placings = {key};
        right.maxRestarts = 1;
        right.seconds = kRestartCapSeconds;
        solve.modelMiss =
            SolvePairing(cipher, model, right).candidates.front().score <= answer.score;
    }
    return solve;
}

// The counts of one cell of the per-source table.
struct Tally {
    std::size_t texts = 0, solved = 0, sure = 0, sureRight = 0, modelMisses = 0;
    std::vector<double> seconds;

    void Add(const Solve& solve) {
        ++texts;
        solved += solve.solved;
        sure += solve.sure;
        sureRight += solve.sure && solve.exact;
        modelMisses += !solve.solved && solve.modelMiss;
        seconds.push_back(solve.seconds);
    }
    double Share() const { return texts ? double(solved) / double(texts) : 0; }
    std::string Solved() const { return Percent(Share()); }
    // The share flagged sure, and of those the share right letter for letter.
    std::string Sure() const {
        return Percent(texts ? double(sure) / double(texts) : 0) + " / " +
               (sure ? Percent(double(sureRight) / double(sure)) : "–");
    }
    // The misses, the model's and the search's.
    std::string Misses() const {
        return std::to_string(modelMisses) + " / " + std::to_string(texts - solved - modelMisses);
    }
    std::string MedianTime() const { return Significant(Median(seconds) * 1e3) + " ms"; }
};

struct PeerTally {
    std::size_t texts = 0, solved = 0;
    std::string Solved() const {
        return texts ? Percent(double(solved) / double(texts)) + " (" + std::to_string(texts) + ")"
                     : "–";
    }
    // The peers' figure as the table's limit, where they ran.
    std::string Limit() const { return texts ? "peers " + Solved() : ""; }
};

constexpr std::size_t kSourceLengths[] = {20, 30, 40, 60};
// The least shares solved. Without breaks the same on every source, the one never trained on
// included, the fortunes held at 60 letters to their figure of before (99.6 %). With word breaks
// no length less than without, 60 letters held to that alone; the source never trained on has no
// target with breaks.
constexpr double kLetterTargets[] = {0.80, 0.94, 0.98, 0.995};
constexpr double kFortuneLetterTargets[] = {0.80, 0.94, 0.98, 0.996};
constexpr double kBreakTargets[] = {0.90, 0.96, 0.99, 0};
constexpr double kFortuneBreakTargets[] = {0.96, 0.985, 0.995, 0};
constexpr std::string_view kFortunes = "fortunes-de";

std::string TargetText(double target, bool breaks) {
    if (!breaks)
        return "≥ " + Percent(target);
    return target > 0 ? "≥ " + Percent(target) + " and ≥ without" : "≥ without";
}

// The target and whether it is met, or what stands in place of a target.
std::string TargetCell(const std::string& target, const std::string& verdict) {
    return verdict.empty() ? target : target + ": " + verdict;
}

} // namespace

int PerSourceTable(std::size_t perLength) {
    const char* beforePath = std::getenv("KC_BENCH_BEFORE");
    const LanguageModel after = LanguageModel::Open(KC_LANGUAGE_MODEL);
    const std::optional<LanguageModel> before =
        beforePath ? std::optional<LanguageModel>(LanguageModel::Open(beforePath)) : std::nullopt;
    const std::string split =
        std::getenv("KC_BENCH_SPLIT") ? std::getenv("KC_BENCH_SPLIT") : "test";
    std::map<std::string, std::vector<Text>> documentsOf = ReadHeldOut(KC_HELD_OUT_TEXT, split);
    std::map<std::string, std::vector<Text>> wordsOf = ReadHeldOut(KC_HELD_OUT_WORDS_TEXT, split);
    std::vector<std::string> sources;
    for (const auto& [source, documents] : documentsOf)
        sources.push_back(source);
    // Beside the test split, the sources the model never trained on, after the others and apart
    // from the targets: all their documents are test text.
    std::set<std::string> unseen;
    if (split == "test") {
        for (auto& [source, documents] : ReadHeldOut(KC_HELD_OUT_TEXT, "unseen")) {
            sources.push_back(source);
            unseen.insert(source);
            documentsOf[source] = std::move(documents);
        }
        wordsOf.merge(ReadHeldOut(KC_HELD_OUT_WORDS_TEXT, "unseen"));
    }
    if (const char* only = std::getenv("KC_BENCH_SOURCE"))
        sources = {only};
    const std::string_view texts =
        std::getenv("KC_BENCH_TEXTS") ? std::getenv("KC_BENCH_TEXTS") : "";
    const bool letterTexts = texts != "words", wordTexts = texts != "letters";
    const std::size_t onlyLength =
        std::getenv("KC_BENCH_LENGTH") ? std::size_t(std::atoi(std::getenv("KC_BENCH_LENGTH"))) : 0;
    const std::size_t peerTexts = std::getenv("KC_BENCH_NO_PEERS") ? 0
                                  : std::getenv("KC_BENCH_PEER_TEXTS")
                                      ? std::size_t(std::atoi(std::getenv("KC_BENCH_PEER_TEXTS")))
                                      : SIZE_MAX;
    const QuadgramFitness fitness(peerTexts ? ReadLines(KC_TRAINING_TEXT) : std::vector<Text>{});

    struct Job {
        std::size_t source, length;
        bool breaks; // a text of whole words, solved with its breaks and without
        bool peers;
        std::uint64_t seed; // of its key and its search
        Text plain;         // with its breaks
        Solve letters, words, before;
        bool peerSolved = false;
    };
    std::vector<Job> jobs;
    std::vector<ResultRow> rows;
    std::printf("%-28s %9s %9s%s\n", "bits per letter", "5-gram", "6-gram",
                before ? "  before 5  before 6" : "");
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const std::vector<Text>& documents = documentsOf[sources[s]];
        const auto [five, six] = BitsPerLetter(after, documents);
        const auto [fiveBefore, sixBefore] =
            before ? BitsPerLetter(*before, documents) : std::pair<double, double>{0, 0};
        std::printf("%-28s %9.4f %9.4f", sources[s].c_str(), five, six);
        if (before)
            std::printf(" %9.4f %9.4f", fiveBefore, sixBefore);
        std::printf("\n");
        rows.push_back(
            {"model: " + sources[s] + ", bits per letter (5-gram / 6-gram)",
             Significant(five) + " / " + Significant(six),
             before ? "before " + Significant(fiveBefore) + " / " + Significant(sixBefore) : "", "",
             "", ""});
        const auto words = wordsOf.find(sources[s]);
        for (std::size_t l = 0; l < std::size(kSourceLengths); ++l)
            for (const bool breaks : {false, true}) {
                if (!(breaks ? wordTexts && words != wordsOf.end() : letterTexts) ||
                    (onlyLength && onlyLength != kSourceLengths[l]))
                    continue;
                // Seeded by the row alone, so that a part of the table has the same texts and
                // keys as the whole.
                const std::uint64_t row = Fnv1a64(sources[s]) + 10 * kSourceLengths[l] + breaks;
                std::mt19937_64 random(row);
                const std::vector<Text> plains =
                    breaks ? WordPassages(words->second, kSourceLengths[l], perLength, random)
                           : Passages(documents, kSourceLengths[l], perLength, random);
                for (std::size_t k = 0; k < plains.size(); ++k)
                    jobs.push_back(
                        {s, l, breaks, k < peerTexts, row * 1000003 + k, plains[k], {}, {}, {}});
            }
    }

    SolverOptions options;
    options.seconds = kCapSeconds;
    // A cap of restarts in place of the time: the same result however loaded the machine is.
    if (const char* restarts = std::getenv("KC_BENCH_RESTARTS")) {
        options.maxRestarts = std::atoi(restarts);
        options.seconds = kRestartCapSeconds;
    }
    // Another seed of the search alone, the texts and keys kept: how far the search's own noise
    // moves a cell.
    const std::uint64_t searchSeed =
        std::getenv("KC_BENCH_SEARCH_SEED")
            ? std::strtoull(std::getenv("KC_BENCH_SEARCH_SEED"), nullptr, 10)
            : 0;
    InParallel(jobs.size(), [&](std::size_t k) {
        Job& job = jobs[k];
        std::mt19937_64 draw(job.seed);
        const Pairing key = RandomPairing(draw);
        const Text cipher = ApplyPairing(key, job.plain);
        Text plainLetters = job.plain, cipherLetters = cipher;
        std::erase_if(plainLetters, IsBreakOrMark);
        std::erase_if(cipherLetters, IsBreakOrMark);
        SolverOptions mine = options;
        mine.seed = job.seed + searchSeed * 0x9E3779B97F4A7C15;
        // The same cipher text with its breaks and without, or under both models, in turn, so
        // that both meet the same load.
        job.letters = SolveOnce(after, cipherLetters, plainLetters, key, mine);
        if (job.breaks)
            job.words = SolveOnce(after, cipher, job.plain, key, mine);
        else if (before)
            job.before = SolveOnce(*before, cipherLetters, plainLetters, key, mine);
        if (job.peers)
            job.peerSolved =
                RightShare(QuadgramHillClimb(cipherLetters, fitness, kCapSeconds, job.seed),
                           plainLetters) >= kRightShare;
    });

    struct Cell {
        Tally letters, words, before;
        PeerTally peers;
    };
    // [source][length][breaks]
    std::vector<std::array<std::array<Cell, 2>, std::size(kSourceLengths)>> cells(sources.size());
    for (const Job& job : jobs) {
        Cell& cell = cells[job.source][job.length][job.breaks];
        cell.letters.Add(job.letters);
        if (job.breaks)
            cell.words.Add(job.words);
        else if (before)
            cell.before.Add(job.before);
        cell.peers.texts += job.peers;
        cell.peers.solved += job.peers && job.peerSolved;
    }

    const auto met = [](double share, double target) { return share >= target - 1e-9; };
    if (letterTexts)
        std::printf("\nTexts cut at random points, without breaks: solved; sure and right; misses, "
                    "the model's / the search's\n"
                    "| source | letters | texts | solved | target | sure / right | misses | peers "
                    "(texts) | median |%s\n|---|---|---|---|---|---|---|---|---|%s\n",
                    before ? " before |" : "", before ? "---|" : "");
    for (std::size_t s = 0; s < sources.size() && letterTexts; ++s)
        for (std::size_t l = 0; l < std::size(kSourceLengths); ++l) {
            const Cell& cell = cells[s][l][false];
            if (cell.letters.texts == 0)
                continue;
            const double target =
                (sources[s] == kFortunes ? kFortuneLetterTargets : kLetterTargets)[l];
            const std::string verdict = Verdict(met(cell.letters.Share(), target));
            const std::string targetText = TargetText(target, false);
            std::printf("| %s | %zu | %zu | %s | %s | %s | %s | %s | %s |", sources[s].c_str(),
                        kSourceLengths[l], cell.letters.texts, cell.letters.Solved().c_str(),
                        TargetCell(targetText, verdict).c_str(), cell.letters.Sure().c_str(),
                        cell.letters.Misses().c_str(), cell.peers.Solved().c_str(),
                        cell.letters.MedianTime().c_str());
            if (before)
                std::printf(" %s |", cell.before.Solved().c_str());
            std::printf("\n");
            rows.push_back({"solve: " + SourceName(sources[s], unseen) + ", " +
                                std::to_string(kSourceLengths[l]) + " letters, solved (" +
                                std::to_string(cell.letters.texts) + " texts)",
                            cell.letters.Solved(), cell.peers.Limit(),
                            "sure / right " + cell.letters.Sure() + ", misses model / search " +
                                cell.letters.Misses(),
                            targetText, verdict});
        }
    if (wordTexts)
        std::printf("\nTexts of whole words holding at least so many letters, with their word "
                    "breaks and the same without\n"
                    "| source | letters | texts | with breaks | target | sure / right | misses | "
                    "without breaks | sure / right | misses | peers (texts) | median with |\n"
                    "|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (std::size_t s = 0; s < sources.size() && wordTexts; ++s)
        for (std::size_t l = 0; l < std::size(kSourceLengths); ++l) {
            const Cell& cell = cells[s][l][true];
            if (cell.words.texts == 0)
                continue;
            const double target =
                (sources[s] == kFortunes ? kFortuneBreakTargets : kBreakTargets)[l];
            const bool check = unseen.count(sources[s]) != 0;
            const std::string verdict = check ? ""
                                              : Verdict(met(cell.words.Share(), target) &&
                                                        cell.words.solved >= cell.letters.solved);
            const std::string targetText = check ? kNotTrainedOn : TargetText(target, true);
            std::printf("| %s | %zu | %zu | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                        sources[s].c_str(), kSourceLengths[l], cell.words.texts,
                        cell.words.Solved().c_str(), TargetCell(targetText, verdict).c_str(),
                        cell.words.Sure().c_str(), cell.words.Misses().c_str(),
                        cell.letters.Solved().c_str(), cell.letters.Sure().c_str(),
                        cell.letters.Misses().c_str(), cell.peers.Solved().c_str(),
                        cell.words.MedianTime().c_str());
            rows.push_back({"solve with word breaks: " + SourceName(sources[s], unseen) + ", " +
                                std::to_string(kSourceLengths[l]) + " letters, solved (" +
                                std::to_string(cell.words.texts) + " texts)",
                            cell.words.Solved(),
                            "without " + cell.letters.Solved() +
                                (cell.peers.texts ? ", " + cell.peers.Limit() : ""),
                            "sure / right " + cell.words.Sure() + ", misses model / search " +
                                cell.words.Misses(),
                            targetText, verdict});
        }
    if (const char* path = std::getenv("KC_BENCH_SURE_CASES")) {
        std::ofstream out(path);
        for (const Job& job : jobs) {
            // The kind of text: cut at random points, of whole words without their breaks, with.
            const auto write = [&](const Solve& solve, const char* kind) {
                out << sources[job.source] << '\t' << kSourceLengths[job.length] << '\t' << kind
                    << '\t'
                    << job.plain.size() - std::size_t(std::count_if(job.plain.begin(),
                                                                    job.plain.end(), IsBreakOrMark))
                    << '\t' << solve.exact << '\t' << solve.readsAsGerman << '\t' << solve.agreed
                    << '\t' << solve.margins << '\n';
            };
            write(job.letters, job.breaks ? "words-without" : "letters");
            if (job.breaks)
                write(job.words, "words");
        }
    }
    ReportResultRows(rows);
    return 0;
}
