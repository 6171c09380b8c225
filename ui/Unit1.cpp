/*
 * Handles the window's events, with the key, the cleaned text and the output kept in globals that
 * the handlers share. BitBtn3 cleans the input into CleanText, BitBtn5 draws a key, BitBtn6 takes
 * the key from the two edit fields, and Button1 substitutes CleanText with it into OutputText. The
 * handlers enable and disable buttons to keep these steps in order, and BitBtn7 starts over.
 */
#include "Unit1.h"

#include "Application.h"
#include "Captions.h"
#include "Cp1252.h"
#include "FiveLetterBlocks.h"
#include "Form1Description.h"
#include "KeyAlphabet.h"
#include "Random.h"
#include "Substitution.h"
#include "TextCleaning.h"

#include <string>

using namespace captions;

TForm1* Form1 = nullptr;

Text Alphabet;
Text TopBlock;
Text BottomBlock;
Text CleanText;
Text OutputText;
std::int32_t CharCount = 0;
std::array<TPanel*, 26> LetterCells{};

namespace {

constexpr forms::Look kLetterCellLook{"Courier New", 16, true, false, forms::clRed};

// Letter cell k sits in row k / 13, column k % 13 of the key box.
QRect LetterCellBounds(int row, int column) {
    // Cell 14 is row 1, column 1, and lands at x 70, y 90.
    return {40 + 30 * column, 40 + 50 * row, 25, 30};
}

// What a screen reader says besides the letter: which half of the key and which column.
QString LetterCellDescription(int row, int column) {
    return QString("%1, Spalte %2")
        .arg(forms::ToQString(row == 0 ? kTopBlock : kBottomBlock))
        .arg(column + 1);
}

// Lower-case letters are raised; J is refused in both cases, so 25 letters pass.
void FilterKeyLetter(char& key) {
    if (key >= 'a' && key <= 'z')
        key = char(key - 32);
    const bool letter = key >= 'A' && key <= 'Z' && key != 'J';
    // Backspace has to pass, or a typed half could not be corrected; a refused key becomes 0.
    if (key != '\b' && !letter)
        key = 0;
}

} // namespace

TForm1::TForm1() {
    // FormCreate puts its cells into GroupBox3, so the described controls have to exist first.
    Create(Form1Description(), Form1Controls());
    forms::Guarded([this] { FormCreate(); });
}

void TForm1::FormCreate() {
    Randomize();
    // Runs on across both rows, so the cells start as the plain alphabet, A to M above N to Z.
    std::uint8_t counter = 0;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < kRowLength; ++column) {
            TPanel* cell = new TPanel(GroupBox3);
            LetterCells[counter] = cell;
            cell->setObjectName(QString("LetterCell%1").arg(counter));
            cell->setGeometry(LetterCellBounds(row, column));
            forms::ApplyLook(cell, kLetterCellLook);
            cell->SetCaption(std::string(1, char('A' + counter)));
            cell->setAccessibleDescription(LetterCellDescription(row, column));
            cell->show();
            ++counter;
            cell->OnClick = [this] { MyPanelClick(); };
        }
    }
}

void TForm1::MyPanelClick() {}

void TForm1::ShowKey() {
    // A key of fewer than 26 letters, as typed halves can give, leaves the remaining cells blank.
    for (std::size_t k = 0; k < LetterCells.size(); ++k)
        LetterCells[k]->SetCaption(k < Alphabet.size() ? Alphabet.substr(k, 1) : Text());
}

void TForm1::BitBtn5Click() {
    // A drawn key still has to be confirmed with BitBtn6, which enables Button1 and ends further
    // drawing until BitBtn7 resets the window.
    BitBtn6->setEnabled(true);
    Alphabet.clear();
    Alphabet = RandomAlphabet(Random);
    ShowKey();
    TopBlock = Alphabet.substr(0, kRowLength);
    BottomBlock = Alphabet.substr(kRowLength, kRowLength);
    Edit1->SetText(TopBlock);
    Edit2->SetText(BottomBlock);
    StatusBar1->SetPanelText(kTopBlockPanel, TopBlock);
    StatusBar1->SetPanelText(kBottomBlockPanel, BottomBlock);
}

