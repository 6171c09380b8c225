#include "CipherText.h"
#include "CribPlaces.h"
#include "FuzzCheck.h"
#include "LanguageModelTerms.h"
#include "Pairing.h"
#include "TextCleaning.h"
#include "WordsOfText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// What solve reads from any bytes a user gives: the words of a text as written, the places of
// known words in it, and the sample that the search takes from it.
namespace {

// The input: a byte of settings, known words separated by commas up to a line break, the text.
// The settings: whether the text is read as written (words, known words as whole words), how
// many times the text is repeated (up to 4^7 times, or kLongestText, so that the sample draws
// from a text longer than it), and where the text is cut into pieces.
// Longer than the sample, shorter than what is kept in memory for decoding.
constexpr std::size_t kLongestText = 80 * 1024;

struct Input {
    bool asWritten = false;
    int copies = 1;
    std::size_t cut = 1;
    std::vector<std::string_view> words;
    std::string_view text;
};

Input Read(std::string_view bytes) {
    Input input;
    if (bytes.empty())
        return input;
    const auto settings = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    input.asWritten = settings & 1;
    input.copies = 1 << 2 * (settings >> 1 & 7);
    // A long text in pieces as long as it is long: so many fewer of them that a run stays quick.
    input.cut = (std::size_t(settings >> 4) * 7 + 1) * std::size_t(input.copies);
    const std::size_t end = bytes.find('\n');
    std::string_view words = bytes.substr(0, end);
    input.text = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    while (!words.empty() && input.words.size() < 3) {
        const std::size_t comma = words.find(',');
        input.words.push_back(words.substr(0, comma));
        words.remove_prefix(comma == std::string_view::npos ? words.size() : comma + 1);
    }
    return input;
}

// The pieces of the text as read, each cut into pieces of `cut` bytes.
template <typename OnPiece> void InPieces(const Input& input, const OnPiece& onPiece) {
    Text text;
    for (int copy = 0; copy < input.copies && text.size() < kLongestText; ++copy)
        text += input.text;
    for (std::size_t at = 0; at < text.size(); at += input.cut)
        onPiece(std::string_view(text).substr(at, input.cut));
}

// The words of a text as written: the same whatever the pieces, letters raised, no break at
// either end or twice in a row.
void CheckWords(const Text& written, const Text& whole, const Text& pieces) {
    FUZZ_CHECK(pieces == whole);
    FUZZ_CHECK(whole.empty() || (whole.front() != kWordBreak && whole.back() != kWordBreak));
    FUZZ_CHECK(whole.find(Text(2, kWordBreak)) == Text::npos);
    for (const char c : whole)
        FUZZ_CHECK((c >= 'A' && c <= 'Z') || c == kWordBreak || c == kInWordMark);
    FUZZ_CHECK(std::count_if(whole.begin(), whole.end(), [](char c) {
                   return c >= 'A' && c <= 'Z';
               }) == std::count_if(written.begin(), written.end(), IsCipherLetter));
}

// Every placing is pairs of two letters each way, none a letter's own partner; the words' order
// does not change them, nor the pieces the text came in.
void CheckPlaces(const Input& input, const Text& searched, const std::vector<Text>& words,
                 const std::vector<std::string_view>& pieces) {
    const CribPlaces::Fit fit =
        input.asWritten ? CribPlaces::Fit::WholeWords : CribPlaces::Fit::Anywhere;
    CribPlaces whole(words, fit), inPieces(words, fit),
        reversed(std::vector<Text>(words.rbegin(), words.rend()), fit);
    whole.Add(searched);
    reversed.Add(searched);
    for (const std::string_view piece : pieces)
        inPieces.Add(piece);
    const std::vector<FixedPairs> placings = whole.Placings();
    FUZZ_CHECK(inPieces.Placings() == placings);
    FUZZ_CHECK(reversed.Placings() == placings);
    FUZZ_CHECK((whole.Unplaced() == nullptr) == (inPieces.Unplaced() == nullptr));
    FUZZ_CHECK((whole.Unplaced() == nullptr) == (reversed.Unplaced() == nullptr));
    for (const FixedPairs& fixed : placings)
        for (int x = 0; x < 26; ++x)
            FUZZ_CHECK(fixed[x] == kOpenPartner || (fixed[x] != x && fixed[fixed[x]] == x));
}

// The sample holds every letter of the text, and the whole text when it is short and has no
// breaks; its words stand one break apart; the text decoded comes back whole.
void CheckSample(const Text& searched, const std::vector<std::string_view>& pieces,
                 const std::vector<std::string_view>& decoded, const Text& decodedWhole) {
    cli::CipherText cipher;
    for (std::size_t k = 0; k < pieces.size(); ++k)
        cipher.Add(pieces[k], decoded[k]);
    cipher.Finish();
    const auto letters = std::count_if(searched.begin(), searched.end(),
                                       [](char c) { return c >= 'A' && c <= 'Z'; });
    FUZZ_CHECK(cipher.Size() == std::uint64_t(letters));
    FUZZ_CHECK(LettersOf(cipher.Sample()) == LettersOf(searched));
    // A text with breaks is cut into pieces at them, so that its pieces may be shorter.
    const Text& sample = cipher.Sample();
    if (searched.size() <= cli::CipherText::kSampleLetters &&
        searched.find(kWordBreak) == Text::npos)
        FUZZ_CHECK(sample == searched);
    FUZZ_CHECK(sample.empty() || (sample.front() != kWordBreak && sample.back() != kWordBreak));
    FUZZ_CHECK(sample.find(Text(2, kWordBreak)) == Text::npos);
    Text replayed;
    cipher.Replay([&](std::string_view text) { replayed += text; });
    FUZZ_CHECK(replayed == decodedWhole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = Read({reinterpret_cast<const char*>(data), size});
    // The text as the search reads it, whole and piece by piece, beside the text decoded.
    Text whole, pieced, decodedWhole;
    std::vector<Text> searchedPieces, decodedPieces;
    WordsOfText words;
    InPieces(input, [&](std::string_view piece) {
        decodedWhole += piece;
        Text searched;
        if (input.asWritten) {
            words.Take(piece, searched);
            decodedPieces.emplace_back(piece);
        } else {
            searched = CleanInputText(piece);
            decodedPieces.push_back(searched);
        }
        pieced += searched;
        searchedPieces.push_back(std::move(searched));
    });
    if (input.asWritten) {
        whole = WordsOf(decodedWhole);
        CheckWords(decodedWhole, whole, pieced);
    } else {
        whole = pieced;
        decodedWhole = pieced;
    }
    std::vector<Text> known;
    for (const std::string_view word : input.words) {
        known.push_back(input.asWritten ? WordsOf(word) : CleanInputText(word));
        if (known.back().empty())
            known.pop_back();
    }
    const std::vector<std::string_view> searched(searchedPieces.begin(), searchedPieces.end());
    const std::vector<std::string_view> decoded(decodedPieces.begin(), decodedPieces.end());
    CheckPlaces(input, whole, known, searched);
    CheckSample(whole, searched, decoded, decodedWhole);
    return 0;
}
