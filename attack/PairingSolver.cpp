#include "PairingSolver.h"

#include "TextNGrams.h"
#include "TextStatistics.h"
#include "WordScore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <numeric>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Perturbation rounds from one fresh random key before the next, and the random moves that
// each makes before climbing again.
constexpr int kRoundsPerRestart = 20;
constexpr int kKicks = 3;
// Candidates kept for the runner-up and the list of the best.
constexpr std::size_t kKeptCandidates = 32;
// Decodings that differ in fewer than this share of the letters count as the same answer.
constexpr double kNearlyAlike = 0.05;
// Below this many letters the candidates are ranked again with their words, weighed so, and
// the best (below kShortText letters the best few) climb on by that rank for at most so many
// moves.
constexpr double kRerankBelow = 70;
constexpr double kWordWeight = 0.5;
constexpr int kWordClimbSteps = 10;
constexpr std::size_t kWordClimbed = 4;
// Below this many letters the gap that makes a result sure grows, with this power of the
// shortfall: the 6-gram ranking spreads the scores of short texts wider than the 5-grams did.
constexpr double kShortText = 40;
constexpr double kShortTextGrowth = 5;
// The least log-probability per letter, in nats, of a decoding that reads as German: of the
// held-out German texts of 60 letters 99.5 % score above -2.4, the best decodings of random
// letters below -3.1.
constexpr double kLeastGermanPerLetter = -2.7;
// The share of the time cap that the search may take.
constexpr double kSearchShare = 0.97;
// The most frequent 5-grams of a long text that the search scores with.
constexpr std::size_t kSearchedFiveGrams = 1500;

// A move swaps partners between two pairs: {a,b} {c,d} become {a,c} {b,d} or {a,d} {b,c}.
struct Move {
    int a, b, c, d;
};

void Apply(Pairing& key, const Move& move) {
    key[move.a] = std::uint8_t(move.c);
    key[move.c] = std::uint8_t(move.a);
    key[move.b] = std::uint8_t(move.d);
    key[move.d] = std::uint8_t(move.b);
}

// The moves from key, in a fixed order: every two pairs, both ways.
std::vector<Move> MovesFrom(const Pairing& key) {
    int first[13], count = 0;
    for (int x = 0; x < 26; ++x)
        if (x < key[x])
            first[count++] = x;
    std::vector<Move> moves;
    for (int i = 0; i < 13; ++i)
        for (int j = i + 1; j < 13; ++j) {
            const int a = first[i], b = key[a], c = first[j], d = key[c];
            moves.push_back({a, b, c, d});
            moves.push_back({a, b, d, c});
        }
    return moves;
}

// How many letters of the text the move decodes otherwise.
std::uint64_t Changed(const Pairing& key, const Move& move, const LetterCounts& letters) {
    Pairing moved = key;
    Apply(moved, move);
    std::uint64_t changed = 0;
    for (const int x : {move.a, move.b, move.c, move.d})
        changed += moved[x] != key[x] ? letters[x] : 0;
    return changed;
}

// How many letters of the text two pairings decode differently.
std::uint64_t Differing(const Pairing& one, const Pairing& other, const LetterCounts& letters) {
    std::uint64_t differing = 0;
    for (int x = 0; x < 26; ++x)
        differing += one[x] != other[x] ? letters[x] : 0;
    return differing;
}

std::uint32_t MaskOf(const Move& move) {
    return 1u << move.a | 1u << move.b | 1u << move.c | 1u << move.d;
}

// Climbing on one key, with each n-gram's score kept so that a move costs only
// the n-grams holding its four letters.
class Climber {
public:
    explicit Climber(const TextNGrams& grams) : grams_(grams) {
        for (int x = 0; x < 26; ++x)
            if (grams.Letters()[x])
                present_ |= 1u << x;
    }

    void Start(const Pairing& key) {
        key_ = key;
        grams_.ScoreEach(key_, scores_);
        total_ = 0;
        for (const std::int64_t s : scores_)
            total_ += s;
    }

    // The change of the score that the move would bring.
    std::int64_t Delta(const Move& move) {
        const std::uint32_t mask = MaskOf(move) & present_;
        if (!mask)
            return 0;
        Pairing trial = key_;
        Apply(trial, move);
        grams_.NGramsWith(mask, touched_);
        std::int64_t delta = 0;
        for (const std::uint32_t k : touched_)
            delta += grams_.ScoreOf(k, trial) - scores_[k];
        return delta;
    }

    void Make(const Move& move) {
        Apply(key_, move);
        const std::uint32_t mask = MaskOf(move) & present_;
        grams_.NGramsWith(mask, touched_);
        for (const std::uint32_t k : touched_) {
            const std::int64_t score = grams_.ScoreOf(k, key_);
            total_ += score - scores_[k];
            scores_[k] = score;
        }
    }

