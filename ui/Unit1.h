#pragma once

#include "Form.h"
#include "Text.h"

#include <array>
#include <cstdint>

using forms::TBitBtn;
using forms::TButton;
using forms::TEdit;
using forms::TGroupBox;
using forms::TMemo;
using forms::TPanel;
using forms::TRadioGroup;
using forms::TStaticText;
using forms::TStatusBar;

// The program's one window.
class TForm1 : public forms::TForm {
public:
    TForm1();

    TPanel* Panel1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TStaticText* StaticText1 = nullptr;
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TBitBtn* BitBtn3 = nullptr;
    TGroupBox* GroupBox4 = nullptr;
    TBitBtn* BitBtn4 = nullptr;
    TBitBtn* BitBtn5 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TBitBtn* BitBtn6 = nullptr;
    TButton* Button1 = nullptr;
    TBitBtn* BitBtn7 = nullptr;
    TEdit* Edit3 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TStaticText* StaticText2 = nullptr;
    TBitBtn* BitBtn8 = nullptr;

    void FormCreate();
    void MyPanelClick();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn8Click();
    void RadioGroup1Click();
    void Button1Click();
    void BitBtn2Click();
    void Edit1KeyPress(char& key);
    void Edit2KeyPress(char& key);

private:
    void ShowKey();
    void ShowCleanText();
    void ShowBlocks(TBitBtn* button, TMemo* memo, const Text& text);
};

extern TForm1* Form1;

// The program's state, held for the whole run.
extern Text Alphabet;
extern Text TopBlock;
extern Text BottomBlock;
extern Text CleanText;
extern Text OutputText;
extern std::int32_t CharCount;
extern std::array<TPanel*, 26> LetterCells;

// The status bar's panels that the handlers write.
enum : int { kCountPanel = 1, kDirectionPanel = 3, kTopBlockPanel = 5, kBottomBlockPanel = 7 };
