#include "CribPlaces.h"
#include "HeldOutText.h"
#include "LanguageModel.h"
#include "Median.h"
#include "Pairing.h"
#include "PairingSolver.h"
#include "PerSourceTable.h"
#include "QuadgramHillClimb.h"
#include "ResultTable.h"
#include "SolverTrials.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Breaking the cipher from the cipher text alone, on held-out German: texts of each length cut
// from documents the model never saw, each under a fresh random pairing, solved one thread
// each with a cap of one second, the texts side by side. Beside it the peers' method on the same
// texts. Then how far "sure" holds, per source of the model: texts cut from each source's
// documents at many lengths. Usage: solver_benchmarks [--split dev|test] [TEXTS-PER-LENGTH];
// the test split and a thousand texts by default, so that one text moves a share by a tenth of
// a point and the 99.5 % target can be told from 99 %. The dev split is for choosing the
// solver's constants; with KC_BENCH_SURE_CASES=FILE each text of the sure table is written
// there, one a line, to choose them from. With KC_BENCH_SURE_RESTARTS=N the sure table's texts
// are solved with a restart cap of N (and no time cap to speak of) in place of the second, so
// that its figures do not hang on the machine's load. Then texts of 20 letters with a known word
// of five letters (cut from the text at a random point), per source, with the word and without;
// KC_BENCH_CRIB_RESTARTS=N caps their restarts likewise, KC_BENCH_CRIB_ONLY=1 runs that table
// alone.
//
// solver_benchmarks --per-source [TEXTS-PER-LENGTH] gives each source's figures apart, on its
// test documents (500 texts of each kind per length by default, as many as the documents hold):
// texts cut at random points, and texts of whole words with their word breaks and without.
// KC_BENCH_SOURCE=SOURCE takes that source alone, KC_BENCH_LENGTH=N that length alone,
// KC_BENCH_TEXTS=letters or words one kind of text, KC_BENCH_RESTARTS=N caps the restarts in place
// of the time, KC_BENCH_PEER_TEXTS=N gives the peers' method the first N texts of each row only
// (KC_BENCH_NO_PEERS=1 none), and KC_BENCH_BEFORE=MODEL solves the texts without breaks under
// another model file too, each right after this one. KC_BENCH_THREADS=N solves N texts side by side
// (all cores but one by default). KC_BENCH_SPLIT=dev takes the dev split in place of the test
// split, and KC_BENCH_SURE_CASES=FILE writes each text's verdict there (its source, length, kind,
// letters, whether it came out right, whether it reads as German, whether the climbs agreed, each
// pair's margin), to choose the margins of texts with word breaks from. On the test split the
// sources the model never trained on (split "unseen") follow the others in the per-source, sure and
// crib tables, under the same targets but for the sure table's shares and the texts with breaks.
// KC_BENCH_SEARCH_SEED=N changes the per-source table's search seeds alone, to see its noise.
namespace {

// The most the model file may take, in MB.
constexpr double kModelFileMB = 20.0;

constexpr std::size_t kLongText = 10 * 1024;

struct Target {
    int length;
    double success; // least share solved, or 0
};
constexpr Target kTargets[] = {{20, 0.65},  {30, 0.88}, {40, 0.97},
                               {60, 0.995}, {80, 0},    {120, 1.0}};
// The lengths of the sure table, and the most texts of each source at each.
constexpr std::size_t kSureLengths[] = {20, 25, 30, 35, 40, 50, 60, 69, 70, 80, 100, 120};
constexpr std::size_t kSureTextsPerSource = 400;
constexpr double kSureRight = 0.995;
constexpr double kFlaggedAt60 = 0.85;
// The sure table of the model before its tables went into bytes (full scores, no word lists), at
// most 100 restarts a text: per source the wrong answers of those flagged sure, over all lengths
// (bench/runs/2027-01-03/per-source.md, counted from its rounded shares).
const std::map<std::string, std::pair<std::size_t, std::size_t>> kSureWrongBefore = {
    {"debian-edu-doc-de", {1, 1266}},   {"debian-paketmanagement-buch", {2, 3125}},
    {"debian-reference-de", {2, 2041}}, {"developers-reference-de", {0, 1536}},
    {"fortunes-de", {8, 2732}},         {"libreoffice-help-de", {0, 3148}},
    {"maint-guide-de", {0, 273}},       {"manpages-de", {3, 3088}},
    {"debian-faq-de", {2, 3252}}};

struct Outcome {
    bool solved = false;
    bool exact = false; // right letter for letter
    bool sure = false;
    double seconds = 0;
    bool peerSolved = false;
};

struct SureCase {
    std::string source;
    std::size_t length = 0;
    Text plain, found;
    bool sure = false, readsAsGerman = false, right = false, agreed = false;
    double gap = 0;
    // Of a wrong answer: the best score minus that of the right key, and whether the right key
    // was among the candidates.
    double aboveRight = 0;
    bool rightCandidate = false;
    // Each pair's margin, with how often its two letters occur in the cipher text.
    std::string margins;
};

// Each text of the sure table solved, as the benchmark's own texts are.
void SolveSureCases(std::vector<SureCase>& cases, const LanguageModel& model,
                    const SolverOptions& options) {
    InParallel(cases.size(), [&](std::size_t k) {
        SureCase& sure = cases[k];
        std::mt19937_64 draw(sure.length * 7919 + k);
        const Pairing key = RandomPairing(draw);
        const Text cipher = ApplyPairing(key, sure.plain);
        SolverOptions mine = options;
        mine.seed = k + 1;
        const SolverResult result = SolvePairing(cipher, model, mine);
        sure.found = ApplyPairing(result.candidates.front().pairing, cipher);
        sure.right = sure.found == sure.plain;
        sure.sure = result.sure;
        sure.readsAsGerman = result.readsAsGerman;
        sure.gap = result.gap;
        sure.agreed = result.agreed;
        sure.margins = MarginsText(result, cipher);
        if (sure.right)
            return;
        // The right key's score on the result's scale: the search kept to its pairs.
        const Pairing right = CanonicalPairing(key, result.present);
        SolverOptions kept = mine;
        FixedPairs fixed;
        std::copy(right.begin(), right.end(), fixed.begin());
        kept.placings = {fixed};
        sure.aboveRight =
            result.candidates.front().score - SolvePairing(cipher, model, kept).candidates[0].score;
        sure.rightCandidate =
            std::any_of(result.candidates.begin(), result.candidates.end(),
                        [&](const SolverCandidate& c) { return c.pairing == right; });
    });
}

// Passages of each length from the documents of each source: side by side from a random start
// in each document, so that a short source still gives enough, in an order fixed by a seed.
std::vector<SureCase> SureCases(const std::map<std::string, std::vector<Text>>& sources) {
    std::vector<SureCase> cases;
    for (const auto& [source, documents] : sources)
        for (const std::size_t length : kSureLengths) {
            std::mt19937_64 random(length * 31 + source.size());
            std::vector<Text> passages;
            for (const Text& document : documents)
                for (std::size_t at = random() % length; at + length <= document.size();
                     at += length)
                    passages.push_back(document.substr(at, length));
            std::shuffle(passages.begin(), passages.end(), random);
            passages.resize(std::min(passages.size(), kSureTextsPerSource));
            for (Text& passage : passages) {
                SureCase& added = cases.emplace_back();
                added.source = source;
                added.length = length;
                added.plain = std::move(passage);
            }
        }
    return cases;
}

} // namespace

