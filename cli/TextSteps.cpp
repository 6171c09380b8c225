#include "TextSteps.h"

#include "Input.h"
#include "TextCleaning.h"

#include <algorithm>

namespace cli {

void TextSteps::Take(std::string_view text) {
    if (steps_.clean) {
        CleanInputText(text, cleaned_);
    } else {
        cleaned_.assign(text);
        if (steps_.skipSpaces) {
            const auto space = [](char c) {
                return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
            };
            cleaned_.erase(std::remove_if(cleaned_.begin(), cleaned_.end(), space), cleaned_.end());
        }
    }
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
