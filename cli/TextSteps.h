#pragma once

#include "CommandOptions.h"
#include "FiveLetterBlocks.h"
#include "Io.h"
#include "Substitution.h"
#include "Text.h"

#include <optional>
#include <string_view>

namespace cli {

// The way from the program's text to what clean and encode write, taken piece by piece with the
// core's operations: cleaning, substitution, five-letter groups.
struct Steps {
    std::optional<SubstitutionTable> table;
    std::optional<std::size_t> groupsPerLine; // five-letter groups, 0 for one line
};

class TextSteps {
public:
    TextSteps(Steps steps, Output& out) : steps_(std::move(steps)), out_(out) {
        if (steps_.groupsPerLine)
            groups_.emplace(*steps_.groupsPerLine);
        // The cleaned text is capitals, and a key of ASCII keeps it ASCII: nothing to convert.
        asciiOut_ = !steps_.table || steps_.table->ChangesOnlyAscii();
    }

    void Take(std::string_view text);
    // Ends the output with a line break, unless it is empty.
    void Finish();

private:
    Steps steps_;
    Output& out_;
    std::optional<FiveLetterGroups> groups_;
    Text cleaned_;
    Text grouped_;
    bool asciiOut_ = false;
    bool wroteAny_ = false;
};

// Reads the input with its encoding rules and writes what the steps make of it.
void RunSteps(Steps steps, const TextInput& input, Io& io);

} // namespace cli
