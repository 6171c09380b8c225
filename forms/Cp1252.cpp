/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 strings, with a second pair of functions
 * that also translates line ends. Toward Qt, the result is one unit per byte or shorter. From Qt,
 * both functions share Convert, which composes the text, allocates for the longest possible
 * result, writes through a raw pointer and trims at the end.
 */
#include "Cp1252.h"

#include "Windows1252.h"

#include <algorithm>

namespace forms {
namespace {

// One pass over the composed text; with crLf, each LF is written as CR LF.
template <bool crLf> std::string Convert(const QString& text) {
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const char16_t* p = reinterpret_cast<const char16_t*>(composed.utf16());
    const char16_t* end = p + composed.size();
    // Counted on the composed text, the one written out: "a\nb" reserves 3 + 1 bytes and fills all
    // 4.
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
        // A valid pair is read as one character and gives one byte for its two units, which leaves
        // the result shorter than reserved.
        if (QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p))
            c = QChar::surrogateToUcs4(char16_t(c), *p++);
        else if (QChar::isSurrogate(c))
            c = 0xFFFD; // a lone surrogate is no character
        *out++ = char(UnicodeToWindows1252(c));
    }
    result.resize(std::size_t(out - result.data()));
    return result;
}

} // namespace

QString ToQString(std::string_view text) {
    QString result(qsizetype(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char byte : text)
        *out++ = QChar(char16_t(Windows1252ToUnicode(static_cast<unsigned char>(byte))));
    return result;
}

std::string FromQString(const QString& text) {
    return Convert<false>(text);
}

QString LinesToQString(std::string_view text) {
    // Line ends only shrink here, so the input's size is enough: "a\r\nb" has 4 bytes and becomes
    // 3 units.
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
            *out++ = QChar(char16_t(Windows1252ToUnicode(static_cast<unsigned char>(byte))));
        }
    }
    result.truncate(out - begin);
    return result;
}

std::string LinesFromQString(const QString& text) {
    return Convert<true>(text);
}

} // namespace forms
