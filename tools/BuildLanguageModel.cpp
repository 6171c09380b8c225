#include "Fnv1a.h"
#include "GzipFile.h"
#include "HtmlSections.h"
#include "KneserNey.h"
#include "LanguageGuess.h"
#include "LanguageModelFile.h"
#include "MixtureWeights.h"
#include "ModelMixture.h"
#include "RoffText.h"
#include "TextCleaning.h"
#include "TextDecoder.h"
#include "WordCounts.h"
#include "WordLists.h"
#include "WordsOfText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Builds the German letter model from the German texts of Debian's documentation packages:
//   build-language-model [--baseline SOURCE]... [--unseen SOURCE]... [--words LIST]...
//       [--unranked-words LIST]... MODEL TRAINING HELD-OUT HELD-OUT-WORDS LIST...
// Each LIST is a file naming the files of one source, one a line; the source's name is the
// LIST's own name without its extension. A file ending in .html is a page whose sections are
// documents, one ending in .gz a manual page whose sections are, any other a fortune file whose
// fortunes, between lines of "%", are. Each document is cleaned as the program cleans its
// input; English ones and repeats are dropped. One in ten, chosen by the document's own text,
// is held out and never trained on; of those, half, again by the text, are for development
// (fitting the mixture, choosing constants) and half for testing. TRAINING gets the clean
// documents, one a line; HELD-OUT the held-out ones as "SOURCE<tab>SPLIT<tab>TEXT", SPLIT "dev"
// or "test"; HELD-OUT-WORDS the same documents with their word breaks (WordsOf); MODEL the
// model. An --unseen source is read after the others and never counted: all its documents but
// the repeats of theirs go to the held-out files as SPLIT "unseen", a check on text the model
// never saw.
//
// Each source has a model of its own, and the --baseline sources also one together, the model
// as it was made from them; the model written mixes them, with weights that leave no source's
// development documents scoring worse than under the baseline's model alone and improve them
// all as far as they can together (FitMixtureWeights). With every source in the baseline, the
// baseline's model is written as it is.
//
// A --words list (a JSON array of words, the most frequent first) or --unranked-words list (in
// no order) joins the documents' words: its words count by Zipf's law from their rank, and the
// lists weigh against the documents' words as fits the development documents' words best
// (FitWordLists), the exponent with them.
namespace {

constexpr int kHeldOutOneIn = 10;
// Words seen fewer times stay out of the model.
constexpr std::uint64_t kFewestWordCount = 3;
// So many of the lists' words at most join the documents' in each form: each costs the model
// file about 200 bytes in its three trees of words (8 000 make 1.6 MB of its 19.7).
constexpr std::size_t kMostListWords = 8000;

// The documents of one side of the split, as the pieces of their running text: clean, and
// with their word breaks.
struct Side {
    std::vector<Text> clean, words;
};

struct Source {
    std::string name;
    Side training, development, test;
    // The training documents' words, clean and with their word breaks, and the development
    // documents'.
    WordCountMap words, breakWords, devWords, devBreakWords;
    std::size_t english = 0, repeats = 0;
};

// A document as the pieces of its running text, which n-grams do not cross.
using Document = std::vector<std::string>;

std::vector<Document> Fortunes(const std::string& file) {
    std::vector<Document> fortunes(1, Document(1));
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        end = end == std::string::npos ? file.size() : end;
        const std::string_view line(file.data() + start, end - start);
        if (line == "%")
            fortunes.emplace_back(1);
        else
            fortunes.back().front().append(line).push_back('\n');
        start = end + 1;
    }
    return fortunes;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::optional<std::string> ReadFile(const std::string& path) {
    if (EndsWith(path, ".gz"))
        return ReadGzipFile(path);
    std::ifstream in(path, std::ios::binary);
    std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in)
        return std::nullopt;
    return file;
}

