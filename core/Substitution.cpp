/*
 * Turns a key into a byte map with drop flags and runs texts through it. The constructor fills
 * both from the key, and KeepingCase derives a table for both letter cases from such a table.
 * Apply uses the plain byte map when nothing is dropped and a compacting loop otherwise.
 */
#include "Substitution.h"

#include "KeyAlphabet.h"

#include <algorithm>

SubstitutionTable::SubstitutionTable(std::string_view key) {
    const int positions = static_cast<int>(std::min<std::size_t>(key.size(), kAlphabetLength));
    // Later positions overwrite earlier ones: the last match decides.
    for (int p = 1; p <= positions; ++p) {
        const auto c = static_cast<unsigned char>(key[p - 1]);
        const auto q = static_cast<std::size_t>(PartnerOf(p));
        // With a key of 5 characters, a partner position of 9 lies past the end and drops the
        // character. A later occurrence of the character can clear the flag again.
        dropped_[c] = q > key.size();
        if (!dropped_[c])
            partner_[c] = static_cast<unsigned char>(key[q - 1]);
    }
    // Only characters of the key can have been dropped.
    for (int p = 1; p <= positions; ++p)
        anyDropped_ = anyDropped_ || dropped_[static_cast<unsigned char>(key[p - 1])];
}

SubstitutionTable SubstitutionTable::KeepingCase(std::string_view key) {
    const SubstitutionTable capitals(key);
    SubstitutionTable table;
    constexpr int kCaseOffset = 'a' - 'A';
    for (int c = 'A'; c <= 'Z'; ++c) {
        const int partner = capitals.partner_[c];
        const bool dropped = capitals.dropped_[c];
        // The table starts as the identity, so skipping here leaves both cases of the letter
        // unchanged.
        if (!dropped && (partner < 'A' || partner > 'Z'))
            continue;
        for (const int offset : {0, kCaseOffset}) {
            table.dropped_[c + offset] = dropped;
            table.partner_[c + offset] = static_cast<unsigned char>(dropped ? c : partner + offset);
        }
        table.anyDropped_ = table.anyDropped_ || dropped;
    }
    return table;
}

std::size_t SubstitutionTable::Apply(const char* in, std::size_t length, char* out) const {
    if (!anyDropped_) {
        ApplyByteMap(partner_, in, out, length);
        return length;
    }
    // Every character is written, and the end moves on only past the ones that are kept.
    std::size_t end = 0;
    for (std::size_t k = 0; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(in[k]);
        // In place this is sound because end never passes k: only bytes already read are
        // overwritten.
        out[end] = static_cast<char>(partner_[byte]);
        end += dropped_[byte] ? 0 : 1;
    }
    return end;
}

bool SubstitutionTable::ChangesOnlyAscii() const {
    for (std::size_t c = 0; c < partner_.size(); ++c)
        if ((partner_[c] != c || dropped_[c]) && (c >= 128 || partner_[c] >= 128))
            return false;
    return true;
}

Text Substitute(std::string_view text, std::string_view key) {
    Text result;
    Substitute(text, key, result);
    return result;
}

void Substitute(std::string_view text, std::string_view key, Text& result) {
    const SubstitutionTable table(key);
    // Apply never writes more than it reads, so the text's size is room enough; the second resize
    // cuts off what was dropped.
    result.resize(text.size());
    result.resize(table.Apply(text.data(), text.size(), result.data()));
}
