#include "Substitution.h"

#include "ByteMap.h"
#include "KeyAlphabet.h"

#include <algorithm>
#include <array>

namespace {

struct SubstitutionTable {
    ByteMap partner = IdentityByteMap();
    std::array<bool, 256> dropped{};
    bool anyDropped = false;
};

SubstitutionTable MakeTable(std::string_view key) {
    SubstitutionTable table;
    const int positions = static_cast<int>(std::min<std::size_t>(key.size(), kAlphabetLength));
    // Later positions overwrite earlier ones: the last match decides.
    for (int p = 1; p <= positions; ++p) {
        const auto c = static_cast<unsigned char>(key[p - 1]);
        const auto q = static_cast<std::size_t>(PartnerOf(p));
        table.dropped[c] = q > key.size();
        if (!table.dropped[c])
            table.partner[c] = static_cast<unsigned char>(key[q - 1]);
    }
    // Only characters of the key can have been dropped.
    for (int p = 1; p <= positions; ++p)
        table.anyDropped =
            table.anyDropped || table.dropped[static_cast<unsigned char>(key[p - 1])];
    return table;
}

} // namespace

Text Substitute(std::string_view text, std::string_view key) {
    Text result;
    Substitute(text, key, result);
    return result;
}

void Substitute(std::string_view text, std::string_view key, Text& result) {
    const SubstitutionTable table = MakeTable(key);
    result.resize(text.size());
    if (!table.anyDropped) {
        ApplyByteMap(table.partner, text.data(), result.data(), text.size());
        return;
    }
    // Every character is written, and the end moves on only past the ones that are kept.
    std::size_t end = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        result[end] = static_cast<char>(table.partner[byte]);
        end += table.dropped[byte] ? 0 : 1;
    }
    result.resize(end);
}
