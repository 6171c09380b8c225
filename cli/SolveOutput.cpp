#include "SolveOutput.h"

#include "Messages.h"
#include "Substitution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace cli {
namespace {

constexpr std::size_t kCandidatesShown = 3;
// The letters of the other reading on an uncertain: line.
constexpr std::size_t kUncertainShown = 60;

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

// The gap as the difference of the first two scores as shown, to the tenth, so that the
// figures agree.
std::string Gap(const SolverResult& result) {
    if (result.candidates.size() < 2)
        return Number(result.gap);
    const auto tenths = [](double value) { return std::round(value * 10); };
    return Number((tenths(result.candidates[0].score) - tenths(result.candidates[1].score)) / 10);
}

Text PairName(const PairMargin& pair) {
    return {char('A' + pair.letter), char('A' + pair.partner)};
}

// The pairs of other that the text decides and best does not have, as "AB CD".
Text PairsOtherwise(const Pairing& other, const Pairing& best, const LetterSet& present) {
    Text pairs;
    for (int x = 0; x < 26; ++x)
        if (x < other[x] && other[x] != best[x] && IsDetermined(other, present, x))
            pairs += Text(pairs.empty() ? "" : " ") + char('A' + x) + char('A' + other[x]);
    return pairs;
}

// Of a long plain text, `shown` letters around its first difference from the best decoding, "…"
// where it is cut.
Text Excerpt(const Text& plain, const Text& best, std::size_t shown) {
    constexpr std::size_t kBefore = 20;
    if (plain.size() <= shown)
        return plain;
    std::size_t first = 0;
    while (first < plain.size() && plain[first] == best[first])
        ++first;
    const std::size_t from = std::min(first > kBefore ? first - kBefore : 0, plain.size() - shown);
    return (from ? "…" : "") + plain.substr(from, shown) + (from + shown < plain.size() ? "…" : "");
}

// A candidate's plain text: whole on a short text and for the answer; of another reading of a
// long text an excerpt of the text searched, so that a long text is decoded whole at most once
// more than for the answer. Whether what it wrote ends in a line break.
bool WriteCandidatePlain(const Pairing& pairing, const Pairing& best, const ResultSink& sink) {
    if (sink.searched.size() <= kExcerptLetters || pairing == best) {
        sink.writePlain(pairing);
        return sink.plainEndsLine;
    }
    sink.write(Excerpt(ApplyPairing(pairing, sink.searched), ApplyPairing(best, sink.searched),
                       kExcerptLetters));
    return false;
}

// The uncertain pairs, those with the same rival together: "FV KR, 0.7 above FK RV: ...". The
// other reading's letters are taken from the text searched, which of a long text is a sample.
std::string UncertainLine(const SolverResult& result, std::string_view searched) {
    const Pairing& best = result.candidates.front().pairing;
    const Text plain = ApplyPairing(best, searched);
    std::string line;
    std::vector<bool> told(result.uncertain.size());
    for (std::size_t k = 0; k < result.uncertain.size(); ++k) {
        if (told[k])
            continue;
        const PairMargin& pair = result.uncertain[k];
        Text pairs;
        for (std::size_t m = k; m < result.uncertain.size(); ++m)
            if (result.uncertain[m].other.pairing == pair.other.pairing) {
                if (!pairs.empty())
                    pairs += ' ';
                pairs += PairName(result.uncertain[m]);
                told[m] = true;
            }
        line +=
            (line.empty() ? "" : "; ") +
            Format(_("%s, %s above %s: %s"),
                   {pairs, Number(pair.margin),
                    PairsOtherwise(pair.other.pairing, best, result.present),
                    Excerpt(ApplyPairing(pair.other.pairing, searched), plain, kUncertainShown)});
    }
    return line.empty() ? line : Format(_("uncertain: %s"), {line}) + "\n";
}

// Appends UTF-8 as the inside of a JSON string.
void AppendJsonString(std::string_view utf8, std::string& json) {
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\r') {
            json += "\\r";
        } else if (c == '\t') {
            json += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            json += escaped;
        } else {
            json += c;
        }
    }
}

} // namespace