constexpr std::size_t kCribTextLength = 20, kCribLength = 5;
constexpr double kCribTarget = 0.90;

// Per source, texts of kCribTextLength letters from random points of its documents, each under a
// fresh random pairing, solved with a known word of kCribLength letters from it and without; the
// unseen sources' rows without the target.
void CribTable(const std::map<std::string, std::vector<Text>>& sources,
               const std::vector<std::string>& order, const std::set<std::string>& unseen,
               const LanguageModel& model, const SolverOptions& options, std::size_t perSource,
               std::vector<ResultRow>& rows) {
    std::printf("\n%zu letters with a known word of %zu\n%-24s %6s %9s %9s %9s %9s %7s\n",
                kCribTextLength, kCribLength, "source", "texts", "solved", "without", "sure",
                "sure ok", "places");
    for (const std::string& source : order) {
        const std::vector<Text>& documents = sources.at(source);
        std::mt19937_64 random(4242 + source.size());
        std::vector<Text> texts;
        for (std::size_t round = 0; round < perSource && texts.size() < perSource; ++round)
            for (const Text& document : documents)
                if (document.size() >= kCribTextLength && texts.size() < perSource)
                    texts.push_back(document.substr(
                        random() % (document.size() - kCribTextLength + 1), kCribTextLength));
        struct Cribbed {
            bool solved = false, solvedWithout = false, sure = false, exact = false;
            std::size_t places = 0;
        };
        std::vector<Cribbed> outcomes(texts.size());
        InParallel(texts.size(), [&](std::size_t k) {
            std::mt19937_64 draw(777 * k + 5);
            const Text& plain = texts[k];
            const Text cipher = ApplyPairing(RandomPairing(draw), plain);
            CribPlaces places(
                {plain.substr(draw() % (kCribTextLength - kCribLength + 1), kCribLength)});
            places.Add(cipher);
            SolverOptions mine = options;
            mine.seed = k + 1;
            const SolverResult without = SolvePairing(cipher, model, mine);
            mine.placings = places.Placings();
            const SolverResult with = SolvePairing(cipher, model, mine);
            const Text found = ApplyPairing(with.candidates.front().pairing, cipher);
            outcomes[k] = {RightShare(found, plain) >= kRightShare,
                           RightShare(ApplyPairing(without.candidates.front().pairing, cipher),
                                      plain) >= kRightShare,
                           with.sure, found == plain, mine.placings.size()};
        });
        std::size_t solved = 0, without = 0, sure = 0, sureRight = 0, places = 0;
        for (const Cribbed& c : outcomes) {
            solved += c.solved;
            without += c.solvedWithout;
            sure += c.sure;
            sureRight += c.sure && c.exact;
            places += c.places;
        }
        const double n = double(std::max<std::size_t>(1, outcomes.size()));
        std::printf("%-24s %6zu %9s %9s %9s %9s %7.2f\n", source.c_str(), outcomes.size(),
                    Percent(solved / n).c_str(), Percent(without / n).c_str(),
                    Percent(sure / n).c_str(),
                    Percent(sure ? double(sureRight) / double(sure) : 1.0).c_str(), places / n);
        // Every source, the one never trained on included.
        rows.push_back(
            {"solve --crib, " + SourceName(source, unseen) + ": 20 letters, a word of 5, solved",
             Percent(solved / n), "without " + Percent(without / n), "sure " + Percent(sure / n),
             "≥ " + Percent(kCribTarget), Verdict(solved / n >= kCribTarget - 1e-9)});
    }
}

