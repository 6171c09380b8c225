#include "Fnv1a.h"
#include "HtmlSections.h"
#include "KneserNey.h"
#include "LanguageGuess.h"
#include "LanguageModelFile.h"
#include "TextCleaning.h"
#include "TextDecoder.h"
#include "WordCounts.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Builds the German letter model from the German texts of Debian's documentation packages:
//   build-language-model MODEL TRAINING HELD-OUT [--source NAME FILE...]...
// A FILE ending in .html is a page whose sections are documents; any other is a fortune file
// whose fortunes, between lines of "%", are. Each document is cleaned as the program cleans its
// input; English ones and repeats are dropped. One in ten, chosen by the document's own text,
// is held out for testing and never counted. TRAINING gets the clean documents, one a line;
// HELD-OUT the held-out ones as "SOURCE<tab>SPLIT<tab>TEXT", SOURCE the NAME their files came
// under and SPLIT "dev" or "test", again by the text: constants are chosen on the one and
// figures reported on the other. MODEL gets the smoothed model.
namespace {

constexpr int kHeldOutOneIn = 10;
// Words seen fewer times stay out of the model.
constexpr std::uint64_t kFewestWordCount = 3;

std::vector<std::string> Fortunes(const std::string& file) {
    std::vector<std::string> fortunes(1);
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        end = end == std::string::npos ? file.size() : end;
        const std::string_view line(file.data() + start, end - start);
        if (line == "%")
            fortunes.emplace_back();
        else
            fortunes.back().append(line).push_back('\n');
        start = end + 1;
    }
    return fortunes;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Of the held-out documents, every other one by its hash is for choosing constants.
const char* SplitOf(const Text& clean) {
    return Fnv1a64(clean) / kHeldOutOneIn % 2 == 0 ? "dev" : "test";
}

bool WriteLines(const char* path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const Text& line : lines)
        out << line << '\n';
    return bool(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s MODEL TRAINING HELD-OUT [--source NAME FILE...]...\n",
                     argv[0]);
        return 2;
    }
    std::vector<Text> training;
    std::vector<std::string> heldOut;
    std::unordered_set<Text> seen;
    std::unordered_map<Text, std::uint64_t> words;
    std::size_t english = 0, repeats = 0, heldOutLetters = 0;
    std::string source = "unnamed";
    for (int k = 4; k < argc; ++k) {
        if (std::string_view(argv[k]) == "--source" && k + 1 < argc) {
            source = argv[++k];
            continue;
        }
        std::ifstream in(argv[k], std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (!in) {
            std::fprintf(stderr, "%s: %s: cannot read\n", argv[0], argv[k]);
            return 1;
        }
        const bool page = EndsWith(argv[k], ".html");
        for (const std::string& document : page ? HtmlSections(file) : Fortunes(file)) {
            const Text text = cli::DecodeText(document, cli::Encoding::Utf8);
            if (LooksEnglish(text)) {
                ++english;
                continue;
            }
            Text clean = CleanInputText(text);
            if (clean.empty())
                continue;
            if (!seen.insert(clean).second) {
                ++repeats;
                continue;
            }
            if (Fnv1a64(clean) % kHeldOutOneIn == 0) {
                heldOutLetters += clean.size();
                heldOut.push_back(source + '\t' + SplitOf(clean) + '\t' + clean);
            } else {
                training.push_back(std::move(clean));
                CountWords(text, words);
            }
        }
    }

    SparseLanguageModel built = BuildKneserNeyModel(training);
    built.words = FrequentWords(words, kFewestWordCount);
    const std::string bytes = SerializeLanguageModel(built);
    std::ofstream model(argv[1], std::ios::binary);
    model.write(bytes.data(), std::streamsize(bytes.size()));
    if (!model.flush() || !WriteLines(argv[2], training) || !WriteLines(argv[3], heldOut)) {
        std::fprintf(stderr, "%s: cannot write the model or its texts\n", argv[0]);
        return 1;
    }
    std::size_t trainingLetters = 0;
    for (const Text& text : training)
        trainingLetters += text.size();
    std::printf("German letter model: %zu documents (%zu letters) for training, %zu (%zu letters) "
                "held out; %zu English and %zu repeated documents dropped; %zu bytes\n",
                training.size(), trainingLetters, heldOut.size(), heldOutLetters, english, repeats,
                bytes.size());
    return 0;
}
