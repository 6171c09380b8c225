#include "Cp1252.h"
#include "FuzzCheck.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

// The same input read twice: as Windows-1252 bytes, which must come back unchanged from Qt, and
// as UTF-16 of any kind, lone surrogates included, which must become Windows-1252 that is stable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QString unicode = forms::ToQString(bytes);
    FUZZ_CHECK(std::size_t(unicode.size()) == bytes.size());
    FUZZ_CHECK(forms::FromQString(unicode) == bytes);

    QString anyUnicode(qsizetype(size / 2), Qt::Uninitialized);
    for (std::size_t k = 0; k + 1 < size; k += 2)
        anyUnicode[qsizetype(k / 2)] = QChar(char16_t(data[k] | data[k + 1] << 8));
    const std::string converted = forms::FromQString(anyUnicode);
    FUZZ_CHECK(forms::FromQString(forms::ToQString(converted)) == converted);
    return 0;
}