// The share solved and the time at each length, beside the peers' method, and a long text.
void SolvedTable(const std::vector<Text>& heldOut, const LanguageModel& model,
                 const QuadgramFitness& fitness, bool peers, std::size_t perLength,
                 const SolverOptions& options, std::vector<ResultRow>& rows) {
    std::printf("%6s %6s %9s %6s %9s %9s %9s %9s %9s\n", "length", "texts", "solved", "missed",
                "median", "sure", "sure ok", "peers", "ratio");
    for (const Target& target : kTargets) {
        const std::size_t length = std::size_t(target.length);
        // One passage from each held-out document long enough, in an order fixed by a seed.
        std::mt19937_64 random(1000 + length);
        std::vector<Text> texts;
        for (const Text& document : heldOut)
            if (document.size() >= length)
                texts.push_back(document.substr(random() % (document.size() - length + 1), length));
        std::shuffle(texts.begin(), texts.end(), random);
        texts.resize(std::min(texts.size(), perLength));

        std::vector<Outcome> outcomes(texts.size());
        InParallel(texts.size(), [&](std::size_t k) {
            std::mt19937_64 draw(length * 100000 + k);
            const Text cipher = ApplyPairing(RandomPairing(draw), texts[k]);
            SolverOptions mine = options;
            mine.seed = k + 1;
            const auto start = std::chrono::steady_clock::now();
            const SolverResult result = SolvePairing(cipher, model, mine);
            outcomes[k].seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const Text found = ApplyPairing(result.candidates.front().pairing, cipher);
            outcomes[k].solved = RightShare(found, texts[k]) >= kRightShare;
            outcomes[k].exact = found == texts[k];
            outcomes[k].sure = result.sure;
            if (peers)
                outcomes[k].peerSolved =
                    RightShare(QuadgramHillClimb(cipher, fitness, kCapSeconds, k + 1), texts[k]) >=
                    kRightShare;
        });

        std::size_t solved = 0, sure = 0, sureRight = 0, peerSolved = 0;
        std::vector<double> seconds;
        for (const Outcome& outcome : outcomes) {
            solved += outcome.solved;
            sure += outcome.sure;
            sureRight += outcome.sure && outcome.exact;
            peerSolved += outcome.peerSolved;
            seconds.push_back(outcome.seconds);
        }
        const double n = double(outcomes.size());
        const double share = solved / n, peerShare = peerSolved / n;
        const double precision = sure ? double(sureRight) / double(sure) : 1.0;
        const double median = Median(seconds);
        std::printf("%6zu %6zu %9s %6zu %7.0f ms %9s %9s %9s %8.1fx\n", length, outcomes.size(),
                    Percent(share).c_str(), outcomes.size() - solved, median * 1e3,
                    Percent(sure / n).c_str(), Percent(precision).c_str(),
                    Percent(peerShare).c_str(), peerShare > 0 ? share / peerShare : 0.0);
        const std::string name = "solve: " + std::to_string(length) + " letters, ";
        rows.push_back({name + "solved", Percent(share), peers ? "peers " + Percent(peerShare) : "",
                        peers && peerShare > 0 ? Significant(share / peerShare) + "x" : "",
                        target.success > 0 ? "≥ " + Percent(target.success) : "",
                        target.success > 0 ? Verdict(share >= target.success - 1e-9) : ""});
        const bool timed = length == 60;
        rows.push_back({name + "median time", Significant(median * 1e3) + " ms", "cap 1000 ms", "",
                        timed ? "≤ 100 ms" : "", timed ? Verdict(median <= 0.1) : ""});
    }

    // A long text: its n-grams are counted once, so a move costs what it costs on a short one.
    Text longText;
    for (const Text& document : heldOut) {
        longText += document;
        if (longText.size() >= kLongText)
            break;
    }
    longText.resize(kLongText);
    std::mt19937_64 draw(7);
    const Text cipher = ApplyPairing(RandomPairing(draw), longText);
    const auto start = std::chrono::steady_clock::now();
    const SolverResult result = SolvePairing(cipher, model, options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool right =
        RightShare(ApplyPairing(result.candidates.front().pairing, cipher), longText) >= 0.999;
    std::printf("10 KB text: %s in %.0f ms (%d restarts)\n", right ? "solved" : "NOT solved",
                seconds * 1e3, result.restarts);
    rows.push_back({"solve: 10 KB text", Significant(seconds * 1e3) + " ms",
                    right ? "solved" : "not solved", "", "solved within 1 s",
                    Verdict(right && seconds <= kCapSeconds + 0.05)});
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--per-source")
        return PerSourceTable(argc > 2 ? std::size_t(std::atoi(argv[2])) : 500);
    std::string split = "test";
    int arg = 1;
    if (argc > arg + 1 && std::string(argv[arg]) == "--split") {
        split = argv[arg + 1];
        arg += 2;
    }
    const std::size_t perLength = argc > arg ? std::size_t(std::atoi(argv[arg])) : 1000;
    const bool peers = !std::getenv("KC_BENCH_NO_PEERS");
    const LanguageModel model = LanguageModel::Open(KC_LANGUAGE_MODEL);
    std::map<std::string, std::vector<Text>> sources = ReadHeldOut(KC_HELD_OUT_TEXT, split);
    std::vector<Text> heldOut;
    std::vector<std::string> order;
    for (const auto& [source, documents] : sources) {
        heldOut.insert(heldOut.end(), documents.begin(), documents.end());
        order.push_back(source);
    }
    // Beside the test split, the sources the model never trained on (all their documents test
    // text), in the sure and crib tables after the others and apart from the targets.
    std::map<std::string, std::vector<Text>> unseenSources;
    std::set<std::string> unseen;
    if (split == "test")
        unseenSources = ReadHeldOut(KC_HELD_OUT_TEXT, "unseen");
    for (const auto& [source, documents] : unseenSources) {
        order.push_back(source);
        unseen.insert(source);
    }
    const QuadgramFitness fitness(peers ? ReadLines(KC_TRAINING_TEXT) : std::vector<Text>{});
    SolverOptions options;
    options.seconds = kCapSeconds;

    std::printf("held-out documents of the %s split: %zu\n", split.c_str(), heldOut.size());
    std::vector<ResultRow> rows;
    // The model file as the package installs it, beside its target (MB of 10^6 bytes).
    const double modelMB = double(std::filesystem::file_size(KC_LANGUAGE_MODEL)) / 1e6;
    rows.push_back({"model file (german.kclm)", Significant(modelMB) + " MB", "", "",
                    "at most 20 MB", Verdict(modelMB <= kModelFileMB)});
    SolverOptions cribOptions = options;
    cribOptions.threads = 1;
    if (const char* restarts = std::getenv("KC_BENCH_CRIB_RESTARTS")) {
        cribOptions.maxRestarts = std::atoi(restarts);
        cribOptions.seconds = 1e6;
    }
    if (std::getenv("KC_BENCH_CRIB_ONLY")) {
        sources.merge(unseenSources);
        CribTable(sources, order, unseen, model, cribOptions, std::max<std::size_t>(perLength, 1),
                  rows);
        ReportResultRows(rows);
        return 0;
    }
    // KC_BENCH_SURE_ONLY=1 runs the sure table alone.
    const bool sureOnly = std::getenv("KC_BENCH_SURE_ONLY") != nullptr;
    if (!sureOnly)
        SolvedTable(heldOut, model, fitness, peers, perLength, options, rows);

    // The sure table: per source and length, how many texts are flagged sure and how many of
    // those are right letter for letter.
    std::vector<SureCase> cases = SureCases(sources);
    for (SureCase& added : SureCases(unseenSources))
        cases.push_back(std::move(added));
    sources.merge(unseenSources);
    SolverOptions sureOptions = options;
    if (const char* restarts = std::getenv("KC_BENCH_SURE_RESTARTS")) {
        sureOptions.maxRestarts = std::atoi(restarts);
        sureOptions.seconds = 600;
    }
    SolveSureCases(cases, model, sureOptions);
    if (const char* path = std::getenv("KC_BENCH_SURE_CASES")) {
        std::ofstream out(path);
        for (const SureCase& c : cases)
            out << c.source << '\t' << c.length << '\t' << c.right << '\t' << c.readsAsGerman
                << '\t' << c.agreed << '\t' << c.gap << '\t' << c.aboveRight << '\t'
                << c.rightCandidate << '\t' << c.plain << '\t' << c.found << '\t' << c.margins
                << '\n';
    }
    std::printf("\nsure, %s split, %s: texts, flagged sure, of those right letter for letter\n"
                "%-24s",
                split.c_str(),
                sureOptions.maxRestarts
                    ? ("at most " + std::to_string(sureOptions.maxRestarts) + " restarts").c_str()
                    : "a cap of one second",
                "letters");
    for (const std::size_t length : kSureLengths)
        std::printf(" %17zu", length);
    std::printf("\n");
    for (const std::string& source : order) {
        std::printf("%-24s", source.c_str());
        double worstRight = 1, flaggedAt60 = 0;
        std::size_t flaggedAll = 0, rightAll = 0;
        for (const std::size_t length : kSureLengths) {
            std::size_t texts = 0, sure = 0, right = 0;
            for (const SureCase& c : cases)
                if (c.source == source && c.length == length) {
                    ++texts;
                    sure += c.sure;
                    right += c.sure && c.right;
                }
            const double flagged = texts ? double(sure) / double(texts) : 0;
            const double precision = sure ? double(right) / double(sure) : 1;
            worstRight = std::min(worstRight, precision);
            flaggedAll += sure;
            rightAll += right;
            if (length == 60)
                flaggedAt60 = flagged;
            char cell[64];
            std::snprintf(cell, sizeof cell, "%zu %3.0f%% %5.1f%%", texts, flagged * 100,
                          precision * 100);
            std::printf(" %17s", cell);
        }
        std::printf("\n");
        const bool check = unseen.count(source) != 0;
        // As right as the model before, over all lengths: no more wrong answers among those
        // flagged, of about as many flagged.
        const auto before = kSureWrongBefore.find(source);
        if (before != kSureWrongBefore.end()) {
            const auto [wrongBefore, flaggedBefore] = before->second;
            const std::size_t wrong = flaggedAll - rightAll;
            rows.push_back(
                {"sure, " + SourceName(source, unseen) + ": wrong of those flagged",
                 std::to_string(wrong) + " of " + std::to_string(flaggedAll),
                 "before " + std::to_string(wrongBefore) + " of " + std::to_string(flaggedBefore),
                 "", "as right as before", Verdict(wrong <= wrongBefore)});
        }
        rows.push_back({"sure, " + SourceName(source, unseen) + ": right at its worst length",
                        Percent(worstRight), "flagged " + std::to_string(flaggedAll), "",
                        check ? kNotTrainedOn : "≥ 99.5 %",
                        check ? "" : Verdict(worstRight >= kSureRight - 1e-9)});
        rows.push_back({"sure, " + SourceName(source, unseen) + ": flagged at 60 letters",
                        Percent(flaggedAt60), "", "", check ? kNotTrainedOn : "≥ 85 %",
                        check ? "" : Verdict(flaggedAt60 >= kFlaggedAt60 - 1e-9)});
    }
    if (!sureOnly)
        CribTable(sources, order, unseen, model, cribOptions, perLength, rows);
    ReportResultRows(rows);
    return 0;
}