    // Climbs to a local optimum, or until stop() says so, making the first move that gains.
    // The scan goes on where the last one stopped: cheaper than the steepest move, and it
    // reached the best pairing from more random keys.
    template <typename Stop> void Climb(const Stop& stop) {
        std::size_t from = 0;
        while (!stop()) {
            const std::vector<Move> moves = MovesFrom(key_);
            bool gained = false;
            // On a long text one scan takes a while: the clock is read every few moves.
            for (std::size_t m = 0; m < moves.size() && !gained && (m % 16 || !stop()); ++m) {
                const Move& move = moves[(from + m) % moves.size()];
                if (Delta(move) > 0) {
                    Make(move);
                    from = (from + m + 1) % moves.size();
                    gained = true;
                }
            }
            if (!gained)
                return;
        }
    }

    // The best of the pairings one move away that decode differently at least `fewest` of the
    // text's letters (letters[x]: how often x occurs in it), by rank(pairing, score), with its
    // rank; INT64_MIN for none.
    template <typename Rank>
    std::pair<std::int64_t, Pairing> BestNeighbour(const LetterCounts& letters,
                                                   std::uint64_t fewest, const Rank& rank) {
        std::pair<std::int64_t, Pairing> best{INT64_MIN, key_};
        for (const Move& move : MovesFrom(key_)) {
            if (Changed(key_, move, letters) < fewest)
                continue;
            Pairing moved = key_;
            Apply(moved, move);
            const std::int64_t ranked = rank(moved, total_ + Delta(move));
            if (ranked > best.first)
                best = {ranked, moved};
        }
        return best;
    }

    const Pairing& Key() const { return key_; }
    std::int64_t Total() const { return total_; }

private:
    const TextNGrams& grams_;
    std::uint32_t present_ = 0;
    Pairing key_{};
    std::vector<std::int64_t> scores_;
    std::int64_t total_ = 0;
    std::vector<std::uint32_t> touched_;
};

struct RestartResult {
    Pairing best{};
    std::int64_t score = INT64_MIN;
    std::map<Pairing, std::int64_t> optima; // every local optimum it reached
    bool whole = true;                      // not cut short by a stop
};

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// One climb from a fresh random key: climb, then again and again from the best so far after
// two random moves, keeping the result when it is not worse.
template <typename Stop>
RestartResult Restart(const TextNGrams& grams, std::uint64_t seed, int index, const Stop& stop) {
    std::mt19937_64 random(SplitMix(seed ^ SplitMix(std::uint64_t(index))));
    Climber climber(grams);
    RestartResult result;
    auto record = [&] {
        const Pairing key = CanonicalPairing(climber.Key(), grams.Letters());
        result.optima.emplace(key, climber.Total());
        if (climber.Total() >= result.score) {
            result.score = climber.Total();
            result.best = key;
        }
    };
    climber.Start(RandomPairing(random));
    climber.Climb(stop);
    record();
    for (int round = 0; round < kRoundsPerRestart && !stop(); ++round) {
        Pairing trial = result.best;
        for (int k = 0; k < kKicks; ++k) {
            const std::vector<Move> moves = MovesFrom(trial);
            Apply(trial, moves[random() % moves.size()]);
        }
        climber.Start(trial);
        climber.Climb(stop);
        record();
    }
    result.whole = !stop();
    return result;
}

// The restarts' results taken in the order of their index, so that where the search stops does
// not hang on which thread finished first.
class Tally {
public:
    Tally(int agreements, int maxRestarts) : agreements_(agreements), maxRestarts_(maxRestarts) {}

    // Takes a restart's result; true when the search is done.
    bool Add(int index, RestartResult result) {
        std::lock_guard lock(mutex_);
        pending_.emplace(index, std::move(result));
        while (!done_ && !pending_.empty() && pending_.begin()->first == next_) {
            Fold(pending_.begin()->second);
            pending_.erase(pending_.begin());
            ++next_;
            const bool agreed = endings_[best_] >= agreements_;
            agreed_ = agreed_ || agreed;
            done_ = agreed || (maxRestarts_ > 0 && next_ >= maxRestarts_);
        }
        return done_;
    }

    // After a stop on time: what finished out of order counts too.
    void TakeTheRest() {
        std::lock_guard lock(mutex_);
        if (done_)
            return;
        for (auto& [index, result] : pending_)
            Fold(result);
        next_ += int(pending_.size());
        pending_.clear();
    }

    bool Done() {
        std::lock_guard lock(mutex_);
        return done_;
    }

    const std::map<Pairing, std::int64_t>& Optima() const { return optima_; }
    int Restarts() const { return next_; }
    bool Agreed() const { return agreed_; }

private:
    void Fold(const RestartResult& result) {
        for (const auto& [key, score] : result.optima)
            optima_.emplace(key, score);
        if (result.score == INT64_MIN)
            return;
        if (result.whole)
            ++endings_[result.best];
        if (result.score > bestScore_) {
            bestScore_ = result.score;
            best_ = result.best;
        }
    }

    std::mutex mutex_;
    const int agreements_, maxRestarts_;
    std::map<int, RestartResult> pending_;
    int next_ = 0;
    bool done_ = false, agreed_ = false;
    std::map<Pairing, std::int64_t> optima_;
    std::map<Pairing, int> endings_;
    Pairing best_{};
    std::int64_t bestScore_ = INT64_MIN;
};

} // namespace

