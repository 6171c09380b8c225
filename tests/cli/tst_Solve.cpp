#include "RunKamasutra.h"
#include "Substitution.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// solve and analyse through the whole program: the fixed layout, JSON, and their messages.
class TestSolve : public QObject {
    Q_OBJECT
private slots:
    void solvesAGermanText();
    void jsonKeyEncodesToThePlainText();
    void undeterminedPairsAreShownSo();
    void randomLettersAreNotSure();
    void tooLittleTextIsAnError_data();
    void tooLittleTextIsAnError();
    void missingOrDamagedModelIsAnError_data();
    void missingOrDamagedModelIsAnError();
    void analyseCountsAHandCountedText();
    void analyseWritesTheFigures();
    void analyseBarsFitTheTerminal_data();
    void analyseBarsFitTheTerminal();
};

namespace {

const std::string kPlain =
    "AUFDENLEERENSEITENDERGESCHICHTESINDDIEGLUECKLICHSTENTAGEDERMENSCHHEITVERZEICHNET";
const std::string kKey = "QWERTYUIOPASDFGHJKLZXCVBNM";

// The cipher text, in small letters and groups as a reader may paste it.
QByteArray Cipher(const std::string& plain = kPlain, const std::string& key = kKey) {
    QByteArray cipher;
    const std::string letters = Substitute(plain, key);
    for (std::size_t k = 0; k < letters.size(); ++k)
        cipher += char(letters[k] - 'A' + 'a') + QByteArray(k % 5 == 4 ? " " : "");
    return cipher + "\n";
}

const std::vector<std::string> kReproducible = {"--seed", "7", "--restarts", "30"};

std::vector<std::string> Solve(std::vector<std::string> options) {
    options.insert(options.begin(), "solve");
    options.insert(options.end(), kReproducible.begin(), kReproducible.end());
    return options;
}

QJsonObject Json(const Ran& ran) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(ran.out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("no JSON: %s", ran.out.constData());
    return document.object();
}

} // namespace

void TestSolve::solvesAGermanText() {
    const Ran ran = RunKamasutra(Solve({}), Cipher());
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QByteArray());
    // The pairs of the key sorted by their first letter: A-B, C-O, D-M, E-H, ...
    const QList<QByteArray> lines = ran.out.split('\n');
    QCOMPARE(lines.value(0), QByteArray("ACDEFGIJKLNPU"));
    QCOMPARE(lines.value(1), QByteArray("BOMHQWXRTYSVZ"));
    QCOMPARE(lines.value(3), QByteArray::fromStdString(kPlain));
    QVERIFY2(lines.value(5).startsWith("sure: the best key scores "), ran.out.constData());
}

void TestSolve::jsonKeyEncodesToThePlainText() {
    const Ran ran = RunKamasutra(Solve({"--json", "--threads", "3"}), Cipher());
    QCOMPARE(ran.status, 0);
    const QJsonObject result = Json(ran);
    const std::string key = result["key"].toString().toStdString();
    QCOMPARE(key.size(), std::size_t(26));
    // The shown key, taken as a key of the program, turns the cipher text into the shown plain.
    QCOMPARE(Substitute(Substitute(kPlain, kKey), key), result["plain"].toString().toStdString());
    QCOMPARE(result["plain"].toString().toStdString(), kPlain);
    QCOMPARE(result["sure"].toBool(), true);
    const QJsonArray candidates = result["candidates"].toArray();
    QCOMPARE(candidates.size(), 3);
    QCOMPARE(candidates[0].toObject()["key"].toString().toStdString(), key);
    QVERIFY(candidates[0].toObject()["score"].toDouble() >
            candidates[1].toObject()["score"].toDouble());
}

void TestSolve::undeterminedPairsAreShownSo() {
    // The text lacks B, J, O, P, Q, W, X and Y; this key pairs B with O and W with Y, so the
    // cipher text holds neither letter of those two pairs.
    const std::string key = "ABCDEFGHJKLMWNOIPRSTUVQXZY";
    const Ran ran = RunKamasutra(Solve({"--json"}), Cipher(kPlain, key));
    QCOMPARE(ran.status, 0);
    const QJsonObject result = Json(ran);
    QCOMPARE(result["undetermined"].toString(), QString("BOWY"));
    QCOMPARE(result["key"].toString().count('?'), 4);
    QCOMPARE(result["key"].toString().mid(11, 2), QString("??"));
    QCOMPARE(result["plain"].toString().toStdString(), kPlain);
    const Ran plain = RunKamasutra(Solve({}), Cipher(kPlain, key));
    QVERIFY2(plain.out.contains("\nundetermined: BOWY (neither letter of these pairs occurs in "
                                "the text)\n"),
             plain.out.constData());
}

