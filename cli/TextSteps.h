#pragma once

#include "BackgroundJob.h"
#include "CommandOptions.h"
#include "FiveLetterBlocks.h"
#include "Input.h"
#include "Io.h"
#include "Substitution.h"
#include "Text.h"

#include <array>
#include <optional>
#include <string_view>

namespace cli {

// The way from the program's text to what clean and encode write, taken piece by piece with the
// core's operations: cleaning, substitution, five-letter groups.
struct Steps {
    std::optional<SubstitutionTable> table;
    std::optional<std::size_t> groupsPerLine; // five-letter groups, 0 for one line
};

// How much text an overlapped TextSteps hands on to its second thread at once: each hand-over
// costs a few microseconds, and more where a thread must be woken; four reads stay within the
// second-level cache.
inline constexpr std::size_t kHandOnSize = 4 * kReadSize;

class TextSteps {
public:
    // Overlapped, the text is converted on a second thread, kHandOnSize at a time, while the
    // piece before is written and the next one read; the output is the same.
    TextSteps(Steps steps, Output& out, bool overlapped = false)
        : steps_(std::move(steps)), out_(out), overlapped_(overlapped) {
        if (steps_.groupsPerLine)
            groups_.emplace(*steps_.groupsPerLine);
        // The cleaned text is capitals, and a key of ASCII keeps it ASCII: nothing to convert.
        asciiOut_ = !steps_.table || steps_.table->ChangesOnlyAscii();
    }

    void Take(std::string_view text);
    // Writes what was taken so far.
    void Flush();
    // Ends the output with a line break, unless it is empty.
    void Finish();

private:
    struct Piece {
        Text input;
        Text cleaned;
        Text grouped;
        std::string_view result;
    };

    void HandOn();
    void Convert(std::string_view text, Piece& piece);
    void Write(std::string_view result);

    Steps steps_;
    Output& out_;
    std::optional<FiveLetterGroups> groups_;
    bool asciiOut_ = false;
    bool wroteAny_ = false;
    bool overlapped_;
    std::array<Piece, 2> pieces_;
    // The piece that takes the text as it comes, the other one's index.
    std::size_t collecting_ = 0;
    // Converted, or being converted in the background, and not yet written.
    Piece* handedOn_ = nullptr;
    // Declared last, so that it waits for its job before the pieces go.
    BackgroundJob background_;
};

// Reads the input with its encoding rules and writes what the steps make of it.
void RunSteps(Steps steps, const TextInput& input, Io& io);

} // namespace cli