SolverResult SolvePairing(std::string_view cipherText, const LanguageModel& model,
                          const SolverOptions& options) {
    // The cap holds the whole call: the search stops early enough for the scoring after it.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(options.seconds * kSearchShare));
    SolverResult result;
    const TextNGrams grams(cipherText, model, kSearchedFiveGrams);
    result.present = grams.Letters();
    if (grams.size() == 0)
        return result;

    Tally tally(std::max(1, options.agreements), options.maxRestarts);
    std::atomic<bool> stopped = false;
    std::atomic<int> nextIndex = 0;
    const auto stop = [&] {
        if (!stopped.load(std::memory_order_relaxed) && Clock::now() >= deadline)
            stopped = true;
        return stopped.load(std::memory_order_relaxed);
    };
    const auto work = [&] {
        while (!stop()) {
            const int index = nextIndex++;
            if (options.maxRestarts > 0 && index >= options.maxRestarts)
                return;
            if (tally.Add(index, Restart(grams, options.seed, index, stop)))
                stopped = true;
        }
    };
    const int threads = options.threads > 0
                            ? options.threads
                            : int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (int k = 1; k < threads; ++k)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    tally.TakeTheRest();

    const LetterCounts letters = CountLetters(cipherText);
    const double length = double(std::accumulate(letters.begin(), letters.end(), std::uint64_t(0)));
    // Below kRerankBelow letters the best candidates are ranked again by the 6-gram layer and
    // the words they read as: there a wrong text often scores above the right one by its
    // 5-grams alone.
    const bool rerank = length < kRerankBelow;
    const auto rank = [&](const Pairing& key, std::int64_t score) {
        if (!rerank)
            return score;
        const Text plain = ApplyPairing(key, cipherText);
        return model.TopOrderLogProbability(plain) +
               std::int64_t(kWordWeight * double(WordScore(plain, model)));
    };
    const auto better = [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first > y.first : x.second < y.second;
    };
    std::vector<std::pair<std::int64_t, Pairing>> ranked;
    for (const auto& [key, score] : tally.Optima())
        ranked.emplace_back(score, key);
    std::sort(ranked.begin(), ranked.end(), better);
    if (ranked.size() > kKeptCandidates)
        ranked.resize(kKeptCandidates);
    Climber climber(grams);
    if (rerank) {
        for (auto& [score, key] : ranked)
            score = rank(key, score);
        std::sort(ranked.begin(), ranked.end(), better);
        // The words may favour a pairing next to one of the best: climb on to it; from the best
        // few in a short text, where the order of the search's candidates says least.
        const std::size_t climbedFrom = length < kShortText ? kWordClimbed : 1;
        std::vector<std::pair<std::int64_t, Pairing>> climbed;
        for (std::size_t c = 0; c < std::min(ranked.size(), climbedFrom); ++c) {
            std::pair<std::int64_t, Pairing> current = ranked[c];
            for (int step = 0; step < kWordClimbSteps; ++step) {
                climber.Start(current.second);
                const auto [score, key] = climber.BestNeighbour(letters, 1, rank);
                if (score <= current.first)
                    break;
                current = {score, CanonicalPairing(key, grams.Letters())};
            }
            climbed.push_back(current);
        }
        for (const auto& entry : climbed) {
            std::erase_if(ranked, [&](const auto& other) { return other.second == entry.second; });
            ranked.push_back(entry);
        }
        std::sort(ranked.begin(), ranked.end(), better);
        if (ranked.size() > kKeptCandidates)
            ranked.resize(kKeptCandidates);
    }
    // A long text's candidates are scored on all of it for the result.
    const bool shortened = grams.Shortened();
    const TextNGrams all(shortened ? cipherText : std::string_view(), model);
    for (const auto& [score, key] : ranked)
        result.candidates.push_back({key, (shortened ? all.Score(key) : score) / kLogScale});

    // The runner-up is the best pairing found, or one move from the best, that decodes more
    // than a few letters otherwise: one that differs in a rare letter alone would count the
    // best as unsure while it is as good as right.
    const std::uint64_t fewest =
        std::max<std::uint64_t>(1, std::uint64_t(std::ceil(length * kNearlyAlike)));
    climber.Start(ranked.front().second);
    std::int64_t runnerUp = climber.BestNeighbour(letters, fewest, rank).first;
    for (std::size_t k = 1; k < ranked.size(); ++k)
        if (Differing(ranked[k].second, ranked.front().second, letters) >= fewest)
            runnerUp = std::max(runnerUp, ranked[k].first);
    result.gap = runnerUp == INT64_MIN ? 1e9 : (ranked.front().first - runnerUp) / kLogScale;
    const std::int64_t letterScore = (shortened ? all : grams).Score(ranked.front().second);
    result.readsAsGerman = letterScore / kLogScale / length >= kLeastGermanPerLetter;
    result.sure = result.readsAsGerman &&
                  result.gap >= options.sureGap *
                                    std::max(1.0, std::pow(kShortText / length, kShortTextGrowth));
    result.restarts = tally.Restarts();
    result.agreed = tally.Agreed();
    return result;
}
