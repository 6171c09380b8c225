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
// figures agree; none where no other candidate was found.
std::optional<std::string> Gap(const SolverResult& result) {
    if (result.candidates.size() < 2)
        return std::nullopt;
    const auto tenths = [](double value) { return std::round(value * 10); };
    return Number((tenths(result.candidates[0].score) - tenths(result.candidates[1].score)) / 10);
}

// How the best key stands beside the next, as the sure: and not sure: lines say it.
std::string Standing(const SolverResult& result) {
    const std::optional<std::string> gap = Gap(result);
    return gap ? Format(_("the best key scores %s above the next candidate"), {*gap})
               : std::string(_("the best key is the only candidate found"));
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

// An excerpt as a result shows it, in the form of its plain text, "…" where the text goes on;
// in a report on one line.
std::string Shown(const Excerpt& excerpt, const PlainForm& form) {
    std::string text = excerpt.text;
    if (form.json) {
        std::string utf8;
        if (form.asWritten) {
            textinput::Utf8Decoder decoder(form.encoding);
            decoder.Decode(text, utf8);
            decoder.Finish(utf8);
        } else {
            utf8 = text;
        }
        text.clear();
        AppendJsonString(utf8, text);
    } else {
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; },
            ' ');
        if (!excerpt.cutBack)
            text.erase(text.find_last_not_of(' ') + 1);
    }
    return (excerpt.cutFront ? "…" : "") + text + (excerpt.cutBack ? "…" : "");
}

// Whether a text is long enough that the plain texts beside its answer are excerpts.
bool Excerpted(const ResultSink& sink) {
    return sink.letters > kExcerptLetters;
}

// The plain texts a result shows beside the answer, found in one pass over the text: the other
// readings of its uncertain pairs in excerpts of uncertainLetters (none for 0), then, of a long
// text, the candidates' in excerpts of kExcerptLetters.
std::vector<std::string> OtherPlains(const SolverResult& result, const ResultSink& sink,
                                     std::size_t uncertainLetters, bool candidates) {
    std::vector<ExcerptOf> wanted;
    if (uncertainLetters > 0)
        for (const PairMargin& pair : result.uncertain)
            wanted.push_back({pair.other.pairing, uncertainLetters});
    if (candidates && Excerpted(sink))
        for (std::size_t k = 0; k < std::min(kCandidatesShown, result.candidates.size()); ++k)
            wanted.push_back({result.candidates[k].pairing, kExcerptLetters});
    std::vector<std::string> shown;
    if (wanted.empty())
        return shown;
    for (const Excerpt& excerpt : PlainExcerpts(sink.replay, sink.form.asWritten, sink.letters,
                                                result.candidates.front().pairing, wanted))
        shown.push_back(Shown(excerpt, sink.form));
    return shown;
}

