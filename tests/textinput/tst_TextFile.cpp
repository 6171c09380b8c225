#include "TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <string>

Q_DECLARE_METATYPE(textinput::TextFile::Problem)

using Problem = textinput::TextFile::Problem;

// The most bytes taken in these tests: more than one read.
constexpr int kLargest = 300000;

// A file as a window takes it: whole, as written, or refused with the reason.
class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void readsFile_data();
    void readsFile();
    void refusesFile_data();
    void refusesFile();
    void largestFileIsTaken();

private:
    QString Written(const QByteArray& bytes) {
        const QString path = folder_.filePath(QStringLiteral("file%1.txt").arg(++files_));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QTemporaryDir folder_;
    int files_ = 0;
};

void TestTextFile::readsFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("UTF-8 with an umlaut") << QByteArray("Gr\xc3\xb6\xc3\x9f"
                                                        "e\n")
                                          << QByteArray("Gr\xc3\xb6\xc3\x9f"
                                                        "e\n");
    QTest::newRow("Windows-1252") << QByteArray("Gr\xf6\xdf"
                                                "e")
                                  << QByteArray("Gr\xc3\xb6\xc3\x9f"
                                                "e");
    QTest::newRow("byte-order mark dropped")
        << QByteArray("\xef\xbb\xbfHallo") << QByteArray("Hallo");
}

void TestTextFile::readsFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, utf8);
    const textinput::TextFile file = textinput::ReadTextFile(Written(bytes).toStdString());
    QCOMPARE(file.problem, Problem::None);
    QCOMPARE(QByteArray::fromStdString(file.utf8), utf8);
}

void TestTextFile::refusesFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<int>("error");
    QTest::newRow("missing") << folder_.filePath(QStringLiteral("missing.txt"))
                             << Problem::Unreadable << ENOENT;
    QTest::newRow("a folder") << folder_.path() << Problem::Unreadable << EISDIR;
    QTest::newRow("a NUL byte") << Written(QByteArray("Text\0mehr", 9)) << Problem::Binary << 0;
    // Past the first read.
    QTest::newRow("a NUL byte late")
        << Written(QByteArray(200000, 'A') + QByteArray(1, '\0')) << Problem::Binary << 0;
    QTest::newRow("over the size")
        << Written(QByteArray(kLargest + 1, 'A')) << Problem::TooLarge << 0;
}

void TestTextFile::refusesFile() {
    QFETCH(QString, path);
    QFETCH(Problem, problem);
    QFETCH(int, error);
    const textinput::TextFile file = textinput::ReadTextFile(path.toStdString(), kLargest);
    QCOMPARE(file.problem, problem);
    QCOMPARE(file.error, error);
    QVERIFY(file.utf8.empty());
}

void TestTextFile::largestFileIsTaken() {
    const textinput::TextFile file =
        textinput::ReadTextFile(Written(QByteArray(kLargest, 'A')).toStdString(), kLargest);
    QCOMPARE(file.problem, Problem::None);
    QCOMPARE(file.utf8, std::string(kLargest, 'A'));
}

QTEST_APPLESS_MAIN(TestTextFile)
#include "tst_TextFile.moc"
