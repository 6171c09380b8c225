#include "LanguageModel.h"
#include "Median.h"
#include "Pairing.h"
#include "PairingSolver.h"
#include "QuadgramHillClimb.h"
#include "ResultTable.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Breaking the cipher from the cipher text alone, on held-out German: texts of each length cut
// from documents the model never saw, each under a fresh random pairing, solved one thread
// each with a cap of one second, the texts side by side. Beside it the peers' method on the same
// texts. Usage: solver_benchmarks [TEXTS-PER-LENGTH]; a thousand by default, so that one text
// moves a share by a tenth of a point and the 99.5 % target can be told from 99 %.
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

double RightShare(const Text& found, const Text& plain) {
    std::size_t right = 0;
    for (std::size_t k = 0; k < plain.size(); ++k)
        right += found[k] == plain[k];
    return double(right) / double(plain.size());
}

struct Outcome {
    bool solved = false;
    bool sure = false;
    double seconds = 0;
    bool peerSolved = false;
};

// Runs job(k) for k < count on all cores but one.
template <typename Job> void InParallel(std::size_t count, const Job& job) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> threads;
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency()) - 1;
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

// The sources of the model, as the builder names them.
std::vector<std::string> ModelSources() {
    std::vector<std::string> sources;
    std::istringstream list(KC_MODEL_SOURCES);
    for (std::string source; std::getline(list, source, ',');)
        sources.push_back(source);
    return sources;
}