// The uncertain pairs, those with the same rival together: "FV KR, 0.7 above FK RV: ...", with
// the other readings' excerpts as OtherPlains found them.
std::string UncertainLine(const SolverResult& result, const std::vector<std::string>& others) {
    const Pairing& best = result.candidates.front().pairing;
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
        line += (line.empty() ? "" : "; ") +
                Format(_("%s, %s above %s: %s"),
                       {pairs, Number(pair.margin),
                        PairsOtherwise(pair.other.pairing, best, result.present), others[k]});
    }
    return line.empty() ? line : Format(_("uncertain: %s"), {line}) + "\n";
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
    const auto writePlain = [&](const Pairing& pairing) {
        WritePlain(pairing, sink.form, sink.replay, sink.write);
    };
    const std::vector<std::string> others =
        OtherPlains(result, sink, Excerpted(sink) ? kExcerptLetters : 0, true);
    const std::optional<std::string> gap = Gap(result);
    sink.write("{\"key\": \"" + KeyOfPairing(best, result.present) + "\", \"plain\": \"");
    writePlain(best);
    sink.write(std::string("\", \"undetermined\": \"") + Undetermined(best, result.present) +
               "\", \"sure\": " + (result.sure ? "true" : "false") +
               ", \"reads_as_german\": " + (result.readsAsGerman ? "true" : "false") +
               ", \"gap\": " + gap.value_or("null") + ", \"uncertain\": [");
    std::size_t shown = 0;
    for (std::size_t k = 0; k < result.uncertain.size(); ++k) {
        const PairMargin& pair = result.uncertain[k];
        sink.write(std::string(k ? ", " : "") + "{\"pair\": \"" + PairName(pair) +
                   "\", \"margin\": " + Number(pair.margin) + ", \"other_pairs\": \"" +
                   PairsOtherwise(pair.other.pairing, best, result.present) +
                   "\", \"other_key\": \"" + KeyOfPairing(pair.other.pairing, result.present) +
                   "\", \"other_plain\": \"");
        if (Excerpted(sink))
            sink.write(others[shown++]);
        else
            writePlain(pair.other.pairing);
        sink.write("\"}");
    }
    sink.write("], \"candidates\": [");
    for (std::size_t k = 0; k < std::min(kCandidatesShown, result.candidates.size()); ++k) {
        const SolverCandidate& candidate = result.candidates[k];
        sink.write(std::string(k ? ", " : "") + "{\"key\": \"" +
                   KeyOfPairing(candidate.pairing, result.present) + "\", \"plain\": \"");
        if (Excerpted(sink))
            sink.write(others[shown++]);
        else
            writePlain(candidate.pairing);
        sink.write("\", \"score\": " + Number(candidate.score) + "}");
    }
    sink.write("]}\n");
}

void WriteReport(const SolverResult& result, const ResultSink& sink) {
    const Pairing& best = result.candidates.front().pairing;
    const Text key = KeyOfPairing(best, result.present);
    const std::vector<std::string> others =
        OtherPlains(result, sink, kUncertainShown, !result.sure);
    sink.write(key.substr(0, 13) + "\n" + key.substr(13) + "\n\n");
    WritePlain(best, sink.form, sink.replay, sink.write);
    sink.write(sink.plainEndsLine ? "\n" : "\n\n");
    const Text undetermined = Undetermined(best, result.present);
    if (!undetermined.empty())
        sink.write(Format(_("undetermined: %s (neither letter of these pairs occurs in the text)"),
                          {undetermined}) +
                   "\n");
    sink.write(UncertainLine(result, others));
    if (result.sure) {
        sink.write(Format(_("sure: %s"), {Standing(result)}) + "\n");
        return;
    }
    if (!result.readsAsGerman)
        sink.write(std::string(_("not sure: no key found makes the text read as German")) + "\n");
    else if (result.uncertain.empty() && !result.agreed)
        sink.write(Format(_("not sure: %s, but the search ended before its climbs agreed"),
                          {Standing(result)}) +
                   "\n");
    else
        sink.write(Format(_("not sure: %s"), {Standing(result)}) + "\n");
    for (std::size_t k = 0; k < std::min(kCandidatesShown, result.candidates.size()); ++k) {
        const SolverCandidate& candidate = result.candidates[k];
        sink.write(Number(candidate.score) + "  " + Rows(candidate.pairing, result.present) + "  ");
        if (Excerpted(sink)) {
            sink.write(others[result.uncertain.size() + k] + "\n");
        } else {
            WritePlain(candidate.pairing, sink.form, sink.replay, sink.write);
            if (!sink.plainEndsLine)
                sink.write("\n");
        }
    }
}

void WriteLine(const SolverResult& result, const ResultSink& sink) {
    const Pairing& best = result.candidates.front().pairing;
    sink.write(Rows(best, result.present) + (result.sure ? "\tsure\t" : "\tunsure\t"));
    WritePlain(best, sink.form, sink.replay, sink.write);
    sink.write("\n");
}

} // namespace cli
