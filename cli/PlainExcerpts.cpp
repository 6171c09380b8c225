#include "PlainExcerpts.h"

#include "Substitution.h"
#include "WordsOfText.h"

#include <algorithm>

namespace cli {
namespace {

// Letters shown before the first difference.
constexpr std::uint64_t kBefore = 20;

std::size_t LettersIn(std::string_view bytes) {
    return std::size_t(std::count_if(bytes.begin(), bytes.end(), IsCipherLetter));
}

// Where the last n letters of bytes begin; 0 where it holds no more than n, so that what stands
// before its first letter stays.
std::size_t StartOfLast(std::string_view bytes, std::size_t n) {
    if (n == 0)
        return bytes.size();
    std::size_t seen = 0;
    for (std::size_t k = bytes.size(); k-- > 0;)
        if (IsCipherLetter(bytes[k]) && ++seen == n)
            return LettersIn(bytes.substr(0, k)) == 0 ? 0 : k;
    return 0;
}

// The bytes up to and with the nth letter; all where there are fewer.
std::size_t EndOfFirst(std::string_view bytes, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t k = 0; k < bytes.size() && n > 0; ++k)
        if (IsCipherLetter(bytes[k]) && ++seen == n)
            return k + 1;
    return bytes.size();
}

struct Pending {
    explicit Pending(SubstitutionTable table) : table(std::move(table)) {}
    SubstitutionTable table;
    std::size_t shown = 0;
    bool differs = false;      // the difference has come
    std::uint64_t first = 0;   // the letters before it
    std::string before, after; // the text before it, and from it on
    std::size_t afterLetters = 0;
    bool whole = false;
};

struct Enough {};

} // namespace

std::vector<Excerpt> PlainExcerpts(const Replay& replay, bool keepCase, std::uint64_t letters,
                                   const Pairing& best, const std::vector<ExcerptOf>& wanted) {
    const auto tableOf = [keepCase](const Pairing& pairing) {
        const Text key = KeyOfPairing(pairing);
        return keepCase ? SubstitutionTable::KeepingCase(key) : SubstitutionTable(key);
    };
    const SubstitutionTable bestTable = tableOf(best);
    std::vector<Pending> pending;
    std::size_t most = 0;
    for (const ExcerptOf& excerpt : wanted) {
        Pending& added = pending.emplace_back(tableOf(excerpt.pairing));
        added.shown = std::max<std::size_t>(excerpt.letters, 1);
        most = std::max(most, pending.back().shown);
    }
    // The best decoding's last letters, from which an excerpt's start is taken.
    std::string tail;
    std::uint64_t seen = 0;
    std::size_t whole = 0;
    Text plain, other;
    // Takes the bytes of an excerpt from its difference on: the text from kBefore letters before
    // it, or fewer where the text begins sooner.
    const auto take = [&](Pending& excerpt, std::string_view from) {
        const std::size_t wantedAfter =
            excerpt.shown - std::size_t(std::min<std::uint64_t>(kBefore, excerpt.first));
        const std::size_t end = EndOfFirst(from, wantedAfter - excerpt.afterLetters);
        excerpt.after += from.substr(0, end);
        excerpt.afterLetters += LettersIn(from.substr(0, end));
        if (excerpt.afterLetters == wantedAfter) {
            excerpt.whole = true;
            ++whole;
        }
    };
    try {
        replay([&](std::string_view text) {
            plain.resize(text.size());
            plain.resize(bestTable.Apply(text.data(), text.size(), plain.data()));
            for (std::size_t k = 0; k < pending.size(); ++k) {
                Pending& excerpt = pending[k];
                if (excerpt.whole)
                    continue;
                other.resize(text.size());
                other.resize(excerpt.table.Apply(text.data(), text.size(), other.data()));
                std::size_t from = 0;
                if (!excerpt.differs) {
                    // The best itself differs from the start.
                    const auto at =
                        wanted[k].pairing == best
                            ? std::pair(plain.begin(), other.begin())
                            : std::mismatch(plain.begin(), plain.end(), other.begin(), other.end());
                    if (at.first == plain.end())
                        continue;
                    from = std::size_t(at.first - plain.begin());
                    excerpt.differs = true;
                    excerpt.before = tail + plain.substr(0, from);
                    excerpt.first = seen + LettersIn(std::string_view(plain).substr(0, from));
                }
                take(excerpt, std::string_view(other).substr(from));
            }
            if (whole == pending.size())
                throw Enough{};
            const std::size_t kept = StartOfLast(plain, most);
            tail = kept > 0 ? plain.substr(kept) : tail + plain;
            tail.erase(0, StartOfLast(tail, most));
            seen += LettersIn(plain);
        });
    } catch (const Enough&) {
    }
    std::vector<Excerpt> excerpts;
    for (std::size_t k = 0; k < pending.size(); ++k) {
        const Pending& excerpt = pending[k];
        if (!excerpt.differs) {
            // It reads as the best throughout: the best's excerpt.
            excerpts.push_back(
                PlainExcerpts(replay, keepCase, letters, best, {{best, excerpt.shown}}).front());
            continue;
        }
        // Letters before the difference make up for those the text lacks after it.
        const std::size_t start = StartOfLast(
            excerpt.before, excerpt.shown - std::min(excerpt.shown, excerpt.afterLetters));
        const std::uint64_t from =
            excerpt.first - LettersIn(std::string_view(excerpt.before).substr(start));
        const bool cutBack = excerpt.first + excerpt.afterLetters < letters;
        excerpts.push_back({excerpt.before.substr(start) + excerpt.after, from > 0, cutBack});
    }
    return excerpts;
}

} // namespace cli