std::vector<Document> Documents(const std::string& path, const std::string& file) {
    if (EndsWith(path, ".gz"))
        return RoffSections(file);
    if (!EndsWith(path, ".html"))
        return Fortunes(file);
    std::vector<Document> documents;
    for (std::string& section : HtmlSections(file))
        documents.push_back({std::move(section)});
    return documents;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Reads a source's documents into it, an unseen one's all as test documents; false when a file
// cannot be read.
bool ReadSource(const char* program, const std::vector<std::string>& paths, bool unseen,
                std::unordered_set<Text>& seen, Source& source) {
    for (const std::string& path : paths) {
        const std::optional<std::string> file = ReadFile(path);
        if (!file) {
            std::fprintf(stderr, "%s: %s: cannot read\n", program, path.c_str());
            return false;
        }
        for (const Document& document : Documents(path, *file)) {
            std::vector<Text> texts, pieces, words;
            Text whole, clean;
            for (const std::string& piece : document) {
                texts.push_back(textinput::DecodeText(piece, textinput::Encoding::Utf8));
                whole += texts.back() + ' ';
                pieces.push_back(CleanInputText(texts.back()));
                words.push_back(WordsOf(texts.back()));
                clean += pieces.back();
            }
            if (LooksEnglish(whole)) {
                ++source.english;
                continue;
            }
            if (clean.empty())
                continue;
            if (!seen.insert(clean).second) {
                ++source.repeats;
                continue;
            }
            const std::uint64_t hash = Fnv1a64(clean);
            Side& side = unseen                          ? source.test
                         : hash % kHeldOutOneIn != 0     ? source.training
                         : hash / kHeldOutOneIn % 2 == 0 ? source.development
                                                         : source.test;
            if (&side == &source.training || &side == &source.development) {
                const bool training = &side == &source.training;
                for (const Text& text : texts)
                    CountWords(text, training ? source.words : source.devWords);
                for (const Text& piece : words)
                    CountBrokenWords(piece, training ? source.breakWords : source.devBreakWords);
            }
            for (Text& piece : pieces)
                if (!piece.empty())
                    side.clean.push_back(std::move(piece));
            for (Text& piece : words)
                if (!piece.empty())
                    side.words.push_back(std::move(piece));
        }
    }
    return true;
}

bool WriteLines(const std::string& path, const std::vector<const std::vector<Text>*>& parts) {
    std::ofstream out(path, std::ios::binary);
    for (const std::vector<Text>* lines : parts)
        for (const Text& line : *lines)
            out << line << '\n';
    return bool(out.flush());
}

// The held-out documents of a source as "SOURCE<tab>SPLIT<tab>TEXT" lines.
void WriteHeldOut(std::ostream& out, const std::string& source,
                  const std::vector<Text>& development, const std::vector<Text>& test,
                  const char* testSplit) {
    for (const Text& text : development)
        out << source << "\tdev\t" << text << '\n';
    for (const Text& text : test)
        out << source << '\t' << testSplit << '\t' << text << '\n';
}

std::size_t Letters(const std::vector<Text>& texts) {
    std::size_t letters = 0;
    for (const Text& text : texts)
        letters += text.size();
    return letters;
}

// The documents of a side in the form a model of so many symbols reads them: clean, or with
// their word breaks and a break at either end.
std::vector<Text> FormOf(const Side& side, int symbols) {
    if (symbols == kModelLetters)
        return side.clean;
    std::vector<Text> documents;
    for (const Text& words : side.words)
        documents.push_back(BreakModelText(words));
    return documents;
}

std::size_t Breaks(const std::vector<Text>& texts) {
    std::size_t breaks = 0;
    for (const Text& text : texts)
        breaks += std::size_t(std::count(text.begin(), text.end(), kWordBreak));
    return breaks;
}

// Each model to mix: the sources whose training documents it counts.
struct Component {
    std::string name;
    std::vector<const Source*> sources;
    std::vector<Text> Training(int symbols) const {
        std::vector<Text> documents;
        for (const Source* source : sources) {
            std::vector<Text> form = FormOf(source->training, symbols);
            documents.insert(documents.end(), std::make_move_iterator(form.begin()),
                             std::make_move_iterator(form.end()));
        }
        return documents;
    }
    // Its sources' words counted together, clean (&Source::words) or with their word breaks.
    WordCountMap Words(WordCountMap Source::*form) const {
        WordCountMap words;
        for (const Source* source : sources)
            for (const auto& [word, count] : source->*form)
                words[word] += count;
        return words;
    }
};

// The frequent words of one form, each component's counts weighed as its model is in the
// mixture (the first alone when it pools every source).
std::vector<WordEntry> MixedWords(const std::vector<Component>& components, bool pooled,
                                  WordCountMap Source::*form, const std::vector<double>& weights) {
    if (pooled)
        return FrequentWords(components.front().Words(form), kFewestWordCount);
    std::vector<WordCountMap> words;
    std::vector<const WordCountMap*> counts;
    for (const Component& component : components)
        words.push_back(component.Words(form));
    for (const WordCountMap& each : words)
        counts.push_back(&each);
    return FrequentWords(counts, weights, kFewestWordCount);
}

// What the model says of each symbol of the documents, as the solver reads a text.
void AppendEvidence(const FullLanguageModel& model, const std::vector<Text>& documents,
                    LetterEvidence& evidence) {
    for (const Text& document : documents) {
        std::uint32_t code = 0;
        for (std::size_t k = 0; k < document.size(); ++k) {
            code = NextCode(code, kModelOrder, SymbolOf(document[k]), model.symbols);
            evidence.probabilities.push_back(float(model.LetterProbability(k, code)));
            evidence.contexts.push_back(float(model.LetterContextOccurrences(k, code)));
        }
    }
}

// The model over so many symbols mixed from the components (the first alone when it pools
// every source), and its weights; what it found goes to report.
SparseLanguageModel MixedModel(const std::vector<Source>& sources,
                               const std::vector<Component>& components, bool pooled, int symbols,
                               std::vector<double>& weights, std::string& report) {
    if (pooled) {
        weights.assign(components.size(), 0.0);
        weights.front() = 1;
        return BuildFullKneserNeyModel(components.front().Training(symbols), symbols).sparse;
    }
    const char* title = symbols == kModelLetters ? "letter model" : "word break model";
    // What each model says of every development symbol, the sources one after another.
    std::vector<LetterEvidence> evidence(components.size());
    std::vector<std::vector<Text>> development;
    std::vector<std::size_t> counted, letters;
    for (const Source& source : sources) {
        development.push_back(FormOf(source.development, symbols));
        counted.push_back(Letters(development.back()));
        letters.push_back(Letters(development.back()) -
                          (symbols == kModelLetters ? 0 : Breaks(development.back())));
    }
    for (std::size_t m = 0; m < components.size(); ++m) {
        const FullLanguageModel model =
            BuildFullKneserNeyModel(components[m].Training(symbols), symbols);
        for (const std::vector<Text>& documents : development)
            AppendEvidence(model, documents, evidence[m]);
    }
    std::vector<double> alone(components.size(), 0.0);
    alone.front() = 1;
    const std::vector<double> before = CrossEntropies(evidence, alone, counted);
    weights = FitMixtureWeights(evidence, counted);
    const std::vector<double> after = CrossEntropies(evidence, weights, counted);
    char line[400];
    for (std::size_t m = 0; m < components.size(); ++m) {
        std::snprintf(line, sizeof line, "German %s: %s weighs %.3f\n", title,
                      components[m].name.c_str(), weights[m]);
        report += line;
    }
    // Bits a letter: what a text costs, its breaks included, over its letters.
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const double perLetter = double(counted[s]) / double(letters[s]);
        std::snprintf(line, sizeof line,
                      "German %s: %s development documents, %.4f bits a letter under the %s "
                      "model, %.4f under the mixture\n",
                      title, sources[s].name.c_str(), before[s] * perLetter,
                      components.front().name.c_str(), after[s] * perLetter);
        report += line;
    }

    std::vector<std::vector<Text>> training;
    for (const Source& source : sources)
        training.push_back(FormOf(source.training, symbols));
    std::vector<const std::vector<Text>*> parts;
    for (const std::vector<Text>& part : training)
        parts.push_back(&part);
    ModelMixture mixture(parts, symbols);
    for (std::size_t m = 0; m < components.size(); ++m)
        mixture.Add(BuildFullKneserNeyModel(components[m].Training(symbols), symbols), weights[m]);
    return mixture.Mixed();
}

