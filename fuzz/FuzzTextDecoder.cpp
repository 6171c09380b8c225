#include "Cp1252.h"
#include "CpuFeatures.h"
#include "FuzzCheck.h"
#include "TextDecoder.h"
#include "Utf8Blocks.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Any bytes, read by the command line in three pieces: the same text wherever the pieces end,
// and for UTF-8 the same text as the window's conversion makes of it; blocks the same wherever
// the pieces end, in valid UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const auto encoding = static_cast<textinput::Encoding>(data[0] % 3);
    const std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t first = data[1] % (input.size() + 1);
    const std::size_t second = first + data[2] % (input.size() - first + 1);

    const Text whole = textinput::DecodeText(input, encoding);
    textinput::TextDecoder decoder(encoding);
    Text pieces;
    decoder.Decode(input.substr(0, first), pieces);
    decoder.Decode(input.substr(first, second - first), pieces);
    decoder.Decode(input.substr(second), pieces);
    decoder.Finish(pieces);
    FUZZ_CHECK(pieces == whole);

    // Every narrower kind of vector loop the processor has gives the same.
    for (auto loops = static_cast<int>(WidestVectorLoops()); loops-- > 0;) {
        LimitVectorLoops(static_cast<VectorLoops>(loops));
        FUZZ_CHECK(textinput::DecodeText(input, encoding) == whole);
    }
    LimitVectorLoops(WidestVectorLoops());

    const QString unicode = QString::fromUtf8(input.data(), qsizetype(input.size()));
    const bool validUtf8 = unicode.toUtf8() == QByteArray(input.data(), qsizetype(input.size()));
    if (encoding == textinput::Encoding::Utf8 && validUtf8)
        FUZZ_CHECK(whole == forms::FromQString(unicode));

    const std::string blocks = Utf8Blocks(encoding, {input}, 3);
    FUZZ_CHECK(Utf8Blocks(encoding,
                          {input.substr(0, first), input.substr(first, second - first),
                           input.substr(second)},
                          3) == blocks);
    // Valid UTF-8 comes back unchanged; the letter in front keeps Qt from taking a byte-order
    // mark away.
    const QByteArray blocksBytes = "a" + QByteArray(blocks.data(), qsizetype(blocks.size()));
    FUZZ_CHECK(QString::fromUtf8(blocksBytes).toUtf8() == blocksBytes);
    return 0;
}
