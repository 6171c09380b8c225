#include "PairingSolver.h"

#include "TextNGrams.h"
#include "TextStatistics.h"
#include "Threads.h"
#include "WordScore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <numeric>
#include <span>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Perturbation rounds from one fresh random key before the next, and the random moves that
// each makes before climbing again.
constexpr int kRoundsPerRestart = 20;
constexpr int kKicks = 3;
// Candidates kept for the list of the best.
constexpr std::size_t kKeptCandidates = 32;
// The rivals of a new best are taken in at most so many times.
constexpr int kRivalRounds = 3;
// Below this many letters the candidates are ranked again by the 6-gram layer, the 5-grams and
// their words, weighed so, and the best (below kShortText letters the best few) climb on by
// that rank for at most so many moves. Half the 5-grams beside half the 6-grams solved as many
// held-out texts as the 6-grams alone, and the wrong answers that the words favour by far came
// out sure less often.
constexpr double kRerankBelow = 70;
constexpr double kSixGramWeight = 0.5;
constexpr double kFiveGramWeight = 0.5;
constexpr double kWordWeight = 0.5;
constexpr int kWordClimbSteps = 10;
constexpr std::size_t kWordClimbed = 4;
// Below this many letters the best few climb on by the words.
constexpr double kShortText = 40;
// The least log-probability per letter, in nats, of a decoding that reads as German: of the
// held-out German texts of 60 letters 99.5 % score above -2.4, the best decodings of random
// letters below -3.1.
constexpr double kLeastGermanPerLetter = -2.7;
// The share of the time cap that the search may take.
constexpr double kSearchShare = 0.97;
// The most frequent 5-grams of a long text that the search scores with.
constexpr std::size_t kSearchedFiveGrams = 1500;
// A pair whose two letters the text holds at most so many times is rare: its other readings are
// weighed two moves away too, and it needs the wider margin of SureMargin.
constexpr int kRarePair = 3;
// A text is judged by the evidence it holds that differs (TextNGrams::DistinctShare): its
// margins and letter counts as that share of them, its length as so many letters. Of fewer than
// the shortest length the sure margins were chosen at, it is never sure: so a text that
// repeats one word is not, however often. German text repeats few runs of 8 symbols: on the dev
// split the share of texts flagged sure moved by a few points at most, all of them right.
constexpr double kLeastSureLetters = 20;
// Up to this many placings of known words the search takes them all in turn; of more, those
// of which the best key of a search without them makes the most pairs.
constexpr std::size_t kSearchedPlacings = 64;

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

// The letters of fixed pairs, as a mask.
std::uint32_t MaskOf(const FixedPairs& fixed) {
    std::uint32_t mask = 0;
    for (int x = 0; x < 26; ++x)
        if (fixed[x] != kOpenPartner)
            mask |= 1u << x;
    return mask;
}

// The moves from key that leave the fixed letters' pairs as they are, in a fixed order: every
// two other pairs, both ways.
std::vector<Move> MovesFrom(const Pairing& key, std::uint32_t fixed = 0) {
    int first[13], count = 0;
    for (int x = 0; x < 26; ++x)
        if (x < key[x] && !(fixed >> x & 1))
            first[count++] = x;
    std::vector<Move> moves;
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const int a = first[i], b = key[a], c = first[j], d = key[c];
            moves.push_back({a, b, c, d});
            moves.push_back({a, b, d, c});
        }
    return moves;
}

std::uint32_t MaskOf(const Move& move) {
    return 1u << move.a | 1u << move.b | 1u << move.c | 1u << move.d;
}

