#include "ChecksumAvx2.h"

#include <QTest>

#include <random>
#include <string>

#define XXH_INLINE_ALL
#include <xxhash.h>

class TestChecksumAvx2 : public QObject {
    Q_OBJECT
private slots:
    void sameBitsAsWithoutIt();
};

// A model file written on one processor is read on another: AVX2 must give XXH3's bits. Each
// length of XXH3's ways through the bytes, short to long, and at every offset of a vector.
void TestChecksumAvx2::sameBitsAsWithoutIt() {
    if (!__builtin_cpu_supports("avx2"))
        QSKIP("the processor has no AVX2");
    std::mt19937_64 random(19);
    std::string bytes(3 * 1024 * 1024 + 64, '\0');
    for (char& byte : bytes)
        byte = char(random());
    for (const std::size_t length : {0, 1, 3, 4, 8, 9, 16, 17, 128, 129, 240, 241, 1023, 1024, 1025,
                                     64 * 1024 + 7, 3 * 1024 * 1024})
        for (const std::size_t offset : {0, 1, 31})
            QVERIFY2(ChecksumAvx2(bytes.data() + offset, length) ==
                         XXH3_64bits(bytes.data() + offset, length),
                     qPrintable(QString("%1 bytes from %2").arg(length).arg(offset)));
}

QTEST_APPLESS_MAIN(TestChecksumAvx2)
#include "tst_ChecksumAvx2.moc"
