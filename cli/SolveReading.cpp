#include "SolveReading.h"

#include "Input.h"
#include "KnownWords.h"
#include "Messages.h"
#include "TextCleaning.h"
#include "TextNGrams.h"

namespace cli {

SolveReading::SolveReading(bool asWritten, bool json, textinput::Encoding encoding)
    : form_{asWritten, json, encoding} {}

std::string_view SolveReading::Words::Take(std::string_view read, Text& searched) {
    if (asWritten_) {
        words_.Take(read, searched);
        return read;
    }
    CleanInputText(read, clean_);
    searched += clean_;
    return clean_;
}

void SolveReading::Read(const TextInput& input, Io& io, const OnText& onText,
                        const OnFileStart& onFileStart,
                        const std::function<void()>& onFileEnd) const {
    // The bytes as written are read whatever their encoding: only the letters A-Z and a-z count.
    if (form_.asWritten)
        ReadFiles(
            input.files, io,
            [&](const char* bytes, std::size_t length) {
                onText({bytes, length});
            },
            onFileEnd, onFileStart);
    else
        ReadTexts(input.files, input.encoding, io, onText, onFileEnd, onFileStart);
}

std::function<void(const OnText&)> SolveReading::Reread(const TextInput& input, Io& io) const {
    return RereadInput(input, io, [this](const TextInput& input, Io& io, const OnText& onDecoded) {
        Words words = NewText();
        Text searched;
        Read(input, io, [&](std::string_view read) {
            searched.clear();
            onDecoded(words.Take(read, searched));
        });
    });
}

std::vector<Text> SolveReading::KnownWords(const std::vector<std::string>& words) const {
    return form_.asWritten ? KnownWordsAsWritten(words) : CleanKnownWords(words);
}

CribPlaces::Fit SolveReading::KnownWordsFit() const {
    return form_.asWritten ? CribPlaces::Fit::WholeWords : CribPlaces::Fit::Anywhere;
}

ModelParts SolveReading::ModelFor(std::string_view searched) const {
    return form_.asWritten ? ModelPartFor(searched) : kLetterModel;
}

ModelParts SolveReading::ModelForLines() const {
    // A line that keeps no word break is scored by the letter model.
    return form_.asWritten ? kWholeModel : kLetterModel;
}

std::string SolveReading::WhyLineTooLong(std::size_t longest) const {
    return Format(form_.asWritten ? _("holds more than %s bytes, too many to solve with --lines")
                                  : _("holds more than %s letters, too many to solve with --lines"),
                  {std::to_string(longest)});
}

} // namespace cli
