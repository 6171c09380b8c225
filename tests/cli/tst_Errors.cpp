#include "RunKamasutra.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// Every way the program can fail, with its message and exit status.
class TestErrors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportsUnreadableFilesAndGoesOn();
    void refusesToReadItsOwnOutput_data();
    void refusesToReadItsOwnOutput();
    void refusesBadKeysBeforeReading_data();
    void refusesBadKeysBeforeReading();
    void refusesWrongCommandLines_data();
    void refusesWrongCommandLines();
    void takesDecimalNumbersOnly_data();
    void takesDecimalNumbersOnly();
    void helpAndVersionGoToStandardOutput_data();
    void helpAndVersionGoToStandardOutput();

private:
    QTemporaryDir dir_;
};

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

// OUT in the arguments names the file that standard output appends to, as `>> OUT` does.
void TestErrors::refusesToReadItsOwnOutput_data() {
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<bool>("outputAsInput");
    QTest::addColumn<QByteArray>("written");
    using Arguments = std::vector<std::string>;
    QTest::newRow("clean") << Arguments{"clean", "other", "OUT"} << false << QByteArray("TAG\n");
    QTest::newRow("bytes as they stand")
        << Arguments{"encode", "--no-clean", "-k", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "OUT", "other"}
        << false << QByteArray("Gag");
    QTest::newRow("blocks") << Arguments{"blocks", "OUT", "other"} << false << QByteArray("Tag\n");
    QTest::newRow("standard input")
        << Arguments{"clean", "-", "other"} << true << QByteArray("TAG\n");
}

void TestErrors::refusesToReadItsOwnOutput() {
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(bool, outputAsInput);
    QFETCH(QByteArray, written);
    const std::string out = dir_.filePath("out.txt").toStdString();
    const std::string other = dir_.filePath("other.txt").toStdString();
    WriteFile(out, "Gut");
    WriteFile(other, "Tag");
    for (std::string& argument : arguments)
        argument = argument == "OUT" ? out : argument == "other" ? other : argument;
    const int in = ::open(outputAsInput ? out.c_str() : "/dev/null", O_RDONLY);
    QVERIFY(in >= 0);
    const Ran ran = RunKamasutraOn(arguments, in, ::open(out.c_str(), O_WRONLY | O_APPEND));
    ::close(in);
    QCOMPARE(ran.status, 1);
    const std::string name = outputAsInput ? "standard input" : out;
    QCOMPARE(ran.err,
             QByteArray::fromStdString("kamasutra: " + name + ": input file is output file\n"));
    QFile file(QString::fromStdString(out));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), "Gut" + written);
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
    QTest::newRow("white space by name")
        << Arguments{"encode", "-k", "ABCDEFGHI\tJKLM\nNOPQRSTUVWXYZ\x01"}
        << QByteArray("kamasutra: key: not a permutation of A-Z: not letters: tab, line break, "
                      "U+0001\n");
    QTest::newRow("key file") << Arguments{"encode", "-K", keyFile}
                              << QByteArray::fromStdString(
                                     "kamasutra: " + keyFile +
                                     ": not a permutation of A-Z: missing Z; repeated Y\n");
    QTest::newRow("missing key file")
        << Arguments{"encode", "-K", keyFile + ".gone"}
        << QByteArray::fromStdString("kamasutra: " + keyFile +
                                     ".gone: No such file or directory\n");
    QTest::newRow("file name with a line break")
        << Arguments{"encode", "-K", dir_.filePath("a\nb").toStdString()}
        << QByteArray::fromStdString("kamasutra: '" + dir_.path().toStdString() +
                                     "/a'$'\\n''b': No such file or directory\n");
    // A name that is no UTF-8 is quoted as coreutils quote it.
    QTest::newRow("file name that is no UTF-8")
        << Arguments{"encode", "-K", dir_.path().toStdString() + "/l\xe4t"}
        << QByteArray::fromStdString("kamasutra: '" + dir_.path().toStdString() +
                                     "/l'$'\\344''t': No such file or directory\n");
    QTest::newRow("file name in UTF-8")
        << Arguments{"encode", "-K", dir_.filePath("lät").toStdString()}
        << QByteArray::fromStdString("kamasutra: " + dir_.path().toStdString() +
                                     "/lät: No such file or directory\n");
    QTest::newRow("no key") << Arguments{"encode"}
                            << QByteArray("kamasutra: a key is needed: -k KEY or -K FILE\n");
}

