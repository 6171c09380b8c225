#pragma once

#include "CommandOptions.h"
#include "CribPlaces.h"
#include "Input.h"
#include "Io.h"
#include "LanguageModel.h"
#include "SolveOutput.h"
#include "Text.h"
#include "TextReading.h"
#include "WordsOfText.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// How solve reads a cipher text, decided once from its options: cleaned as the window cleans
// it, or as written (--preserve), where the words with their breaks are searched and the plain
// text keeps the cipher text's shape. solve and solve --lines ask it, from reading the input to
// writing the plain text.
class SolveReading {
public:
    SolveReading(bool asWritten, bool json, textinput::Encoding encoding);

    // The words step of one text (with --lines, of one line): what each piece of it, as read,
    // adds to the text searched, and the piece as it is decoded: the same clean letters, or the
    // piece as written.
    class Words {
    public:
        // Appends to searched; the piece decoded views read or searched.
        std::string_view Take(std::string_view read, Text& searched);

    private:
        friend class SolveReading;
        explicit Words(bool asWritten) : asWritten_(asWritten) {}
        bool asWritten_;
        WordsOfText words_;
        Text clean_;
    };
    Words NewText() const { return Words(form_.asWritten); }

    // Reads the input's files in turn, handing on each piece as read: the program's text, or the
    // bytes as written; each file's start with its name as messages show it, and its end.
    void Read(const TextInput& input, Io& io, const OnText& onText,
              const OnFileStart& onFileStart = {},
              const std::function<void()>& onFileEnd = {}) const;
    // What reads the whole input again, as decoded, where it can be read twice (RereadInput).
    std::function<void(const OnText& onDecoded)> Reread(const TextInput& input, Io& io) const;

    // The words given with --crib, read as the text is; and how they stand in it: anywhere, or
    // as whole words.
    std::vector<Text> KnownWords(const std::vector<std::string>& words) const;
    CribPlaces::Fit KnownWordsFit() const;

    // The parts of the model that score a text searched; and those that score any line.
    ModelParts ModelFor(std::string_view searched) const;
    ModelParts ModelForLines() const;

    // How a plain text is written.
    const PlainForm& Form() const { return form_; }

    // Why a line of --lines longer than longest is refused: it is held as decoded, so bounded
    // by its bytes as written or by its letters.
    std::string WhyLineTooLong(std::size_t longest) const;

private:
    PlainForm form_;
};

} // namespace cli