// Climbing on one key, with each n-gram's score kept so that a move costs only
// the n-grams holding its four letters.
class Climber {
public:
    explicit Climber(const TextNGrams& grams, std::uint32_t fixed = 0)
        : grams_(grams), fixed_(fixed) {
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
            const std::vector<Move> moves = MovesFrom(key_, fixed_);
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

    // Every pairing one move away, with its score.
    std::vector<std::pair<std::int64_t, Pairing>> Neighbours() {
        std::vector<std::pair<std::int64_t, Pairing>> neighbours;
        for (const Move& move : MovesFrom(key_, fixed_)) {
            Pairing moved = key_;
            Apply(moved, move);
            neighbours.emplace_back(total_ + Delta(move), moved);
        }
        return neighbours;
    }

    const Pairing& Key() const { return key_; }
    std::int64_t Total() const { return total_; }

private:
    const TextNGrams& grams_;
    const std::uint32_t fixed_;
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

// One climb from a fresh random key that keeps the fixed pairs: climb, then again and again
// from the best so far after a few random moves, keeping the result when it is not worse. With
// wholeFirstClimb the first climb reaches its local optimum whatever stop() says, so that the
// search has a result.
template <typename Stop>
RestartResult Restart(const TextNGrams& grams, std::uint64_t seed, int index, const Stop& stop,
                      bool wholeFirstClimb, const FixedPairs& fixed) {
    std::mt19937_64 random(SplitMix(seed ^ SplitMix(std::uint64_t(index))));
    const std::uint32_t fixedMask = MaskOf(fixed);
    Climber climber(grams, fixedMask);
    RestartResult result;
    auto record = [&] {
        const Pairing key = CanonicalPairing(climber.Key(), grams.Letters());
        result.optima.emplace(key, climber.Total());
        if (climber.Total() >= result.score) {
            result.score = climber.Total();
            result.best = key;
        }
    };
    climber.Start(RandomPairing(random, fixed));
    if (wholeFirstClimb)
        climber.Climb([] { return false; });
    else
        climber.Climb(stop);
    record();
    for (int round = 0; round < kRoundsPerRestart && !stop(); ++round) {
        Pairing trial = result.best;
        for (int k = 0; k < kKicks; ++k) {
            const std::vector<Move> moves = MovesFrom(trial, fixedMask);
            if (moves.empty())
                break;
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
    // Counts from the restart first; with stopOnAgreement, done once enough climbs agree.
    Tally(int agreements, int maxRestarts, int first, bool stopOnAgreement)
        : agreements_(agreements), maxRestarts_(maxRestarts), stopOnAgreement_(stopOnAgreement),
          next_(first), first_(first) {}

    // Takes a restart's result; true when the search is done.
    bool Add(int index, RestartResult result) {
        std::lock_guard lock(mutex_);
        pending_.emplace(index, std::move(result));
        while (!done_ && !pending_.empty() && pending_.begin()->first == next_) {
            Fold(pending_.begin()->second);
            pending_.erase(pending_.begin());
            ++next_;
            done_ = (stopOnAgreement_ && Agreed()) || (maxRestarts_ > 0 && next_ >= maxRestarts_);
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
    int Restarts() const { return next_ - first_; }
    // Whether enough climbs from fresh keys ended on the best pairing found.
    bool Agreed() const {
        const auto endings = endings_.find(best_);
        return endings != endings_.end() && endings->second >= agreements_;
    }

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
    const bool stopOnAgreement_;
    std::map<int, RestartResult> pending_;
    int next_, first_;
    bool done_ = false;
    std::map<Pairing, std::int64_t> optima_;
    std::map<Pairing, int> endings_;
    Pairing best_{};
    std::int64_t bestScore_ = INT64_MIN;
};

// What the search found: every local optimum it reached, with its score.
struct SearchOutcome {
    std::map<Pairing, std::int64_t> optima;
    int restarts = 0;
    bool agreed = false;
};

// Where a search starts and whether it stops on agreement: the first search from restart 0,
// stopping once its climbs agree; one that goes on after it, from where it ended, to the cap.
struct SearchStage {
    int first = 0;
    bool stopOnAgreement = true;
};

// Climbs from fresh random keys, side by side, until enough of them agree (where the stage
// stops so), the restart cap or the deadline. The first climb always completes, however early
// the deadline. The restarts take the placings in turn, each keeping its fixed pairs; a restart
// cap lets each have one.
SearchOutcome Search(const TextNGrams& grams, const SolverOptions& options,
                     const std::vector<FixedPairs>& placings, Clock::time_point deadline,
                     SearchStage stage) {
    const int maxRestarts =
        options.maxRestarts > 0 ? std::max(options.maxRestarts, int(placings.size())) : 0;
    Tally tally(std::max(1, options.agreements), maxRestarts, stage.first, stage.stopOnAgreement);
    std::atomic<bool> stopped = false;
    std::atomic<int> nextIndex = stage.first;
    const auto stop = [&] {
        if (!stopped.load(std::memory_order_relaxed) &&
            (Clock::now() >= deadline ||
             (options.cancel && options.cancel->load(std::memory_order_relaxed))))
            stopped = true;
        return stopped.load(std::memory_order_relaxed);
    };
    const auto work = [&] {
        for (int index; (index = nextIndex++) == 0 || !stop();) {
            if (maxRestarts > 0 && index >= maxRestarts)
                return;
            const FixedPairs& fixed = placings[std::size_t(index) % placings.size()];
            if (tally.Add(index, Restart(grams, options.seed, options.firstRestart + index, stop,
                                         index == 0, fixed)))
                stopped = true;
        }
    };
    RunOnThreads(options.threads > 0 ? options.threads : AvailableThreads(), work);
    tally.TakeTheRest();
    return {tally.Optima(), tally.Restarts(), tally.Agreed()};
}

// Whether key keeps one of the placings; with none, every key does.
bool KeepsOne(const Pairing& key, const std::vector<FixedPairs>& placings) {
    return placings.empty() || std::any_of(placings.begin(), placings.end(),
                                           [&](const auto& p) { return Keeps(key, p); });
}

// The search within the keys that keep one of the options' placings. Of many, it searches
// without them in the first half of the time, and then, unless the best key found keeps one,
// within those nearest that key.
SearchOutcome SearchPlacings(const TextNGrams& grams, const SolverOptions& options,
                             Clock::time_point deadline, SearchStage stage) {
    const std::vector<FixedPairs>& placings = options.placings;
    if (placings.size() <= kSearchedPlacings)
        return Search(grams, options, placings.empty() ? std::vector{kNoFixedPairs} : placings,
                      deadline, stage);
    const Clock::time_point now = Clock::now();
    const SearchOutcome free =
        Search(grams, options, {kNoFixedPairs}, now + (deadline - now) / 2, stage);
    if (free.optima.empty()) // a search that goes on, begun when the time was spent
        return free;
    const Pairing best =
        std::max_element(free.optima.begin(), free.optima.end(), [](const auto& x, const auto& y) {
            return x.second < y.second;
        })->first;
    // The best key found keeps one already: the search within them could find no better.
    if (KeepsOne(best, placings)) {
        SearchOutcome kept = free;
        std::erase_if(kept.optima,
                      [&](const auto& optimum) { return !KeepsOne(optimum.first, placings); });
        return kept;
    }
    const auto made = [&](const FixedPairs& fixed) {
        int pairs = 0;
        for (int x = 0; x < 26; ++x)
            pairs += fixed[x] != kOpenPartner && fixed[x] == best[x];
        return pairs;
    };
    std::vector<FixedPairs> nearest = placings;
    std::stable_sort(nearest.begin(), nearest.end(),
                     [&](const FixedPairs& x, const FixedPairs& y) { return made(x) > made(y); });
    nearest.resize(kSearchedPlacings);
    SearchOutcome kept = Search(grams, options, nearest, deadline, stage);
    for (const auto& [key, score] : free.optima)
        if (KeepsOne(key, placings))
            kept.optima.emplace(key, score);
    kept.restarts += free.restarts;
    return kept;
}

using Scored = std::pair<std::int64_t, Pairing>;

// The scale that the result's scores are on. Below kRerankBelow letters the 6-gram layer and
// the words the decoding reads as: there a wrong text often scores above the right one by its
// 5-grams alone. Else the 5-grams of the whole text, which a long text was not searched on. A
// text with word breaks has no 6-grams: its n-grams with breaks, and below kRerankBelow letters
// its words, each known or not.
class ResultScale {
public:
    ResultScale(std::string_view cipherText, const LanguageModel& model, const TextNGrams& searched,
                std::uint64_t letters, const std::vector<FixedPairs>& placings)
        : cipherText_(cipherText), model_(model), placings_(placings),
          rerank_(double(letters) < kRerankBelow),
          whole_(searched.Shortened() ? cipherText : std::string_view(), model),
          grams_(searched.Shortened() ? whole_ : searched), climber_(grams_) {}

    bool Reranks() const { return rerank_; }
    bool Breaks() const { return grams_.Breaks(); }

    std::int64_t Of(const Pairing& key) const {
        if (!rerank_)
            return grams_.Score(key);
        const Text plain = ApplyPairing(key, cipherText_);
        // A text with word breaks: its words are known exactly.
        if (grams_.Breaks())
            return grams_.Score(key) +
                   std::int64_t(kWordWeight * double(WholeWordScore(plain, model_)));
        return std::int64_t(kSixGramWeight * double(model_.TopOrderLogProbability(plain)) +
                            kFiveGramWeight * double(grams_.Score(key)) +
                            kWordWeight * double(WordScore(plain, model_)));
    }

    // The pairings one move from key that keep one of the placings, scored, each canonical for
    // the text.
    std::vector<Scored> Neighbours(const Pairing& key) {
        climber_.Start(key);
        std::vector<Scored> neighbours;
        for (auto [score, moved] : climber_.Neighbours()) {
            if (!KeepsOne(moved, placings_))
                continue;
            moved = CanonicalPairing(moved, grams_.Letters());
            neighbours.emplace_back(rerank_ ? Of(moved) : score, moved);
        }
        return neighbours;
    }

    // Of the pairings one move from key that keep the pairs of the kept letters and move a pair of
    // the touched ones, the best by the search's score, scored; key itself where there is none.
    Scored BestMoveFrom(const Pairing& key, std::uint32_t kept, std::uint32_t touched) {
        climber_.Start(key);
        Pairing moved = key;
        std::int64_t gain = INT64_MIN;
        for (const Move& move : MovesFrom(key, kept)) {
            if (!(MaskOf(move) & touched))
                continue;
            if (const std::int64_t delta = climber_.Delta(move); delta > gain) {
                gain = delta;
                moved = key;
                Apply(moved, move);
            }
        }
        moved = CanonicalPairing(moved, grams_.Letters());
        return {rerank_ ? Of(moved) : grams_.Score(moved), moved};
    }

    // The log-probability of the text decoded with key, per letter, in nats.
    double PerLetter(const Pairing& key, std::uint64_t letters) const {
        return double(grams_.Score(key)) / kLogScale / double(letters);
    }

private:
    std::string_view cipherText_;
    const LanguageModel& model_;
    const std::vector<FixedPairs>& placings_;
    bool rerank_;
    TextNGrams whole_;
    const TextNGrams& grams_;
    Climber climber_;
};

bool Better(const Scored& x, const Scored& y) {
    return x.first != y.first ? x.first > y.first : x.second < y.second;
}

// Sorts best first, each pairing once, and keeps the first `most`.
void SortAndKeep(std::vector<Scored>& ranked, std::size_t most) {
    std::sort(ranked.begin(), ranked.end(), Better);
    ranked.erase(std::unique(ranked.begin(), ranked.end(),
                             [](const Scored& x, const Scored& y) { return x.second == y.second; }),
                 ranked.end());
    if (ranked.size() > most)
        ranked.resize(most);
}

// The search's best optima, scored again on the result's scale.
std::vector<Scored> Rescored(const std::map<Pairing, std::int64_t>& optima,
                             const ResultScale& scale) {
    std::vector<Scored> ranked;
    for (const auto& [key, score] : optima)
        ranked.emplace_back(score, key);
    SortAndKeep(ranked, kKeptCandidates);
    for (auto& [score, key] : ranked)
        score = scale.Of(key);
    SortAndKeep(ranked, kKeptCandidates);
    return ranked;
}

// The words may favour a pairing next to one of the best: climbs on from the best (the best
// few in a very short text, where the order of the search's candidates says least) by the
// result's scale, for at most kWordClimbSteps moves.
void ClimbOnByWords(std::vector<Scored>& ranked, ResultScale& scale, std::uint64_t letters) {
    const std::size_t climbedFrom = double(letters) < kShortText ? kWordClimbed : 1;
    std::vector<Scored> climbed;
    for (std::size_t c = 0; c < std::min(ranked.size(), climbedFrom); ++c) {
        Scored current = ranked[c];
        for (int step = 0; step < kWordClimbSteps; ++step) {
            const std::vector<Scored> neighbours = scale.Neighbours(current.second);
            if (neighbours.empty())
                break;
            const Scored best = *std::min_element(neighbours.begin(), neighbours.end(), Better);
            if (best.first <= current.first)
                break;
            current = best;
        }
        climbed.push_back(current);
    }
    ranked.insert(ranked.end(), climbed.begin(), climbed.end());
    SortAndKeep(ranked, kKeptCandidates);
}

// The other readings of the best pairing's rare pairs two moves away: each move that pairs a
// rare pair's letter otherwise, followed by the best move of the other pair it made. A letter
// seen once is often read otherwise only so, where the first move alone makes the other two
// letters it changes read wrong.
std::vector<Scored> TwoMovesAway(const Pairing& best, const LetterCounts& counts,
                                 ResultScale& scale, const std::vector<FixedPairs>& placings) {
    const auto rare = [&](int x) {
        const std::uint64_t seen = counts[x] + counts[best[x]];
        return seen > 0 && seen <= std::uint64_t(kRarePair);
    };
    std::vector<Scored> readings;
    for (const Move& move : MovesFrom(best))
        for (const int x : {move.a, move.c}) {
            if (!rare(x))
                continue;
            Pairing moved = best;
            Apply(moved, move);
            const std::uint32_t kept = 1u << x | 1u << moved[x];
            const Scored reading = scale.BestMoveFrom(moved, kept, MaskOf(move) & ~kept);
            if (KeepsOne(reading.second, placings))
                readings.push_back(reading);
        }
    return readings;
}

// Takes in the rivals of the best pairing nearest to it, every pairing one move away (among them
// every other reading of a letter that the text holds once or twice, when the other letters of
// the two pairs that the move changes do not occur) and those of its rare pairs two moves away.
// When one of them scores above the best, the same from it, a few times.
void TakeInRivals(std::vector<Scored>& ranked, ResultScale& scale, const LetterCounts& counts,
                  const std::vector<FixedPairs>& placings) {
    for (int round = 0; round < kRivalRounds; ++round) {
        const Pairing best = ranked.front().second;
        const std::vector<Scored> rivals = scale.Neighbours(best);
        ranked.insert(ranked.end(), rivals.begin(), rivals.end());
        const std::vector<Scored> farther = TwoMovesAway(best, counts, scale, placings);
        ranked.insert(ranked.end(), farther.begin(), farther.end());
        SortAndKeep(ranked, SIZE_MAX);
        if (ranked.front().second == best)
            return;
    }
}

// Whether two pairings decode a cipher letter of the pair {x, partner of x} differently.
bool ReadsPairOtherwise(const Pairing& best, const Pairing& other, const LetterSet& present,
                        int x) {
    const int y = best[x];
    return (present[x] && other[x] != best[x]) || (present[y] && other[y] != best[y]);
}

// For each pair of the best key that the text decides, the best candidate that reads it
// otherwise, and by how much the best key scores above it; in the order of the pairs.
std::vector<PairMargin> PairMargins(const std::vector<Scored>& ranked, const LetterSet& present) {
    const Pairing& best = ranked.front().second;
    std::vector<PairMargin> margins;
    for (int x = 0; x < 26; ++x) {
        if (x > best[x] || !IsDetermined(best, present, x))
            continue;
        const auto other = std::find_if(ranked.begin() + 1, ranked.end(), [&](const Scored& c) {
            return ReadsPairOtherwise(best, c.second, present, x);
        });
        if (other != ranked.end())
            margins.push_back({x,
                               best[x],
                               double(ranked.front().first - other->first) / kLogScale,
                               {other->second, double(other->first) / kLogScale}});
    }
    return margins;
}

// The verdict on the best of the ranked pairings: the pairs whose margin is narrow for the text
// and for how often their letters occur are uncertain, and a text with one, one that does not
// read as German, one whose search did not agree, or one that holds too little that differs, is
// not sure. The margins and counts are weighed by the share of the text that differs.
void Judge(const std::vector<Scored>& ranked, const ResultScale& scale, const LetterCounts& counts,
           std::uint64_t letters, double distinct, SolverResult& result) {
    result.margins = PairMargins(ranked, result.present);
    const auto sureMargin = [&](double length, int occurrences) {
        return scale.Breaks() ? BreakSureMargin(length) : SureMargin(length, occurrences);
    };
    // The margins of a text scored by its 5-grams alone stand apart from those of a shorter one.
    const double evidence = double(letters) * distinct;
    const double length = scale.Reranks() ? evidence : std::max(evidence, kRerankBelow);
    for (const PairMargin& pair : result.margins) {
        const int occurrences = int(counts[pair.letter] + counts[pair.partner]);
        // The margins do not fall with the length everywhere: what a text repeats never asks
        // for less than its whole length would.
        const double least =
            std::max(sureMargin(length, int(std::lround(double(occurrences) * distinct))),
                     sureMargin(double(letters), occurrences));
        if (evidence < kLeastSureLetters || pair.margin * distinct < least)
            result.uncertain.push_back(pair);
    }
    result.gap =
        ranked.size() > 1 ? double(ranked[0].first - ranked[1].first) / kLogScale : kNoRivalGap;
    result.readsAsGerman = scale.PerLetter(ranked.front().second, letters) >= kLeastGermanPerLetter;
    // Every other candidate reads some pair otherwise, so the gap is the least margin. A search
    // that the clock or the restart cap ended before its climbs agreed may have missed the
    // right key altogether, whatever the margins of those it found.
    result.sure = result.readsAsGerman && result.uncertain.empty() && result.agreed &&
                  evidence >= kLeastSureLetters;
}

// The margin at a length from a table of margins at some lengths (letters, nats), in increasing
// length: linear between them, as at the ends outside them.
double MarginAt(std::span<const std::pair<double, double>> table, double letters) {
    const auto above = std::find_if(table.begin(), table.end(),
                                    [&](const auto& point) { return letters <= point.first; });
    if (above == table.end())
        return table.back().second;
    if (above == table.begin())
        return above->second;
    const auto [x0, y0] = above[-1];
    const auto [x1, y1] = *above;
    return y0 + (y1 - y0) * (letters - x0) / (x1 - x0);
}

} // namespace

double SureMargin(double letters, int occurrences) {
    // A pair whose letters the text holds at most kRarePair times: for each length, the least
    // margin at which no source's held-out texts (dev split) were sure and wrong, rounded up to
    // a quarter; at 40 letters a dev text of the tests' (OGG read as OFF, 5.9 nats clear) sets
    // it. Below 70 letters the scale holds the words, whose wrong answers score further
    // apart. Between the lengths the margin goes linearly; outside them, as at the ends. A pair
    // seen more often decided a wrong answer there only below 1.5 nats, and is certain from
    // kCommonPairMargin on: readings that score alike are never told apart.
    constexpr double kCommonPairMargin = 3;
    constexpr std::pair<double, double> kTable[] = {
        {20, 10},   {25, 10.75}, {30, 10.25}, {35, 7.25}, {40, 6},    {50, 9},
        {60, 8.75}, {69, 9.25},  {70, 5.5},   {80, 7.5},  {100, 5.5}, {120, 4.25}};
    const double margin = MarginAt(kTable, letters);
    return occurrences > kRarePair ? std::min(margin, kCommonPairMargin) : margin;
}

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
    const LetterCounts counts = CountLetters(cipherText);
    const std::uint64_t letters = std::accumulate(counts.begin(), counts.end(), std::uint64_t(0));

    ResultScale scale(cipherText, model, grams, letters, options.placings);
    std::vector<Scored> ranked;
    const auto judge = [&](const SearchOutcome& search) {
        // Score the best keys found as the result is given.
        ranked = Rescored(search.optima, scale);
        // In a short text, climb on by the words from the best.
        if (scale.Reranks())
            ClimbOnByWords(ranked, scale, letters);
        // Take in the nearest rivals of the best key's pairs, until the best stays.
        TakeInRivals(ranked, scale, counts, options.placings);
        // Judge each pair by its margin, and the text by its pairs, how German it reads and
        // whether the search agreed.
        const LetterSet present = result.present;
        result = SolverResult();
        result.present = present;
        result.restarts = search.restarts;
        result.agreed = search.agreed;
        Judge(ranked, scale, counts, letters, grams.DistinctShare(), result);
    };
    // Climb from random keys until the search agrees or the cap ends it.
    SearchOutcome search = SearchPlacings(grams, options, deadline, {});
    for (const Pairing& key : options.earlier)
        if (IsValidPairing(key) && KeepsOne(key, options.placings))
            search.optima.emplace(CanonicalPairing(key, result.present), grams.Score(key));
    judge(search);
    // Agreement is no reason to stop short of the cap while the result is not sure: a longer
    // search may find a better key, or show the answer sure.
    const bool capped = Clock::now() >= deadline ||
                        (options.maxRestarts > 0 && search.restarts >= options.maxRestarts) ||
                        (options.cancel && options.cancel->load(std::memory_order_relaxed));
    if (!result.sure && !capped) {
        const SearchOutcome more = SearchPlacings(
            grams, options, deadline, {.first = search.restarts, .stopOnAgreement = false});
        const Pairing before = ranked.front().second;
        search.optima.insert(more.optima.begin(), more.optima.end());
        search.restarts += more.restarts;
        judge(search);
        // The climbs agreed on the best if they did before and it stays, or do now.
        search.agreed = more.agreed || (search.agreed && ranked.front().second == before);
        result.agreed = search.agreed;
        result.sure = result.sure && result.agreed;
    }
    // Keep the best candidates.
    if (ranked.size() > kKeptCandidates)
        ranked.resize(kKeptCandidates);
    for (const auto& [score, key] : ranked)
        result.candidates.push_back({key, double(score) / kLogScale});
    return result;
}

double BreakSureMargin(double letters) {
    // The same rule on texts of whole words with their breaks and in-word marks (dev split,
    // every source), at the lengths of the per-source table, each text read at its own letters
    // (a passage of words holds a few more than its length): where one lay between two lengths,
    // the nearer one rose until it was not sure. Longer texts keep the margin of 60 letters.
    constexpr std::pair<double, double> kTable[] = {{20, 14.5}, {30, 8.25}, {40, 9.25}, {60, 5.75}};
    return MarginAt(kTable, letters);
}
