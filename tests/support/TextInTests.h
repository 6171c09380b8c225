#pragma once

#include "Text.h"

#include <QByteArray>
#include <QMetaType>
#include <QTest>

// Texts as columns of test tables.
Q_DECLARE_METATYPE(Text)

// Failed comparisons of texts print them, with control and Windows-1252 bytes as \xNN, so that
// a case found by a random run can be read and copied into a table.
namespace QTest {
template <> inline char* toString(const Text& text) {
    static const char digits[] = "0123456789ABCDEF";
    QByteArray printed = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && byte != '\\' && byte != '"') {
            printed += c;
        } else {
            printed += "\\x";
            printed += digits[byte >> 4];
            printed += digits[byte & 15];
        }
    }
    printed += "\" (" + QByteArray::number(qsizetype(text.size())) + " bytes)";
    return qstrdup(printed.constData());
}
} // namespace QTest