std::string TestDocuments(const std::string& source) {
    return std::string(KC_HELD_OUT_DIR) + "/" + source + ".test.txt";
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
            five -= order < kModelOrder
                        ? model.StartLogProbability(order, code % NGramCodes(order))
                        : model.LogProbability(order, code % NGramCodes(kModelOrder));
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

int PerSource(std::size_t perLength) {
    const char* beforePath = std::getenv("KC_BENCH_BEFORE");
    const LanguageModel after(ReadLanguageModelFile(KC_LANGUAGE_MODEL));
    const std::optional<LanguageModel> before =
        beforePath ? std::optional<LanguageModel>(ReadLanguageModelFile(beforePath)) : std::nullopt;
    std::vector<std::string> sources = ModelSources();
    if (const char* only = std::getenv("KC_BENCH_SOURCE"))
        sources = {only};
    constexpr std::size_t kLengths[] = {20, 30, 40, 60};
    // The targets for every source, at each length.
    constexpr double kSourceTargets[] = {0.75, 0.92, 0.98, 0.995};

    struct Job {
        std::size_t source, length;
        Text plain;
        Outcome after, before;
    };
    std::vector<Job> jobs;
    std::vector<ResultRow> rows;
    std::printf("%-28s %9s %9s %9s %9s\n", "bits per letter", "5-gram", "6-gram", "before 5",
                "before 6");
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const std::vector<Text> documents = ReadLines(TestDocuments(sources[s]).c_str());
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
        for (std::size_t l = 0; l < std::size(kLengths); ++l) {
            std::mt19937_64 random(1000 * (s + 1) + kLengths[l]);
            for (Text& plain : Passages(documents, kLengths[l], perLength, random))
                jobs.push_back({s, l, std::move(plain), {}, {}});
        }
    }

    SolverOptions options;
    options.seconds = kCapSeconds;
    // A cap of restarts in place of the time: the same result however loaded the machine is.
    if (const char* restarts = std::getenv("KC_BENCH_RESTARTS")) {
        options.maxRestarts = std::atoi(restarts);
        options.seconds = kRestartCapSeconds;
    }
    const auto solve = [&](const LanguageModel& model, const Text& cipher, const Text& plain,
                           std::uint64_t seed, Outcome& outcome) {
        SolverOptions mine = options;
        mine.seed = seed;
        const auto start = std::chrono::steady_clock::now();
        const SolverResult result = SolvePairing(cipher, model, mine);
        outcome.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        outcome.solved = RightShare(ApplyPairing(result.candidates.front().pairing, cipher),
                                    plain) >= kRightShare;
        outcome.sure = result.sure;
    };
    InParallel(jobs.size(), [&](std::size_t k) {
        Job& job = jobs[k];
        std::mt19937_64 draw(k * 7919 + 1);
        const Text cipher = ApplyPairing(RandomPairing(draw), job.plain);
        // Under both models in turn, so that both meet the same load.
        solve(after, cipher, job.plain, k + 1, job.after);
        if (before)
            solve(*before, cipher, job.plain, k + 1, job.before);
    });

    std::printf("\n%-28s %6s %6s %9s %9s %9s %9s %9s\n", "source", "length", "texts", "solved",
                "sure", "sure ok", "median", "before");
    for (std::size_t s = 0; s < sources.size(); ++s)
        for (std::size_t l = 0; l < std::size(kLengths); ++l) {
            std::size_t texts = 0, solved = 0, sure = 0, sureRight = 0, solvedBefore = 0;
            std::vector<double> seconds;
            for (const Job& job : jobs)
                if (job.source == s && job.length == l) {
                    ++texts;
                    solved += job.after.solved;
                    sure += job.after.sure;
                    sureRight += job.after.sure && job.after.solved;
                    solvedBefore += job.before.solved;
                    seconds.push_back(job.after.seconds);
                }
            if (texts == 0)
                continue;
            const double n = double(texts), share = double(solved) / n;
            const double precision = sure ? double(sureRight) / double(sure) : 1.0;
            std::printf("%-28s %6zu %6zu %9s %9s %9s %6.0f ms %9s\n", sources[s].c_str(),
                        kLengths[l], texts, Percent(share).c_str(), Percent(sure / n).c_str(),
                        Percent(precision).c_str(), Median(seconds) * 1e3,
                        before ? Percent(solvedBefore / n).c_str() : "");
            rows.push_back({"solve: " + sources[s] + ", " + std::to_string(kLengths[l]) +
                                " letters, solved (" + std::to_string(texts) + " texts)",
                            Percent(share), before ? "before " + Percent(solvedBefore / n) : "",
                            "sure " + Percent(sure / n) + ", right " + Percent(precision),
                            "≥ " + Percent(kSourceTargets[l]),
                            Verdict(share >= kSourceTargets[l] - 1e-9)});
        }
    ReportResultRows(rows);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--per-source")
        return PerSource(argc > 2 ? std::size_t(std::atoi(argv[2])) : 500);
    const std::size_t perLength = argc > 1 ? std::size_t(std::atoi(argv[1])) : 1000;
    const bool peers = !std::getenv("KC_BENCH_NO_PEERS");
    const LanguageModel model(ReadLanguageModelFile(KC_LANGUAGE_MODEL));
    // The test documents of every source; the development ones fitted the model's weights.
    std::vector<Text> heldOut;
    for (const std::string& source : ModelSources())
        for (Text& document : ReadLines(TestDocuments(source).c_str()))
            heldOut.push_back(std::move(document));
    const QuadgramFitness fitness(peers ? ReadLines(KC_TRAINING_TEXT) : std::vector<Text>{});
    SolverOptions options;
    options.seconds = kCapSeconds;
    if (const char* gap = std::getenv("KC_SURE_GAP"))
        options.sureGap = std::atof(gap);

    std::vector<ResultRow> rows;
    std::size_t allSure = 0, allSureRight = 0;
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
            sureRight += outcome.sure && outcome.solved;
            peerSolved += outcome.peerSolved;
            seconds.push_back(outcome.seconds);
        }
        allSure += sure;
        allSureRight += sureRight;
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
        rows.push_back({name + "sure: right", Percent(precision), "flagged " + Percent(sure / n),
                        "", "≥ 98 %", Verdict(precision >= 0.98)});
        if (length == 40)
            rows.push_back({name + "sure: flagged", Percent(sure / n), "", "", "≥ 90 %",
                            Verdict(sure / n >= 0.9)});
    }

    const double allPrecision = allSure ? double(allSureRight) / double(allSure) : 1.0;
    rows.push_back({"solve: all lengths, sure: right", Percent(allPrecision),
                    "flagged " + std::to_string(allSure), "", "≥ 98 %",
                    Verdict(allPrecision >= 0.98)});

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
    ReportResultRows(rows);
    return 0;
}