void TForm1::BitBtn6Click() {
    BitBtn5->setEnabled(false);
    Button1->setEnabled(true);
    // Read from the fields and not from the drawn key, since the halves may have been edited or
    // typed by hand.
    Alphabet = JoinHalves(Edit1->Text(), Edit2->Text());
    ShowKey();
}

void TForm1::Edit1KeyPress(char& key) {
    FilterKeyLetter(key);
}

void TForm1::Edit2KeyPress(char& key) {
    FilterKeyLetter(key);
}

void TForm1::ShowCleanText() {
    Memo1->Clear();
    Memo1->SetText(CleanText);
    CharCount = std::int32_t(CleanText.size());
    Edit3->SetText(std::to_string(CharCount));
    StatusBar1->SetPanelText(kCountPanel, std::to_string(CharCount));
}

void TForm1::BitBtn3Click() {
    // Cleaned aside first: where memory runs out, the window stays as it was and can try again.
    const Text input = Memo1->Text();
    Text cleaned = CleanInputText(input);
    BitBtn3->setEnabled(false);
    BitBtn8->setEnabled(false);
    BitBtn1->setEnabled(true);
    CleanText = std::move(cleaned);
    // An empty box runs no cleaning step and leaves the count as it was.
    if (!input.empty())
        ShowCleanText();
    // Also reached when the input was not empty but cleaning left nothing of it.
    if (CleanText.empty())
        forms::MessageBox(kEmptyInputWarning, kWarningCaption);
}

void TForm1::BitBtn8Click() {
    Memo1->Clear();
    BitBtn1->SetCaption(kFiveLetterBlocks);
}

void TForm1::RadioGroup1Click() {
    // The choice changes captions alone; Button1Click makes the same Substitute call either way.
    const bool encode = RadioGroup1->ItemIndex() == 0;
    Button1->SetCaption(encode ? kEncode : kDecode);
    StatusBar1->SetPanelText(kDirectionPanel, encode ? kEncipher : kDecipher);
}

void TForm1::Button1Click() {
    Text output = Substitute(CleanText, Alphabet); // before anything changes, should it fail
    Memo2->Clear();
    BitBtn2->setEnabled(true);
    CharCount = std::int32_t(CleanText.size());
    OutputText = std::move(output);
    Memo2->SetText(OutputText);
}

void TForm1::ShowBlocks(TBitBtn* button, TMemo* memo, const Text& text) {
    // The caption is the switch's state: kFiveLetterBlocks means that the memo shows the text
    // ungrouped. The stored text is not changed by grouping, so the other branch can simply put it
    // back.
    if (button->Caption() == kFiveLetterBlocks) {
        const Text blocks = FiveLetterBlocks(text); // before anything changes, should it fail
        button->SetCaption(kClearBlocks);
        memo->Clear();
        memo->SetText(blocks);
    } else {
        memo->SetText(text);
        button->SetCaption(kFiveLetterBlocks);
    }
}

void TForm1::BitBtn1Click() {
    ShowBlocks(BitBtn1, Memo1, CleanText);
}

void TForm1::BitBtn2Click() {
    ShowBlocks(BitBtn2, Memo2, OutputText);
}

void TForm1::BitBtn7Click() {
    CleanText.clear();
    OutputText.clear();
    Memo1->Clear();
    Memo2->Clear();
    // Reset along with the memos; with the other caption left, the next press would restore
    // ungrouped text instead of making blocks.
    BitBtn1->SetCaption(kFiveLetterBlocks);
    BitBtn2->SetCaption(kFiveLetterBlocks);
    BitBtn2->setEnabled(false);
    BitBtn3->setEnabled(true);
    // The key fields keep their contents, so BitBtn6 can take the same key again.
    BitBtn5->setEnabled(true);
    BitBtn6->setEnabled(true);
    Button1->setEnabled(false);
    StatusBar1->SetPanelText(kCountPanel, kNothingChosen);
}
