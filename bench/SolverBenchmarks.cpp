#include "CribPlaces.h"
#include "LanguageModel.h"
#include "Median.h"
#include "Pairing.h"
#include "PairingSolver.h"
#include "QuadgramHillClimb.h"
#include "ResultTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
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
// test documents (500 texts per length by default, as many as the documents hold): the
// model's bits per letter and the share solved; with KC_BENCH_BEFORE naming another model file,
// that model's beside, each text solved under both in turn. KC_BENCH_SOURCE=SOURCE takes that
// source alone, KC_BENCH_RESTARTS=N caps the restarts in place of the time.
namespace {

constexpr double kCapSeconds = 1.0;
constexpr double kRestartCapSeconds = 60.0; // only a guard where restarts are capped
constexpr double kRightShare = 0.95;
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

std::vector<Text> ReadLines(const char* path) {
    std::ifstream in(path);
    std::vector<Text> lines;
    for (Text line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    if (lines.empty()) {
        std::fprintf(stderr, "solver_benchmarks: %s: no texts\n", path);
        std::exit(1);
    }
    return lines;
}

// The held-out documents of one split ("SOURCE<tab>SPLIT<tab>TEXT" a line), by source.
std::map<std::string, std::vector<Text>> ReadHeldOut(const char* path, const std::string& split) {
    std::map<std::string, std::vector<Text>> sources;
    for (const Text& line : ReadLines(path)) {
        const std::size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
        if (second == Text::npos) {
            std::fprintf(stderr, "solver_benchmarks: %s: not SOURCE, SPLIT and TEXT\n", path);
            std::exit(1);
        }
        if (line.compare(tab + 1, second - tab - 1, split) == 0)
            sources[line.substr(0, tab)].push_back(line.substr(second + 1));
    }
    return sources;
}

// The share of the plain text's letters that came out right; word breaks do not count.
double RightShare(const Text& found, const Text& plain) {
    std::size_t right = 0, letters = 0;
    for (std::size_t k = 0; k < plain.size(); ++k)
        if (plain[k] != kWordBreak) {
            ++letters;
            right += found[k] == plain[k];
        }
    return double(right) / double(letters);
}

struct Outcome {
    bool solved = false;
    bool exact = false; // right letter for letter
    bool sure = false;
    double seconds = 0;
    bool peerSolved = false;
};

// Runs job(k) for k < count on all cores but one, or on KC_BENCH_THREADS threads.
template <typename Job> void InParallel(std::size_t count, const Job& job) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> threads;
    const char* wanted = std::getenv("KC_BENCH_THREADS");
    const unsigned cores = wanted ? unsigned(std::max(1, std::atoi(wanted)))
                                  : std::max(2u, std::thread::hardware_concurrency()) - 1;
    for (unsigned t = 0; t < cores; ++t)
        threads.emplace_back([&] {
            for (std::size_t k; (k = next++) < count;)
                job(k);
        });
    for (std::thread& thread : threads)
        thread.join();
}

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100);
    return text;
}

struct SureCase {
    std::string source;
    std::size_t length = 0;
    Text plain, found;
    bool sure = false, readsAsGerman = false, right = false;
    double gap = 0;
};

