#include "Cp1252.h"

#include <algorithm>
#include <array>

namespace forms {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
}

struct ReverseTable {
    // Unicode -> byte for the 32 characters above 0xFF that Windows-1252 holds.
    std::array<std::pair<char16_t, char>, 27> entries{};
    int size = 0;
    ReverseTable() {
        for (int i = 0; i < 32; ++i)
            if (kHighControls[i] > 0xFF)
                entries[size++] = {kHighControls[i], char(0x80 + i)};
    }
    char Find(char16_t c) const {
        for (int i = 0; i < size; ++i)
            if (entries[i].first == c)
                return entries[i].second;
        return '?';
    }
};

// Capital sharp s has no code of its own; it is the same letter as sharp s, which has one.
constexpr char32_t kCapitalSharpS = 0x1E9E;
constexpr char kSharpS = char(0xDF);

char FromUnicode(char32_t c) {
    static const ReverseTable reverse;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    if (c == kCapitalSharpS)
        return kSharpS;
    if (c < 0xA0)
        return ToUnicode(static_cast<unsigned char>(c)) == c ? char(c) : '?';
    return c > 0xFFFF ? '?' : reverse.Find(char16_t(c));
}

// One pass over the composed text; with crLf, each LF is written as CR LF.
template <bool crLf> std::string Convert(const QString& text) {
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const char16_t* p = reinterpret_cast<const char16_t*>(composed.utf16());
    const char16_t* end = p + composed.size();
    const std::size_t breaks = crLf ? std::size_t(std::count(p, end, u'\n')) : 0;
    // At most one byte for each UTF-16 unit, plus the CRs.
    std::string result(std::size_t(composed.size()) + breaks, '\0');
    char* out = result.data();
    while (p != end) {
        char32_t c = *p++;
        if (c < 0x80) {
            if (crLf && c == u'\n')
                *out++ = '\r';
            *out++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p))
            c = QChar::surrogateToUcs4(char16_t(c), *p++);
        else if (QChar::isSurrogate(c))
            c = 0xFFFD; // a lone surrogate is no character
        *out++ = FromUnicode(c);
    }
    result.resize(std::size_t(out - result.data()));
    return result;
}

} // namespace

QString ToQString(std::string_view text) {
    QString result(qsizetype(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char byte : text)
        *out++ = QChar(ToUnicode(static_cast<unsigned char>(byte)));
    return result;
}

std::string FromQString(const QString& text) {
    return Convert<false>(text);
}

QString LinesToQString(std::string_view text) {
    QString result(qsizetype(text.size()), Qt::Uninitialized);
    QChar* const begin = result.data();
    QChar* out = begin;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte == '\r') {
            *out++ = QChar(u'\n');
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            *out++ = QChar(ToUnicode(static_cast<unsigned char>(byte)));
        }
    }
    result.truncate(out - begin);
    return result;
}

std::string LinesFromQString(const QString& text) {
    return Convert<true>(text);
}

} // namespace forms