void TestErrors::refusesBadKeysBeforeReading() {
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(QByteArray, message);
    // A file that does not exist would be reported if it were read.
    arguments.push_back(dir_.filePath("unread.txt").toStdString());
    const Ran ran = RunKamasutra(arguments, "HALLO");
    QCOMPARE(ran.err, message + "Try 'kamasutra " + QByteArray::fromStdString(arguments[0]) +
                          " --help' for more information.\n");
    QCOMPARE(ran.status, 2);
    QVERIFY(ran.out.isEmpty());
}

// The messages name the option, the value and what is allowed, and the hint names the command.
void TestErrors::refusesWrongCommandLines_data() {
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<QByteArray>("message");
    using Arguments = std::vector<std::string>;
    const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const QByteArray hint = "Try 'kamasutra %1 --help' for more information.\n";
    const auto in = [&hint](const char* command, const QByteArray& message) {
        return "kamasutra: " + message + "\n" + QByteArray(hint).replace("%1", command);
    };
    const QByteArray programHint = "Try 'kamasutra --help' for more information.\n";
    QTest::newRow("no command") << Arguments{}
                                << "kamasutra: a command is needed: clean, key, encode, decode, "
                                   "blocks, solve, analyse\n" +
                                       programHint;
    QTest::newRow("unknown command")
        << Arguments{"encrypt"} << "kamasutra: encrypt: no such command\n" + programHint;
    QTest::newRow("unknown option of the program")
        << Arguments{"--frob", "clean"} << "kamasutra: --frob: no such option\n" + programHint;
    QTest::newRow("unknown option of a command")
        << Arguments{"clean", "--frob", "x"} << in("clean", "--frob: no such option of clean");
    QTest::newRow("key reads no files")
        << Arguments{"key", "notes.txt"} << in("key", "notes.txt: key reads no files");
    QTest::newRow("groups of none") << Arguments{"blocks", "--groups", "0"}
                                    << in("blocks", "--groups: 0 is not a whole number from 1 to "
                                                    "18446744073709551615");
    QTest::newRow("groups of a word") << Arguments{"clean", "--groups", "ten"}
                                      << in("clean", "--groups: ten is not a whole number from 1 "
                                                     "to 18446744073709551615");
    QTest::newRow("groups without a number")
        << Arguments{"clean", "--groups"} << in("clean", "--groups needs a value: N");
    QTest::newRow("unknown encoding")
        << Arguments{"clean", "--encoding", "latin1"}
        << in("clean", "--encoding: latin1 is no encoding kamasutra reads: utf-8 or windows-1252");
    QTest::newRow("encoding by its number")
        << Arguments{"clean", "--encoding", "1"}
        << in("clean", "--encoding: 1 is no encoding kamasutra reads: utf-8 or windows-1252");
    QTest::newRow("blocks of a text kept in shape")
        << Arguments{"encode", "-k", key, "--preserve", "--blocks"}
        << in("encode", "--preserve cannot be combined with --blocks");
    QTest::newRow("groups of a text kept in shape")
        << Arguments{"encode", "-k", key, "--groups", "2", "--no-clean"}
        << in("encode", "--no-clean cannot be combined with --groups");
    QTest::newRow("both kinds of key") << Arguments{"encode", "-k", key, "-K", "key.txt"}
                                       << in("encode", "--key cannot be combined with --key-file");
    QTest::newRow("two keys") << Arguments{"encode", "-k", key, "-k", key}
                              << in("encode", "--key is given more than once; give it once");
    QTest::newRow("key and text from standard input")
        << Arguments{"encode", "-K", "-"}
        << in("encode", "-K -: standard input cannot give both the key and the text; name the "
                        "files to read");
    QTest::newRow("key file without a name")
        << Arguments{"decode", "--key-file"} << in("decode", "--key-file needs a value: FILE");
    QTest::newRow("threads of a word")
        << Arguments{"solve", "--threads", "abc"}
        << in("solve", "--threads: abc is not a whole number from 1 to 1024");
    QTest::newRow("time as an exponent")
        << Arguments{"solve", "--time", "1e3"}
        << in("solve", "--time: 1e3 is not a number of seconds from 0.001 to 3600");
    QTest::newRow("time too long")
        << Arguments{"solve", "--time", "3600.5"}
        << in("solve", "--time: 3600.5 is not a number of seconds from 0.001 to 3600");
    // A switch takes no value, not even one that would switch it off.
    for (const char* given :
         {"--json=no", "--json=0", "--json=maybe", "--preserve=false", "--lines=true"})
        QTest::addRow("switch given %s", given)
            << Arguments{"solve", given}
            << in("solve",
                  given + QByteArray(": ") + QByteArray(given).split('=')[0] + " takes no value");
    QTest::newRow("switch of another command given a value")
        << Arguments{"clean", "--blocks=yes"}
        << in("clean", "--blocks=yes: --blocks takes no value");
    for (const char* seconds : {"nan", "inf", "0", "-1"})
        QTest::addRow("time of %s", seconds)
            << Arguments{"solve", "--time", seconds}
            << in("solve", "--time: " + QByteArray(seconds) +
                               " is not a number of seconds from 0.001 to 3600");
}

