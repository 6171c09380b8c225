#pragma once

#include "Pairing.h"
#include "PairingSolver.h"
#include "PlainExcerpts.h"
#include "TextDecoder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cli {

// Below this many letters nothing can be told from a text.
inline constexpr std::size_t kFewestLetters = 10;

// Of a text longer than this, the candidates' plain texts and the other readings of uncertain
// pairs are shown as an excerpt of so many letters; the answer is written whole, once.
inline constexpr std::size_t kExcerptLetters = 100;

// How a plain text is written: clean, or as written, in the shape of the cipher text with only
// its letters swapped, each in its own case; in JSON as the inside of a string, which for a
// text as written is its UTF-8, read with the input's encoding.
struct PlainForm {
    bool asWritten = false;
    bool json = false;
    textinput::Encoding encoding = textinput::Encoding::Detect;
};

// Where solve writes a result: the bytes around the plain texts, and the cipher text as decoded
// (clean, or as written), which for a long text is streamed rather than held, with its letters
// and whether it ends in a line break of its own.
struct ResultSink {
    std::function<void(std::string_view bytes)> write;
    Replay replay;
    PlainForm form;
    std::uint64_t letters = 0;
    bool plainEndsLine = false;
};

// Writes the cipher text that replay hands on, piece by piece, decoded with pairing in form.
void WritePlain(const Pairing& pairing, const PlainForm& form, const Replay& replay,
                const std::function<void(std::string_view bytes)>& write);

// The result as a report for a reader: the key in two rows, the plain text, the pairs that are
// undetermined or uncertain, how sure it is and, when not sure, the best three keys.
void WriteReport(const SolverResult& result, const ResultSink& sink);

// The result as one JSON object on one line.
void WriteJson(const SolverResult& result, const ResultSink& sink);

// The result as one line: the key's two rows joined by a space, a tab, "sure" or "unsure", a
// tab, the plain text.
void WriteLine(const SolverResult& result, const ResultSink& sink);

} // namespace cli