// The words of one form with the lists' words mixed in, fitted on the development words of
// that form; the fit is reported.
std::vector<WordEntry> WithWordLists(const std::vector<WordEntry>& words,
                                     const std::vector<WordList>& lists,
                                     std::vector<Text> WordList::*form,
                                     const std::vector<Source>& sources,
                                     WordCountMap Source::*devForm, const char* title) {
    std::vector<const WordCountMap*> dev;
    for (const Source& source : sources)
        dev.push_back(&(source.*devForm));
    const WordShares documents = SharesOf(words);
    const WordListFit fit = FitWordLists(documents, lists, form, dev);
    std::printf("German %s: the lists' ranks count by Zipf's law with exponent %.2f\n", title,
                fit.exponent);
    for (std::size_t j = 0; j < lists.size(); ++j)
        std::printf("German %s: %s weighs %.3f\n", title, lists[j].name.c_str(), fit.weights[j]);
    for (std::size_t s = 0; s < sources.size(); ++s)
        std::printf("German %s: %s development words, %.3f bits a word without the lists, %.3f "
                    "with them\n",
                    title, sources[s].name.c_str(), -fit.aloneMeanLogs[s] / std::log(2.0),
                    -fit.meanLogs[s] / std::log(2.0));
    std::vector<WordEntry> mixed = MixedWordEntries(documents, lists, form, fit, kMostListWords);
    std::printf("German %s: %zu from the documents, %zu with the lists\n", title, words.size(),
                mixed.size());
    return mixed;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> baseline, unseenNames;
    std::vector<WordList> lists;
    int first = 1;
    for (; first + 1 < argc; first += 2) {
        const std::string_view option = argv[first];
        if (option == "--baseline" || option == "--unseen") {
            (option == "--baseline" ? baseline : unseenNames).push_back(argv[first + 1]);
        } else if (option == "--words" || option == "--unranked-words") {
            std::optional<WordList> list = ReadWordList(argv[first + 1], option == "--words");
            if (!list) {
                std::fprintf(stderr, "%s: %s: cannot read a list of words\n", argv[0],
                             argv[first + 1]);
                return 1;
            }
            list->name = std::filesystem::path(argv[first + 1]).filename().string();
            lists.push_back(std::move(*list));
        } else {
            break;
        }
    }
    if (argc - first < 5) {
        std::fprintf(stderr,
                     "usage: %s [--baseline SOURCE]... [--unseen SOURCE]... [--words LIST]... "
                     "[--unranked-words LIST]... MODEL TRAINING HELD-OUT HELD-OUT-WORDS "
                     "LIST...\n",
                     argv[0]);
        return 2;
    }
    const char* modelPath = argv[first];
    const std::string trainingPath = argv[first + 1], heldOutPath = argv[first + 2],
                      heldOutWordsPath = argv[first + 3];

    // The unseen sources after the others, so that their repeats of a trained document drop.
    std::vector<Source> sources, unseen;
    std::unordered_set<Text> seen;
    for (const bool readUnseen : {false, true})
        for (int k = first + 4; k < argc; ++k) {
            const std::string name = std::filesystem::path(argv[k]).stem().string();
            if ((std::find(unseenNames.begin(), unseenNames.end(), name) != unseenNames.end()) !=
                readUnseen)
                continue;
            std::vector<Source>& into = readUnseen ? unseen : sources;
            into.emplace_back().name = name;
            if (!ReadSource(argv[0], ReadLines(argv[k]), readUnseen, seen, into.back()))
                return 1;
        }

    // The baseline's sources pooled in one model, the model as it was; every source also alone.
    std::vector<Component> components(1, Component{"baseline", {}});
    for (const Source& source : sources) {
        if (std::find(baseline.begin(), baseline.end(), source.name) != baseline.end())
            components.front().sources.push_back(&source);
        components.push_back({source.name, {&source}});
    }
    if (components.front().sources.empty())
        components.erase(components.begin());
    const bool hasBaseline = components.front().name == "baseline";

    // The letter model, and beside it the model of texts with word breaks.
    const bool pooled = hasBaseline && components.front().sources.size() == sources.size();
    std::vector<double> weights, breakWeights;
    std::string report, breakReport;
    auto breaks = std::async(std::launch::async, [&] {
        return MixedModel(sources, components, pooled, kBreakSymbols, breakWeights, breakReport);
    });
    SparseLanguageModel built =
        MixedModel(sources, components, pooled, kModelLetters, weights, report);
    TakeBreakModel(built, breaks.get());
    std::fputs(report.c_str(), stdout);
    std::fputs(breakReport.c_str(), stdout);
    built.words = MixedWords(components, pooled, &Source::words, weights);
    built.breakWords = MixedWords(components, pooled, &Source::breakWords, breakWeights);
    if (!lists.empty()) {
        built.words = WithWordLists(built.words, lists, &WordList::clean, sources,
                                    &Source::devWords, "words");
        built.breakWords = WithWordLists(built.breakWords, lists, &WordList::broken, sources,
                                         &Source::devBreakWords, "words with breaks");
    }

    const std::string bytes = SerializeLanguageModel(built);
    // Written beside it and renamed over it: a process that has the old model mapped keeps it
    // whole, where a file cut short under its mapping would kill it.
    const std::string modelPart = std::string(modelPath) + ".part";
    std::ofstream model(modelPart, std::ios::binary);
    model.write(bytes.data(), std::streamsize(bytes.size()));
    std::vector<const std::vector<Text>*> training;
    std::ofstream heldOut(heldOutPath, std::ios::binary),
        heldOutWords(heldOutWordsPath, std::ios::binary);
    for (const Source& source : sources) {
        training.push_back(&source.training.clean);
        WriteHeldOut(heldOut, source.name, source.development.clean, source.test.clean, "test");
        WriteHeldOut(heldOutWords, source.name, source.development.words, source.test.words,
                     "test");
    }
    for (const Source& source : unseen) {
        WriteHeldOut(heldOut, source.name, {}, source.test.clean, "unseen");
        WriteHeldOut(heldOutWords, source.name, {}, source.test.words, "unseen");
    }
    model.close();
    std::error_code notRenamed;
    if (model)
        std::filesystem::rename(modelPart, modelPath, notRenamed);
    if (!model || notRenamed || !heldOut.flush() || !heldOutWords.flush() ||
        !WriteLines(trainingPath, training)) {
        std::fprintf(stderr, "%s: cannot write the model or its texts\n", argv[0]);
        return 1;
    }
    for (const Source& source : sources)
        std::printf("German letter model: %s: %zu letters for training, %zu held out for "
                    "development and %zu for testing; %zu English and %zu repeated documents "
                    "dropped\n",
                    source.name.c_str(), Letters(source.training.clean),
                    Letters(source.development.clean), Letters(source.test.clean), source.english,
                    source.repeats);
    for (const Source& source : unseen)
        std::printf("German letter model: %s: not trained on, %zu letters held out as a check; "
                    "%zu English and %zu repeated documents dropped\n",
                    source.name.c_str(), Letters(source.test.clean), source.english,
                    source.repeats);
    std::printf("German letter model: %zu bytes\n", bytes.size());
    return 0;
}