void TestSolve::randomLettersAreNotSure() {
    std::mt19937_64 random(42);
    QByteArray letters;
    for (int k = 0; k < 60; ++k)
        letters += char('A' + random() % 26);
    const Ran ran = RunKamasutra(Solve({}), letters);
    QCOMPARE(ran.status, 0);
    QVERIFY2(ran.out.contains("\nnot sure: no key found makes the text read as German\n"),
             ran.out.constData());
    // The best three follow, each with its score, its key and its plain text.
    const QStringList lines = QString::fromUtf8(ran.out).split('\n');
    QCOMPARE(
        lines.filter(QRegularExpression("^-\\d+\\.\\d  [A-Z?]{13} [A-Z?]{13}  [A-Z]+$")).size(), 3);
    const QJsonObject json = Json(RunKamasutra(Solve({"--json"}), letters));
    QCOMPARE(json["sure"].toBool(), false);
    QCOMPARE(json["reads_as_german"].toBool(), false);
}

void TestSolve::tooLittleTextIsAnError_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("empty") << QByteArray()
                           << QByteArray("kamasutra: the input holds no letters to solve\n");
    QTest::newRow("no letters") << QByteArray(" ,.!\n")
                                << QByteArray("kamasutra: the input holds no letters to solve\n");
    QTest::newRow("nine letters") << QByteArray("abc def ghi")
                                  << QByteArray("kamasutra: the input holds 9 letters, too few to "
                                                "solve: at least 10 are needed\n");
}

void TestSolve::tooLittleTextIsAnError() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    const Ran ran = RunKamasutra({"solve"}, input);
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.out, QByteArray());
    QCOMPARE(ran.err, message);
}

void TestSolve::missingOrDamagedModelIsAnError_data() {
    QTest::addColumn<QByteArray>("model"); // empty: none
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "No such file or directory";
    QTest::newRow("foreign") << QByteArray("<html></html>")
                             << "not a language model file of this program";
    QByteArray truncated;
    QFile built(KC_LANGUAGE_MODEL);
    QVERIFY(built.open(QIODevice::ReadOnly));
    truncated = built.read(1000);
    QTest::newRow("truncated") << truncated << "truncated";
}

// The program as installed in a prefix of its own, with the model named or none.
void TestSolve::missingOrDamagedModelIsAnError() {
    QFETCH(QByteArray, model);
    QFETCH(QString, reason);
    QTemporaryDir prefix;
    const std::filesystem::path top = prefix.path().toStdString();
    std::filesystem::create_directories(top / "bin");
    std::filesystem::copy_file(KC_KAMASUTRA, top / "bin" / "kamasutra");
    const std::filesystem::path path = top / "share" / "kamasutra-chiffre" / "german.kclm";
    if (!model.isEmpty()) {
        std::filesystem::create_directories(path.parent_path());
        WriteFile(path.string(), model);
    }
    for (const char* command : {"solve", "analyse"}) {
        QProcess program;
        program.start(QString::fromStdString((top / "bin" / "kamasutra").string()), {command});
        QVERIFY(program.waitForStarted());
        program.write(Cipher());
        program.closeWriteChannel();
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString(program.readAllStandardError()),
                 "kamasutra: " + QString::fromStdString(path.string()) + ": " + reason + "\n");
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }
}

