#include "LanguageModelFile.h"

#include "Fnv1a.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr char kMagic[8] = {'K', 'C', 'L', 'M', '\r', '\n', '\x1a', '\n'};
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kHeaderSize = sizeof kMagic + 4 + 4 + 8 + 8;

void PutFixed(std::string& out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k)
        out.push_back(static_cast<char>(value >> (8 * k) & 0xFF));
}

void PutVarint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

void PutList(std::string& out, const std::vector<NGramEntry>& list) {
    PutVarint(out, list.size());
    std::uint32_t previous = 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        PutVarint(out, k == 0 ? list[k].code : list[k].code - previous);
        PutFixed(out, static_cast<std::uint16_t>(list[k].value), 2);
        previous = list[k].code;
    }
}

// Reads the payload; every read is checked against its end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t Fixed(int bytes) {
        if (bytes_.size() - position_ < std::size_t(bytes))
            throw ModelFileError("truncated");
        std::uint64_t value = 0;
        for (int k = 0; k < bytes; ++k)
            value |= std::uint64_t(static_cast<unsigned char>(bytes_[position_++])) << (8 * k);
        return value;
    }

    std::uint64_t Varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint64_t byte = Fixed(1);
            value |= (byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        throw ModelFileError("malformed number");
    }

    // A list of codes below limit, strictly increasing.
    std::vector<NGramEntry> List(std::uint32_t limit) {
        const std::uint64_t size = Varint();
        if (size > limit)
            throw ModelFileError("malformed: list longer than its codes");
        // Each entry takes at least three bytes: no list is allocated beyond the file.
        if (size > (bytes_.size() - position_) / 3)
            throw ModelFileError("malformed: more entries than bytes");
        std::vector<NGramEntry> list(size);
        std::uint64_t code = 0;
        for (std::uint64_t k = 0; k < size; ++k) {
            const std::uint64_t step = Varint();
            if (k > 0 && step == 0)
                throw ModelFileError("malformed: codes out of order");
            code += step;
            if (code >= limit)
                throw ModelFileError("malformed: code out of range");
            list[k].code = static_cast<std::uint32_t>(code);
            list[k].value = static_cast<std::int16_t>(static_cast<std::uint16_t>(Fixed(2)));
        }
        return list;
    }

    // Words of 1 to kLongestWord capitals.
    std::vector<WordEntry> Words() {
        const std::uint64_t size = Varint();
        if (size > bytes_.size() - position_)
            throw ModelFileError("malformed: more words than bytes");
        std::vector<WordEntry> words(size);
        for (WordEntry& word : words) {
            const std::uint64_t length = Varint();
            if (length == 0 || length > kLongestWord)
                throw ModelFileError("malformed: word length");
            for (std::uint64_t k = 0; k < length; ++k) {
                const char letter = static_cast<char>(Fixed(1));
                if (letter < 'A' || letter > 'Z')
                    throw ModelFileError("malformed: word letters");
                word.letters.push_back(letter);
            }
            word.value = static_cast<std::int16_t>(static_cast<std::uint16_t>(Fixed(2)));
        }
        return words;
    }

    bool AtEnd() const { return position_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

} // namespace

std::string SerializeLanguageModel(const SparseLanguageModel& model) {
    std::string payload;
    for (const std::uint64_t count : model.letterCounts)
        PutFixed(payload, count, 8);
    for (int n = 1; n <= kModelOrder; ++n)
        PutList(payload, model.logProbabilities[n - 1]);
    for (int n = 2; n <= kModelOrder; ++n)
        PutList(payload, model.logBackoffs[n - 1]);
    for (int n = 1; n < kModelOrder; ++n)
        PutList(payload, model.startLogProbabilities[n - 1]);
    for (int n = 2; n < kModelOrder; ++n)
        PutList(payload, model.startLogBackoffs[n - 1]);
    PutVarint(payload, model.words.size());
    for (const WordEntry& word : model.words) {
        PutVarint(payload, word.letters.size());
        payload += word.letters;
        PutFixed(payload, static_cast<std::uint16_t>(word.value), 2);
    }
    PutList(payload, model.sixLogProbabilities);
    PutList(payload, model.sixLogBackoffs);

    return WrapModelPayload(payload);
}

std::string WrapModelPayload(std::string_view payload) {
    std::string out(kMagic, sizeof kMagic);
    PutFixed(out, kVersion, 4);
    PutFixed(out, kModelOrder, 4);
    PutFixed(out, payload.size(), 8);
    PutFixed(out, Fnv1a64(payload), 8);
    return out.append(payload);
}

SparseLanguageModel ParseLanguageModel(std::string_view bytes) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw ModelFileError("not a language model file of this program");
    if (bytes.size() < kHeaderSize)
        throw ModelFileError("truncated");
    Reader header(bytes.substr(sizeof kMagic, kHeaderSize - sizeof kMagic));
    const std::uint64_t version = header.Fixed(4);
    if (version != kVersion)
        throw ModelFileError("language model version " + std::to_string(version) +
                             ", this program reads version " + std::to_string(kVersion));
    if (header.Fixed(4) != kModelOrder)
        throw ModelFileError("malformed: wrong order");
    const std::uint64_t length = header.Fixed(8);
    const std::uint64_t checksum = header.Fixed(8);
    const std::string_view payload = bytes.substr(kHeaderSize);
    if (payload.size() < length)
        throw ModelFileError("truncated");
    if (payload.size() > length)
        throw ModelFileError("malformed: data after the end");
    if (Fnv1a64(payload) != checksum)
        throw ModelFileError("checksum mismatch: the file is damaged");

    SparseLanguageModel model;
    Reader reader(payload);
    for (std::uint64_t& count : model.letterCounts)
        count = reader.Fixed(8);
    for (int n = 1; n <= kModelOrder; ++n)
        model.logProbabilities[n - 1] = reader.List(NGramCodes(n));
    for (int n = 2; n <= kModelOrder; ++n)
        model.logBackoffs[n - 1] = reader.List(NGramCodes(n - 1));
    for (int n = 1; n < kModelOrder; ++n)
        model.startLogProbabilities[n - 1] = reader.List(NGramCodes(n));
    for (int n = 2; n < kModelOrder; ++n)
        model.startLogBackoffs[n - 1] = reader.List(NGramCodes(n - 1));
    model.words = reader.Words();
    model.sixLogProbabilities = reader.List(NGramCodes(kTopOrder));
    model.sixLogBackoffs = reader.List(NGramCodes(kModelOrder));
    if (!reader.AtEnd())
        throw ModelFileError("malformed: data after the end");
    return model;
}

SparseLanguageModel ReadLanguageModelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ModelFileError(std::strerror(errno));
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw ModelFileError("read error");
    return ParseLanguageModel(bytes);
}
