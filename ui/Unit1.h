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

    TPanel* Panel1 = nullptr;           // the header band, "Kamasutra-Chiffre"
    TStatusBar* StatusBar1 = nullptr;   // the status bar: length, direction, the two blocks
    TGroupBox* GroupBox1 = nullptr;     // "Eingabeseite für Texte"
    TGroupBox* GroupBox2 = nullptr;     // "Ausgabeseite für Texte"
    TGroupBox* GroupBox3 = nullptr;     // "Eingabeseite für den Key und die Programmsteuerung"
    TStaticText* StaticText1 = nullptr; // "Kamasutra-Chiffre", the title in the header
    TMemo* Memo1 = nullptr;             // the input text
    TMemo* Memo2 = nullptr;             // the output text
    TBitBtn* BitBtn1 = nullptr;         // "Fünfer-Blöcke" of the input
    TBitBtn* BitBtn2 = nullptr;         // "Fünfer-Blöcke" of the output
    TBitBtn* BitBtn3 = nullptr;         // "Eingabetext bereinigen"
    TGroupBox* GroupBox4 = nullptr;     // "Programmsteuerung"
    TBitBtn* BitBtn4 = nullptr;         // "Schließen"
    TBitBtn* BitBtn5 = nullptr;         // "neue Permutation des Alphabets"
    TEdit* Edit1 = nullptr;             // the key's top row, "Key Block oben"
    TEdit* Edit2 = nullptr;             // the key's bottom row, "Key Block unten"
    TBitBtn* BitBtn6 = nullptr;         // "Aktuelles Alphabet verwenden"
    TButton* Button1 = nullptr;         // "Encode" or "Deccode", by the direction
    TBitBtn* BitBtn7 = nullptr;         // "Wiederholen"
    TEdit* Edit3 = nullptr;             // the count of the clean text's letters
    TRadioGroup* RadioGroup1 = nullptr; // "Arbeitsrichtung"
    TStaticText* StaticText2 = nullptr; // "Zeichenzahl Eingabetext breinigt:"
    TBitBtn* BitBtn8 = nullptr;         // "Aktuellen Text löschen"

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