void TestErrors::refusesWrongCommandLines() {
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(QByteArray, message);
    const Ran ran = RunKamasutra(arguments, "HALLO");
    QCOMPARE(ran.err, message);
    QCOMPARE(ran.status, 2);
    QVERIFY(ran.out.isEmpty());
}

// Numbers are decimal, whole and in range: no octal, no hexadecimal, no wrapping round.
void TestErrors::takesDecimalNumbersOnly_data() {
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("same");
    QTest::newRow("leading zero is decimal") << "010"
                                             << "10";
    QTest::newRow("largest") << "18446744073709551615"
                             << "18446744073709551615";
    for (const char* wrong : {"0x10", "-1", "18446744073709551616", "99999999999999999999999", "+5",
                              " 5", "5 ", "", "1.0"})
        QTest::addRow("refused: '%s'", wrong) << wrong << "";
}

void TestErrors::takesDecimalNumbersOnly() {
    QFETCH(QString, seed);
    QFETCH(QString, same);
    const Ran ran = RunKamasutra({"key", "--seed", seed.toStdString()});
    if (same.isEmpty()) {
        QCOMPARE(ran.status, 2);
        QVERIFY2(ran.err.startsWith("kamasutra: --seed: "), ran.err.constData());
        QVERIFY2(ran.err.contains("is not a whole number from 0 to 18446744073709551615\n"),
                 ran.err.constData());
        return;
    }
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.out, RunKamasutra({"key", "--seed", same.toStdString()}).out);
    QVERIFY(ran.out != RunKamasutra({"key", "--seed", "8"}).out);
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
    // The options that exclude each other say so, --groups as --blocks does (in either order).
    if (arguments[0] == "encode")
        QVERIFY2(QRegularExpression("--groups N Excludes: (--no-clean --preserve|--preserve "
                                    "--no-clean)\n")
                     .match(QString::fromUtf8(ran.out))
                     .hasMatch(),
                 ran.out.constData());
    // Every help text of a command that reads files says how it reads them; key's does not.
    if (arguments[0] != "--version")
        QCOMPARE(ran.out.contains("Windows-1252"), arguments[0] != "key");
}

QTEST_GUILESS_MAIN(TestErrors)
#include "tst_Errors.moc"
