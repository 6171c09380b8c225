#include "TextSteps.h"

#include "Input.h"
#include "TextCleaning.h"

namespace cli {

void TextSteps::Take(std::string_view text) {
    CleanInputText(text, cleaned_);
    if (steps_.table)
        cleaned_.resize(steps_.table->Apply(cleaned_.data(), cleaned_.size(), cleaned_.data()));
    std::string_view result = cleaned_;
    if (groups_) {
        grouped_.clear();
        groups_->Append(cleaned_, grouped_);
        result = grouped_;
    }
    if (result.empty())
        return;
    if (asciiOut_)
        out_.Write(result);
    else
        out_.WriteText(result);
    wroteAny_ = true;
}

void TextSteps::Finish() {
    if (wroteAny_)
        out_.Write("\n");
}

void RunSteps(Steps steps, const TextInput& input, Io& io) {
    TextSteps text(std::move(steps), io.out);
    ReadTexts(input.files, input.encoding, io,
              [&text](std::string_view piece) { text.Take(piece); });
    text.Finish();
}

} // namespace cli
