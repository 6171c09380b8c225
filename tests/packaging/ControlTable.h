#pragma once

#include <QColor>
#include <QRect>

#include <array>
#include <cstdlib>

// The main window's layout as its design fixes it, written out here on its own so that the
// tests hold the live window against the design rather than against the window's own
// description.
namespace design {

struct Control {
    const char* name;
    const char* parent; // "Form1": the window's scrolled content
    QRect bounds;       // relative to the parent, at 96 dots per inch
};

// Within a pixel of the design: every control keeps its place and size at every face and scale,
// the static texts too, although they size themselves to their caption.
inline bool LiesAt(const QRect& actual, const QRect& bounds) {
    auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    return near(actual.left(), bounds.left()) && near(actual.top(), bounds.top()) &&
           near(actual.right(), bounds.right()) && near(actual.bottom(), bounds.bottom());
}

inline const std::array<Control, 22> kControls{{
    {"Panel1", "Form1", {0, 8, 1481, 593}},
    {"StaticText1", "Panel1", {16, 8, 171, 28}},
    {"GroupBox1", "Panel1", {16, 40, 721, 313}},
    {"Memo1", "GroupBox1", {16, 32, 689, 225}},
    {"BitBtn1", "GroupBox1", {552, 272, 153, 25}},
    {"BitBtn3", "GroupBox1", {16, 272, 153, 25}},
    {"BitBtn8", "GroupBox1", {280, 272, 153, 25}},
    {"GroupBox2", "Panel1", {760, 40, 713, 313}},
    {"Memo2", "GroupBox2", {16, 32, 689, 225}},
    {"BitBtn2", "GroupBox2", {552, 272, 153, 25}},
    {"GroupBox3", "Panel1", {16, 360, 1457, 217}},
    {"GroupBox4", "GroupBox3", {744, 24, 705, 185}},
    {"BitBtn4", "GroupBox4", {472, 96, 209, 25}},
    {"BitBtn5", "GroupBox4", {240, 24, 209, 25}},
    {"BitBtn6", "GroupBox4", {240, 64, 209, 25}},
    {"Button1", "GroupBox4", {472, 24, 209, 25}},
    {"BitBtn7", "GroupBox4", {472, 56, 209, 25}},
    {"RadioGroup1", "GroupBox4", {8, 24, 209, 153}},
    {"Edit1", "GroupBox3", {528, 40, 177, 31}},
    {"Edit2", "GroupBox3", {528, 104, 177, 31}},
    {"Edit3", "GroupBox3", {632, 168, 65, 26}},
    {"StaticText2", "GroupBox3", {536, 144, 161, 17}},
}};

// Letter cell k on GroupBox3: row k / 13, column k % 13.
inline QRect LetterCell(int k) {
    return {40 + 30 * (k % 13), 40 + 50 * (k / 13), 25, 30};
}

inline constexpr int kOuterWidth = 1382, kOuterHeight = 661, kOuterLeft = 221, kOuterTop = 23;
inline constexpr int kContentWidth = 1481, kContentHeight = 621;
inline constexpr int kStatusBarHeight = 20;
// The status panels' widths; the last one reaches to the bar's right end.
inline constexpr std::array<int, 7> kPanelWidths{200, 80, 135, 100, 70, 120, 70};

inline const QColor kYellow{0xFF, 0xFF, 0x00}, kNavy{0x00, 0x00, 0x80}, kMaroon{0x80, 0x00, 0x00},
    kWhite{0xFF, 0xFF, 0xFF}, kBlack{0x00, 0x00, 0x00}, kRed{0xFF, 0x00, 0x00};

} // namespace design
