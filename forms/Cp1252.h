#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace forms {

// The program's texts are Windows-1252 bytes; Qt's are Unicode. These convert at the boundary.
// Bytes that Windows-1252 leaves undefined map to the C1 controls of the same value, so every
// byte survives a round trip.
QString ToQString(std::string_view text);

// Composed first (NFC), so a decomposed umlaut from another program is still an umlaut; capital
// sharp s (U+1E9E) becomes sharp s (223); any other character without a Windows-1252 code
// becomes "?".
std::string FromQString(const QString& text);

// Multi-line texts, whose lines end in CR LF in the program and in LF in Qt's text boxes. To
// Qt, CR LF, a lone CR and a lone LF each become one LF; from Qt, every LF becomes CR LF.
QString LinesToQString(std::string_view text);
std::string LinesFromQString(const QString& text);

} // namespace forms