// Each text of the sure table solved, as the benchmark's own texts are.
void SolveSureCases(std::vector<SureCase>& cases, const LanguageModel& model,
                    const SolverOptions& options) {
    InParallel(cases.size(), [&](std::size_t k) {
        SureCase& sure = cases[k];
        std::mt19937_64 draw(sure.length * 7919 + k);
        const Text cipher = ApplyPairing(RandomPairing(draw), sure.plain);
        SolverOptions mine = options;
        mine.seed = k + 1;
        const SolverResult result = SolvePairing(cipher, model, mine);
        sure.found = ApplyPairing(result.candidates.front().pairing, cipher);
        sure.right = sure.found == sure.plain;
        sure.sure = result.sure;
        sure.readsAsGerman = result.readsAsGerman;
        sure.gap = result.gap;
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
            for (Text& passage : passages)
                cases.push_back({source, length, std::move(passage), {}});
        }
    return cases;
}

// Bits per letter of the documents, as the search scores a text (5-grams) and as the best
// candidates are ranked (the 6-gram layer).
std::pair<double, double> BitsPerLetter(const LanguageModel& model,
                                        const std::vector<Text>& documents) {
    double five = 0, six = 0, letters = 0;
    for (const Text& document : documents) {
        std::uint32_t code = 0;
        for (std::size_t k = 0; k < document.size(); ++k) {
            code =
                code % NGramCodes(kModelOrder) * kModelLetters + std::uint32_t(document[k] - 'A');
            const int order = int(std::min<std::size_t>(k + 1, kModelOrder));
            five -= model.LetterLogProbability(order, code % NGramCodes(order));
        }
        six -= double(model.TopOrderLogProbability(document));
        letters += double(document.size());
    }
    const double bits = kLogScale * std::log(2.0) * letters;
    return {five / bits, six / bits};
}

// Passages of a length cut at random places from the documents long enough, one from each in
// turn, then a second from each that holds two, and so on, up to `count`.
std::vector<Text> Passages(const std::vector<Text>& documents, std::size_t length,
                           std::size_t count, std::mt19937_64& random) {
    std::vector<const Text*> order;
    for (const Text& document : documents)
        order.push_back(&document);
    std::shuffle(order.begin(), order.end(), random);
    std::vector<Text> passages;
    for (std::size_t round = 0; passages.size() < count; ++round) {
        const std::size_t before = passages.size();
        for (const Text* document : order)
            if (document->size() >= length * (round + 1) && passages.size() < count)
                passages.push_back(
                    document->substr(random() % (document->size() - length + 1), length));
        if (passages.size() == before)
            break;
    }
    return passages;
}

// Passages of whole words holding at least `length` letters, each from a random word of a
// document on, taken from the documents in turn as Passages does. A document is its words with
// one kWordBreak between each two.
std::vector<Text> WordPassages(const std::vector<Text>& documents, std::size_t length,
                               std::size_t count, std::mt19937_64& random) {
    struct Words {
        std::vector<std::string_view> words;
        std::vector<std::size_t> lettersFrom; // letters from each word to the end
    };
    std::vector<Words> order;
    for (const Text& document : documents) {
        Words words;
        for (std::size_t at = 0; at < document.size();) {
            const std::size_t end = std::min(document.find(kWordBreak, at), document.size());
            words.words.push_back(std::string_view(document).substr(at, end - at));
            at = end + 1;
        }
        words.lettersFrom.resize(words.words.size() + 1, 0);
        for (std::size_t k = words.words.size(); k-- > 0;)
            words.lettersFrom[k] = words.lettersFrom[k + 1] + words.words[k].size();
        order.push_back(std::move(words));
    }
    std::shuffle(order.begin(), order.end(), random);
    std::vector<Text> passages;
    for (std::size_t round = 0; passages.size() < count; ++round) {
        const std::size_t before = passages.size();
        for (const Words& document : order) {
            if (document.lettersFrom.front() < length * (round + 1) || passages.size() >= count)
                continue;
            // The words from which enough letters follow are the first ones.
            std::size_t starts = 0;
            while (document.lettersFrom[starts] >= length)
                ++starts;
            Text passage;
            std::size_t letters = 0;
            for (std::size_t k = random() % starts; letters < length; ++k) {
                if (!passage.empty())
                    passage += kWordBreak;
                passage += document.words[k];
                letters += document.words[k].size();
            }
            passages.push_back(std::move(passage));
        }
        if (passages.size() == before)
            break;
    }
    return passages;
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
};

constexpr std::size_t kSourceLengths[] = {20, 30, 40, 60};
// The least shares solved, on every source and on the fortunes: without breaks the fortunes keep
// at least their figures of before (72 / 89 / 97 / 99.6 % when the sources were broadened, 74.2
// / 93.2 / 98.0 / 99.4 % after); with word breaks no length less than without, and 60 letters
// held to that alone.
constexpr double kLetterTargets[] = {0.75, 0.92, 0.98, 0.995};
constexpr double kFortuneLetterTargets[] = {0.75, 0.932, 0.98, 0.996};
constexpr double kBreakTargets[] = {0.90, 0.96, 0.99, 0};
constexpr double kFortuneBreakTargets[] = {0.93, 0.97, 0.995, 0};
constexpr std::string_view kFortunes = "fortunes-de";

std::string TargetText(double target, bool breaks) {
    if (!breaks)
        return "≥ " + Percent(target);
    return target > 0 ? "≥ " + Percent(target) + " and ≥ without" : "≥ without";
}

// Each source's figures apart, on its test documents: the model's bits per letter, then per
// length the share solved of texts cut at random points, and of texts of whole words solved with
// their word breaks and without, each beside the peers' method and the sure flag's figures.
int PerSource(std::size_t perLength) {
    const char* beforePath = std::getenv("KC_BENCH_BEFORE");
    const LanguageModel after = LanguageModel::Open(KC_LANGUAGE_MODEL);
    const std::optional<LanguageModel> before =
        beforePath ? std::optional<LanguageModel>(LanguageModel::Open(beforePath)) : std::nullopt;
    std::map<std::string, std::vector<Text>> documentsOf = ReadHeldOut(KC_HELD_OUT_TEXT, "test");
    const std::map<std::string, std::vector<Text>> wordsOf =
        ReadHeldOut(KC_HELD_OUT_WORDS_TEXT, "test");
    std::vector<std::string> sources;
    for (const auto& [source, documents] : documentsOf)
        sources.push_back(source);
    if (const char* only = std::getenv("KC_BENCH_SOURCE"))
        sources = {only};
    const std::string_view texts =
        std::getenv("KC_BENCH_TEXTS") ? std::getenv("KC_BENCH_TEXTS") : "";
    const bool letterTexts = texts != "words", wordTexts = texts != "letters";
    const std::size_t peerTexts = std::getenv("KC_BENCH_NO_PEERS") ? 0
                                  : std::getenv("KC_BENCH_PEER_TEXTS")
                                      ? std::size_t(std::atoi(std::getenv("KC_BENCH_PEER_TEXTS")))
                                      : SIZE_MAX;
    const QuadgramFitness fitness(peerTexts ? ReadLines(KC_TRAINING_TEXT) : std::vector<Text>{});

    struct Job {
        std::size_t source, length;
        bool breaks; // a text of whole words, solved with its breaks and without
        bool peers;
        Text plain; // with its breaks
        Solve letters, words, before;
        bool peerSolved = false;
    };
    std::vector<Job> jobs;
    std::vector<ResultRow> rows;
    std::printf("%-28s %9s %9s %9s %9s\n", "bits per letter", "5-gram", "6-gram", "before 5",
                "before 6");
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const std::vector<Text>& documents = documentsOf[sources[s]];
        const auto [five, six] = BitsPerLetter(after, documents);
        const auto [fiveBefore, sixBefore] =
            before ? BitsPerLetter(*before, documents) : std::pair<double, double>{0, 0};
        std::printf("%-28s %9.4f %9.4f %9.4f %9.4f\n", sources[s].c_str(), five, six, fiveBefore,
                    sixBefore);
        rows.push_back(
            {"model: " + sources[s] + ", bits per letter (5-gram / 6-gram)",
             Significant(five) + " / " + Significant(six),
             before ? "before " + Significant(fiveBefore) + " / " + Significant(sixBefore) : "", "",
             "", ""});
        for (std::size_t l = 0; l < std::size(kSourceLengths); ++l) {
            std::mt19937_64 random(1000 * (s + 1) + kSourceLengths[l]);
            std::size_t k = 0;
            if (letterTexts)
                for (Text& plain : Passages(documents, kSourceLengths[l], perLength, random))
                    jobs.push_back({s, l, false, k++ < peerTexts, std::move(plain), {}, {}, {}});
            const auto words = wordsOf.find(sources[s]);
            k = 0;
            if (wordTexts && words != wordsOf.end())
                for (Text& plain :
                     WordPassages(words->second, kSourceLengths[l], perLength, random))
                    jobs.push_back({s, l, true, k++ < peerTexts, std::move(plain), {}, {}, {}});
        }
    }

    SolverOptions options;
    options.seconds = kCapSeconds;
    // A cap of restarts in place of the time: the same result however loaded the machine is.
    if (const char* restarts = std::getenv("KC_BENCH_RESTARTS")) {
        options.maxRestarts = std::atoi(restarts);
        options.seconds = kRestartCapSeconds;
    }
    InParallel(jobs.size(), [&](std::size_t k) {
        Job& job = jobs[k];
        std::mt19937_64 draw(k * 7919 + 1);
        const Pairing key = RandomPairing(draw);
        const Text cipher = ApplyPairing(key, job.plain);
        Text plainLetters = job.plain, cipherLetters = cipher;
        std::erase(plainLetters, kWordBreak);
        std::erase(cipherLetters, kWordBreak);
        SolverOptions mine = options;
        mine.seed = k + 1;
        // The same cipher text with its breaks and without, or under both models, in turn, so
        // that both meet the same load.
        job.letters = SolveOnce(after, cipherLetters, plainLetters, key, mine);
        if (job.breaks)
            job.words = SolveOnce(after, cipher, job.plain, key, mine);
        else if (before)
            job.before = SolveOnce(*before, cipherLetters, plainLetters, key, mine);
        if (job.peers)
            job.peerSolved =
                RightShare(QuadgramHillClimb(cipherLetters, fitness, kCapSeconds, k + 1),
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
            std::printf("| %s | %zu | %zu | %s | %s: %s | %s | %s | %s | %s |%s\n",
                        sources[s].c_str(), kSourceLengths[l], cell.letters.texts,
                        cell.letters.Solved().c_str(), TargetText(target, false).c_str(),
                        verdict.c_str(), cell.letters.Sure().c_str(), cell.letters.Misses().c_str(),
                        cell.peers.Solved().c_str(), cell.letters.MedianTime().c_str(),
                        before ? (" " + cell.before.Solved() + " |").c_str() : "");
            rows.push_back({"solve: " + sources[s] + ", " + std::to_string(kSourceLengths[l]) +
                                " letters, solved (" + std::to_string(cell.letters.texts) +
                                " texts)",
                            cell.letters.Solved(), "peers " + cell.peers.Solved(),
                            "sure / right " + cell.letters.Sure() + ", misses model / search " +
                                cell.letters.Misses(),
                            TargetText(target, false), verdict});
        }
    std::printf("\nTexts of whole words holding at least so many letters, with their word breaks "
                "and the same without\n"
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
            const std::string verdict = Verdict(met(cell.words.Share(), target) &&
                                                cell.words.solved >= cell.letters.solved);
            std::printf("| %s | %zu | %zu | %s | %s: %s | %s | %s | %s | %s | %s | %s | %s |\n",
                        sources[s].c_str(), kSourceLengths[l], cell.words.texts,
                        cell.words.Solved().c_str(), TargetText(target, true).c_str(),
                        verdict.c_str(), cell.words.Sure().c_str(), cell.words.Misses().c_str(),
                        cell.letters.Solved().c_str(), cell.letters.Sure().c_str(),
                        cell.letters.Misses().c_str(), cell.peers.Solved().c_str(),
                        cell.words.MedianTime().c_str());
            rows.push_back({"solve with word breaks: " + sources[s] + ", " +
                                std::to_string(kSourceLengths[l]) + " letters, solved (" +
                                std::to_string(cell.words.texts) + " texts)",
                            cell.words.Solved(),
                            "without " + cell.letters.Solved() + ", peers " + cell.peers.Solved(),
                            "sure / right " + cell.words.Sure() + ", misses model / search " +
                                cell.words.Misses(),
                            TargetText(target, true), verdict});
        }
    ReportResultRows(rows);
    return 0;
}

} // namespace

constexpr std::size_t kCribTextLength = 20, kCribLength = 5;
constexpr double kCribTarget = 0.90;

// Per source, texts of kCribTextLength letters from random points of its documents, each under a
// fresh random pairing, solved with a known word of kCribLength letters from it and without.
void CribTable(const std::map<std::string, std::vector<Text>>& sources, const LanguageModel& model,
               const SolverOptions& options, std::size_t perSource, std::vector<ResultRow>& rows) {
    std::printf("\n%zu letters with a known word of %zu\n%-24s %6s %9s %9s %9s %9s %7s\n",
                kCribTextLength, kCribLength, "source", "texts", "solved", "without", "sure",
                "sure ok", "places");
    for (const auto& [source, documents] : sources) {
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
        rows.push_back({"solve --crib, " + source + ": 20 letters, a word of 5, solved",
                        Percent(solved / n), "without " + Percent(without / n),
                        "sure " + Percent(sure / n), "≥ " + Percent(kCribTarget),
                        Verdict(solved / n >= kCribTarget - 1e-9)});
    }
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--per-source")
        return PerSource(argc > 2 ? std::size_t(std::atoi(argv[2])) : 500);
    std::string split = "test";
    int arg = 1;
    if (argc > arg + 1 && std::string(argv[arg]) == "--split") {
        split = argv[arg + 1];
        arg += 2;
    }
    const std::size_t perLength = argc > arg ? std::size_t(std::atoi(argv[arg])) : 1000;
    const bool peers = !std::getenv("KC_BENCH_NO_PEERS");
    const LanguageModel model = LanguageModel::Open(KC_LANGUAGE_MODEL);
    const std::map<std::string, std::vector<Text>> sources = ReadHeldOut(KC_HELD_OUT_TEXT, split);
    std::vector<Text> heldOut;
    for (const auto& [source, documents] : sources)
        heldOut.insert(heldOut.end(), documents.begin(), documents.end());
    const QuadgramFitness fitness(peers ? ReadLines(KC_TRAINING_TEXT) : std::vector<Text>{});
    SolverOptions options;
    options.seconds = kCapSeconds;

    std::printf("held-out documents of the %s split: %zu\n", split.c_str(), heldOut.size());
    std::vector<ResultRow> rows;
    SolverOptions cribOptions = options;
    cribOptions.threads = 1;
    if (const char* restarts = std::getenv("KC_BENCH_CRIB_RESTARTS")) {
        cribOptions.maxRestarts = std::atoi(restarts);
        cribOptions.seconds = 1e6;
    }
    if (std::getenv("KC_BENCH_CRIB_ONLY")) {
        CribTable(sources, model, cribOptions, std::max<std::size_t>(perLength, 1), rows);
        ReportResultRows(rows);
        return 0;
    }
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

    // The sure table: per source and length, how many texts are flagged sure and how many of
    // those are right letter for letter.
    std::vector<SureCase> cases = SureCases(sources);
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
                << '\t' << c.gap << '\t' << c.plain << '\t' << c.found << '\n';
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
    for (const auto& [source, documents] : sources) {
        std::printf("%-24s", source.c_str());
        double worstRight = 1, flaggedAt60 = 0;
        std::size_t flaggedAll = 0;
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
            if (length == 60)
                flaggedAt60 = flagged;
            char cell[64];
            std::snprintf(cell, sizeof cell, "%zu %3.0f%% %5.1f%%", texts, flagged * 100,
                          precision * 100);
            std::printf(" %17s", cell);
        }
        std::printf("\n");
        rows.push_back({"sure, " + source + ": right at its worst length", Percent(worstRight),
                        "flagged " + std::to_string(flaggedAll), "", "≥ 99.5 %",
                        Verdict(worstRight >= kSureRight - 1e-9)});
        rows.push_back({"sure, " + source + ": flagged at 60 letters", Percent(flaggedAt60), "", "",
                        "≥ 85 %", Verdict(flaggedAt60 >= kFlaggedAt60 - 1e-9)});
    }
    CribTable(sources, model, cribOptions, perLength, rows);
    ReportResultRows(rows);
    return 0;
}