void WritePlain(const Pairing& pairing, const PlainForm& form, const Replay& replay,
                const std::function<void(std::string_view)>& write) {
    const Text key = KeyOfPairing(pairing);
    const SubstitutionTable table =
        form.asWritten ? SubstitutionTable::KeepingCase(key) : SubstitutionTable(key);
    std::optional<textinput::Utf8Decoder> decoder;
    if (form.asWritten && form.json)
        decoder.emplace(form.encoding);
    Text plain;
    std::string utf8, json;
    const auto writeUtf8 = [&] {
        json.clear();
        AppendJsonString(utf8, json);
        write(json);
    };
    replay([&](std::string_view text) {
        plain.resize(text.size());
        plain.resize(table.Apply(text.data(), text.size(), plain.data()));
        if (!decoder) {
            write(plain);
            return;
        }
        utf8.clear();
        decoder->Decode(plain, utf8);
        writeUtf8();
    });
    if (decoder) {
        utf8.clear();
        decoder->Finish(utf8);
        writeUtf8();
    }
}

void WriteJson(const SolverResult& result, const ResultSink& sink) {
    const Pairing& best = result.candidates.front().pairing;
    sink.write("{\"key\": \"" + KeyOfPairing(best, result.present) + "\", \"plain\": \"");
    sink.writePlain(best);
    sink.write(std::string("\", \"undetermined\": \"") + Undetermined(best, result.present) +
               "\", \"sure\": " + (result.sure ? "true" : "false") +
               ", \"reads_as_german\": " + (result.readsAsGerman ? "true" : "false") +
               ", \"gap\": " + Gap(result) + ", \"uncertain\": [");
    for (std::size_t k = 0; k < result.uncertain.size(); ++k) {
        const PairMargin& pair = result.uncertain[k];
        sink.write(std::string(k ? ", " : "") + "{\"pair\": \"" + PairName(pair) +
                   "\", \"margin\": " + Number(pair.margin) + ", \"other_pairs\": \"" +
                   PairsOtherwise(pair.other.pairing, best, result.present) +
                   "\", \"other_key\": \"" + KeyOfPairing(pair.other.pairing, result.present) +
                   "\", \"other_plain\": \"");
        WriteCandidatePlain(pair.other.pairing, best, sink);
        sink.write("\"}");
    }
    sink.write("], \"candidates\": [");
    for (std::size_t k = 0; k < std::min(kCandidatesShown, result.candidates.size()); ++k) {
        const SolverCandidate& candidate = result.candidates[k];
        sink.write(std::string(k ? ", " : "") + "{\"key\": \"" +
                   KeyOfPairing(candidate.pairing, result.present) + "\", \"plain\": \"");
        WriteCandidatePlain(candidate.pairing, best, sink);
        sink.write("\", \"score\": " + Number(candidate.score) + "}");
    }
    sink.write("]}\n");
}

void WriteReport(const SolverResult& result, const ResultSink& sink) {
    const Pairing& best = result.candidates.front().pairing;
    const Text key = KeyOfPairing(best, result.present);
    sink.write(key.substr(0, 13) + "\n" + key.substr(13) + "\n\n");
    sink.writePlain(best);
    sink.write(sink.plainEndsLine ? "\n" : "\n\n");
    const Text undetermined = Undetermined(best, result.present);
    if (!undetermined.empty())
        sink.write(Format(_("undetermined: %s (neither letter of these pairs occurs in the text)"),
                          {undetermined}) +
                   "\n");
    sink.write(UncertainLine(result, sink.searched));
    if (result.sure) {
        sink.write(
            Format(_("sure: the best key scores %s above the next candidate"), {Gap(result)}) +
            "\n");
        return;
    }
    if (!result.readsAsGerman)
        sink.write(std::string(_("not sure: no key found makes the text read as German")) + "\n");
    else if (result.uncertain.empty() && !result.agreed)
        sink.write(Format(_("not sure: the best key scores %s above the next candidate, but the "
                            "search ended before its climbs agreed"),
                          {Gap(result)}) +
                   "\n");
    else
        sink.write(
            Format(_("not sure: the best key scores %s above the next candidate"), {Gap(result)}) +
            "\n");
    for (std::size_t k = 0; k < std::min(kCandidatesShown, result.candidates.size()); ++k) {
        const SolverCandidate& candidate = result.candidates[k];
        sink.write(Number(candidate.score) + "  " + Rows(candidate.pairing, result.present) + "  ");
        if (!WriteCandidatePlain(candidate.pairing, best, sink))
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
