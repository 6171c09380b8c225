#include "RunKamasutra.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Every way the program can fail, with its message and exit status.
class TestErrors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportsUnreadableFilesAndGoesOn();
    void refusesBadKeysBeforeReading_data();
    void refusesBadKeysBeforeReading();
    void refusesWrongCommandLines_data();
    void refusesWrongCommandLines();
    void helpAndVersionGoToStandardOutput_data();
    void helpAndVersionGoToStandardOutput();

private:
    QTemporaryDir dir_;
};

namespace {

const QByteArray kHint = "Try 'kamasutra --help' for more information.\n";

} // namespace

void TestErrors::initTestCase() {
    QVERIFY(dir_.isValid());
}

void TestErrors::reportsUnreadableFilesAndGoesOn() {
    const std::string good = dir_.filePath("good.txt").toStdString();
    const std::string missing = dir_.filePath("missing.txt").toStdString();
    const std::string folder = dir_.path().toStdString();
    WriteFile(good, "Gut");
    const Ran ran = RunKamasutra({"clean", good, missing, folder, good});
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.out, QByteArray("GUTGUT\n"));
    QCOMPARE(ran.err, QByteArray::fromStdString("kamasutra: " + missing +
                                                ": No such file or directory\n"
                                                "kamasutra: " +
                                                folder + ": Is a directory\n"));
}

void TestErrors::refusesBadKeysBeforeReading_data() {
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<QByteArray>("message");
    using Arguments = std::vector<std::string>;
    const std::string keyFile = dir_.filePath("key.txt").toStdString();
    WriteFile(keyFile, "ABCDEFGHIJKLM\nNOPQRSTUVWXYY\n");
    QTest::newRow("missing and repeated letters")
        << Arguments{"encode", "-k", "ABCDEFGHIJKLMAOPQRSTUVWXYE"}
        << QByteArray("kamasutra: key: not a permutation of A-Z: missing N, Z; repeated A, E\n");
    QTest::newRow("typed without J") << Arguments{"decode", "-k", "ABCDEFGHIKLMN OPQRSTUVWXYZ"}
                                     << QByteArray("kamasutra: key: not a permutation of A-Z: "
                                                   "missing J\n");
    QTest::newRow("not letters") << Arguments{"encode", "-k", "ABCDEFGHIJKLMNOPQRSTUVWXY5"}
                                 << QByteArray("kamasutra: key: not a permutation of A-Z: missing "
                                               "Z; not letters: 5\n");
    QTest::newRow("umlaut") << Arguments{"encode", "-k", "ÄBCDEFGHIJKLMNOPQRSTUVWXYZ"}
                            << QByteArray("kamasutra: key: not a permutation of A-Z: missing A; "
                                          "not letters: Ä\n");
    QTest::newRow("a letter too many")
        << Arguments{"encode", "-k", "ABCDEFGHIJKLMNOPQRSTUVWXYZA"}
        << QByteArray("kamasutra: key: not a permutation of A-Z: repeated A\n");
    QTest::newRow("two breaks") << Arguments{"encode", "-k", "ABCDEFGHI JKLM NOPQRSTUVWXYZ"}
                                << QByteArray("kamasutra: key: not a permutation of A-Z: not "
                                              "letters:  \n");
    QTest::newRow("key file") << Arguments{"encode", "-K", keyFile}
                              << QByteArray::fromStdString(
                                     "kamasutra: " + keyFile +
                                     ": not a permutation of A-Z: missing Z; repeated Y\n");
    QTest::newRow("missing key file")
        << Arguments{"encode", "-K", keyFile + ".gone"}
        << QByteArray::fromStdString("kamasutra: " + keyFile +
                                     ".gone: No such file or directory\n");
    QTest::newRow("no key") << Arguments{"encode"}
                            << QByteArray("kamasutra: a key is needed: -k KEY or -K FILE\n");
}

void TestErrors::refusesBadKeysBeforeReading() {
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(QByteArray, message);
    // A file that does not exist would be reported if it were read.
    arguments.push_back(dir_.filePath("unread.txt").toStdString());
    const Ran ran = RunKamasutra(arguments, "HALLO");
    QCOMPARE(ran.err, message + kHint);
    QCOMPARE(ran.status, 2);
    QVERIFY(ran.out.isEmpty());
}

void TestErrors::refusesWrongCommandLines_data() {
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<QString>("message");
    using Arguments = std::vector<std::string>;
    QTest::newRow("no command") << Arguments{} << "^kamasutra: A subcommand is required\n";
    QTest::newRow("unknown command")
        << Arguments{"encrypt"} << "^kamasutra: encrypt: no such command\n";
    QTest::newRow("unknown option") << Arguments{"clean", "--frob"} << "^kamasutra: .*--frob.*\n";
    QTest::newRow("groups of none")
        << Arguments{"blocks", "--groups", "0"} << "^kamasutra: --groups: .*\n";
    QTest::newRow("groups of a word")
        << Arguments{"clean", "--groups", "ten"} << "^kamasutra: --groups: .*\n";
    QTest::newRow("unknown encoding")
        << Arguments{"clean", "--encoding", "latin9"} << "^kamasutra: --encoding: .*latin9.*\n";
    QTest::newRow("blocks of a text kept in shape")
        << Arguments{"encode", "-k", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "--preserve", "--blocks"}
        << "^kamasutra: --preserve excludes --blocks\n";
    QTest::newRow("both kinds of key")
        << Arguments{"encode", "-k", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "-K", "key.txt"}
        << "^kamasutra: --key excludes --key-file\n";
    for (const char* seconds : {"nan", "inf", "0", "-1"})
        QTest::addRow("time of %s", seconds)
            << Arguments{"solve", "--time", seconds} << "^kamasutra: --time: .*\n";
    QTest::newRow("seed of a word")
        << Arguments{"key", "--seed", "x"} << "^kamasutra: .*--seed.*\n";
}

void TestErrors::refusesWrongCommandLines() {
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(QString, message);
    const Ran ran = RunKamasutra(arguments, "HALLO");
    QCOMPARE(ran.status, 2);
    QVERIFY(ran.out.isEmpty());
    QVERIFY2(QRegularExpression(message + QString::fromLatin1(kHint) + "$")
                 .match(QString::fromUtf8(ran.err))
                 .hasMatch(),
             ran.err.constData());
}

void TestErrors::helpAndVersionGoToStandardOutput_data() {
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<QByteArray>("start");
    using Arguments = std::vector<std::string>;
    QTest::newRow("version") << Arguments{"--version"} << QByteArray("kamasutra " KC_VERSION "\n");
    QTest::newRow("program") << Arguments{"--help"} << QByteArray("The Kamasutra cipher");
    for (const char* command : {"clean", "key", "encode", "decode", "blocks"})
        QTest::addRow("%s", command)
            << Arguments{command, "--help"} << QByteArray(command).prepend("");
}

void TestErrors::helpAndVersionGoToStandardOutput() {
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(QByteArray, start);
    const Ran ran = RunKamasutra(arguments);
    QCOMPARE(ran.status, 0);
    QVERIFY(ran.err.isEmpty());
    if (arguments.size() == 2) {
        QVERIFY2(ran.out.contains("Usage: kamasutra " + start), ran.out.constData());
        QVERIFY(ran.out.contains("--help"));
    } else {
        QVERIFY2(ran.out.startsWith(start), ran.out.constData());
    }
    // Every help text says how the files are read.
    if (arguments[0] != "--version")
        QVERIFY(ran.out.contains("Windows-1252"));
}

QTEST_GUILESS_MAIN(TestErrors)
#include "tst_Errors.moc"