void TestSolve::analyseCountsAHandCountedText() {
    // "Ananas, 2x": ANANASZWEIX after cleaning.
    const Ran ran = RunKamasutra({"analyse", "--json"}, "Ananas, 2x");
    QCOMPARE(ran.status, 0);
    const QJsonObject result = Json(ran);
    QCOMPARE(result["letters"].toInt(), 11);
    const QJsonObject counts = result["counts"].toObject();
    for (const auto& [letter, count] : std::vector<std::pair<QString, int>>{{"A", 3},
                                                                            {"N", 2},
                                                                            {"S", 1},
                                                                            {"Z", 1},
                                                                            {"W", 1},
                                                                            {"E", 1},
                                                                            {"I", 1},
                                                                            {"X", 1},
                                                                            {"B", 0}})
        QCOMPARE(counts[letter].toInt(), count);
    // (3*2 + 2*1) / (11*10)
    QCOMPARE(result["index_of_coincidence"].toDouble(), 0.0727);
    QCOMPARE(result["frequent_pairs"].toArray()[0].toObject()["pair"].toString(), QString("AN"));
    QCOMPARE(result["frequent_pairs"].toArray()[0].toObject()["count"].toInt(), 2);
    QCOMPARE(result["keys"].toDouble(), 7905853580625.0);
    QVERIFY(result["german_frequencies"].toObject()["E"].toDouble() > 0.15);
}

void TestSolve::analyseWritesTheFigures() {
    const Ran ran = RunKamasutra({"analyse"}, Cipher());
    QCOMPARE(ran.status, 0);
    QVERIFY2(ran.out.startsWith("80 letters\n\nletter  count   text  German\nA          0   0.0 %"),
             ran.out.constData());
    // No terminal: no bars.
    QVERIFY(!ran.out.contains("\xE2\x96\x88"));
    QVERIFY(ran.out.contains("\nindex of coincidence: 0.0924 (German 0.07"));
    QVERIFY(ran.out.contains("\nkeys of this cipher: 7905853580625 (42.8 bits)"));
    QCOMPARE(RunKamasutra({"analyse"}, "...").err,
             QByteArray("kamasutra: the input holds no letters to analyse\n"));
}

void TestSolve::analyseBarsFitTheTerminal_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("block");
    QTest::newRow("wide, UTF-8") << 120 << QByteArray("C.UTF-8") << QByteArray("\xE2\x96\x88");
    QTest::newRow("45 columns, UTF-8") << 45 << QByteArray("C.UTF-8") << QByteArray("\xE2\x96\x88");
    QTest::newRow("45 columns, no UTF-8") << 45 << QByteArray("C") << QByteArray("#");
    QTest::newRow("too narrow for bars") << 38 << QByteArray("C.UTF-8") << QByteArray();
}

// On a terminal each letter has a bar that fits its width, drawn with what the locale can show.
void TestSolve::analyseBarsFitTheTerminal() {
    QFETCH(int, columns);
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, block);
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
    const int side = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
    QVERIFY(side >= 0);
    termios mode{};
    ::tcgetattr(side, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(side, TCSANOW, &mode);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = 24;
    QVERIFY(::ioctl(side, TIOCSWINSZ, &size) == 0);
    QTemporaryDir dir;
    const std::string cipher = dir.filePath("cipher.txt").toStdString();
    WriteFile(cipher, Cipher());
    QVERIFY(std::setlocale(LC_CTYPE, locale.constData()));
    const Ran ran = RunKamasutraOn({"analyse", cipher}, 0, side);
    std::setlocale(LC_CTYPE, "C");
    QCOMPARE(ran.status, 0);
    QByteArray out;
    char buffer[4096];
    ssize_t got;
    // With the other side closed, reading ends in an error instead of the end of a file.
    while ((got = ::read(terminal, buffer, sizeof buffer)) > 0)
        out.append(buffer, got);
    ::close(terminal);
    const QList<QByteArray> lines = out.split('\n');
    int barred = 0;
    for (const QByteArray& line : lines) {
        if (!line.contains('|'))
            continue;
        QVERIFY2(QString::fromUtf8(line).size() < columns, line.constData());
        ++barred;
    }
    QCOMPARE(barred, block.isEmpty() ? 0 : 26);
    if (!block.isEmpty()) {
        QVERIFY2(out.contains(block), out.constData());
        // H, the most frequent letter of the cipher, has the longest bar there is room for.
        const auto h = std::find_if(lines.begin(), lines.end(),
                                    [](const QByteArray& line) { return line.startsWith("H "); });
        QVERIFY(h != lines.end());
        QCOMPARE(int(QString::fromUtf8(*h).size()), 30 + std::min(40, columns - 32));
    }
    if (block != "#")
        QVERIFY(!out.contains('#'));
}

QTEST_APPLESS_MAIN(TestSolve)
#include "tst_Solve.moc"
