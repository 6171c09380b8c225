/*
 * Cleans, substitutes and groups text piece by piece and writes the result. Without overlap, Take
 * converts and writes at once. With it, two pieces alternate, one collecting input while the other
 * is converted in the background, and results are written in the order they were handed on. Flush
 * empties both pieces; Finish comes last, as it adds the closing line break.
 */
#include "TextSteps.h"

#include "Input.h"
#include "TextCleaning.h"

#include <utility>

namespace cli {

void TextSteps::Take(std::string_view text) {
    if (!overlapped_) {
        Convert(text, pieces_[0]);
        Write(pieces_[0].result);
        return;
    }
    Piece& piece = pieces_[collecting_];
    piece.input.append(text);
    if (piece.input.size() >= kHandOnSize)
        HandOn();
}

void TextSteps::HandOn() {
    Piece& piece = pieces_[collecting_];
    // Waiting completes the earlier piece's result, and keeps groups_, whose count runs on from
    // piece to piece, in use by one thread at a time.
    background_.Wait();
    Piece* before = std::exchange(handedOn_, &piece);
    background_.Start([this, &piece] { Convert(piece.input, piece); });
    collecting_ = 1 - collecting_;
    // When before is set, it is this same piece: its result views cleaned or grouped, so clearing
    // input leaves it intact for the write below.
    pieces_[collecting_].input.clear();
    if (before != nullptr)
        Write(before->result);
}

void TextSteps::Flush() {
    if (!overlapped_)
        return;
    background_.Wait();
    if (handedOn_ != nullptr)
        Write(std::exchange(handedOn_, nullptr)->result);
    Piece& piece = pieces_[collecting_];
    if (piece.input.empty())
        return;
    Convert(piece.input, piece);
    piece.input.clear();
    Write(piece.result);
}

void TextSteps::Finish() {
    Flush();
    if (wroteAny_)
        out_.Write("\n");
}

void TextSteps::Convert(std::string_view text, Piece& piece) {
    CleanInputText(text, piece.cleaned);
    if (steps_.table)
        piece.cleaned.resize(
            steps_.table->Apply(piece.cleaned.data(), piece.cleaned.size(), piece.cleaned.data()));
    piece.result = piece.cleaned;
    if (groups_) {
        piece.grouped.clear();
        groups_->Append(piece.cleaned, piece.grouped);
        piece.result = piece.grouped;
    }
}

void TextSteps::Write(std::string_view result) {
    if (result.empty())
        return;
    if (asciiOut_)
        out_.Write(result);
    else
        out_.WriteText(result);
    wroteAny_ = true;
}

void RunSteps(Steps steps, const TextInput& input, Io& io) {
    // From a pipe or a terminal each piece is written before the next read waits for more.
    TextSteps text(std::move(steps), io.out, ReadsOnlyFiles(input.files, io.in));
    ReadTexts(
        input.files, input.encoding, io, [&text](std::string_view piece) { text.Take(piece); },
        [&text] { text.Flush(); });
    text.Finish();
}

} // namespace cli
