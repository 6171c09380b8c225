#include "LanguageModelFile.h"
#include "RunKamasutra.h"
#include "Substitution.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// solve and analyse through the whole program: the fixed layout, JSON, and their messages.
class TestSolve : public QObject {
    Q_OBJECT
private slots:
    void solvesAGermanText();
    void jsonKeyEncodesToThePlainText();
    void undeterminedPairsAreShownSo();
    void randomLettersAreNotSure();
    void sureOnlyWhenRight_data();
    void sureOnlyWhenRight();
    void tinyTimeCapStillAnswers();
    void tooLittleTextIsAnError_data();
    void tooLittleTextIsAnError();
    void missingOrDamagedModelIsAnError_data();
    void missingOrDamagedModelIsAnError();
    void modelThatIsNoRegularFileIsRefused();
    void modelThatShrinksUnderARunEndsItWithAnError();
    void analyseCountsAHandCountedText();
    void analyseWritesTheFigures();
    void readsEveryFileThatCanBeRead_data();
    void readsEveryFileThatCanBeRead();
    void longTextIsSearchedOnASampleAndDecodedWhole_data();
    void longTextIsSearchedOnASampleAndDecodedWhole();
    void otherReadingsOfALongTextAreExcerpts_data();
    void otherReadingsOfALongTextAreExcerpts();
    void pipeWithoutTemporaryFolderIsAnError();
    void slowInputLeavesTheSearchItsTime();
    void tooLittleTimeForALongTextIsAnError();
    void linesAreSolvedEachOnItsOwn();
    void linesAsJsonAreOneObjectEach();
    void knownWordsStandInThePlainText_data();
    void knownWordsStandInThePlainText();
    void knownWordsThatDecideEveryPairLeaveNoGap();
    void trueKnownWordsInEitherOrderSolveALongText_data();
    void trueKnownWordsInEitherOrderSolveALongText();
    void knownWordsThatFitNowhereAreAnError_data();
    void knownWordsThatFitNowhereAreAnError();
    void knownWordsApplyToEveryLine();
    void textAsWrittenComesBackInItsShape_data();
    void textAsWrittenComesBackInItsShape();
    void knownWordsInATextAsWrittenAreWholeWords_data();
    void knownWordsInATextAsWrittenAreWholeWords();
    void linesAsWrittenKeepTheirShape();
    void plainTextsShownKeepTheCipherTextsShape_data();
    void plainTextsShownKeepTheCipherTextsShape();
    void analyseBarsFitTheTerminal_data();
    void analyseBarsFitTheTerminal();

private:
    QTemporaryDir dir_;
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

// The text with every letter A-Z swapped with its partner in its own case, as written.
QByteArray AsWritten(const QByteArray& text, const std::string& key = kKey) {
    QByteArray swapped = text;
    SubstitutionTable::KeepingCase(key).Apply(text.constData(), std::size_t(text.size()),
                                              swapped.data());
    return swapped;
}

// kPlain as a reader writes it.
const QByteArray kWritten =
    "Auf den leeren Seiten der Geschichte sind die gluecklichsten Tage der Menschheit "
    "verzeichnet.\n";

// The key's rows and the blank line that a report begins with.
const QByteArray kRows = "ACDEFGIJKLNPU\nBOMHQWXRTYSVZ\n\n";

// The time cap counts from the start, loading the model included: a long one, so that on a busy
// machine too the restarts decide.
const std::vector<std::string> kReproducible = {"--seed", "7", "--restarts", "30", "--time", "60"};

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

void TestSolve::sureOnlyWhenRight_data() {
    QTest::addColumn<QByteArray>("cipher");
    QTest::addColumn<std::vector<std::string>>("options");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("rightIsNamed"); // among the uncertain pairs' other readings
    // The issue's own commands, with a cap long enough that the restarts decide, since it counts
    // from the start and a build with the sanitizers loads the model slowly.
    // A letter seen once, whose other reading costs the text little: K read as V.
    QTest::newRow("komme, one K") << QByteArray("UDUDFSLGNUUZLZMBZCXDZBZQODSLLD")
                                  << std::vector<std::string>{"--threads",  "2",   "--seed", "1",
                                                              "--restarts", "300", "--time", "60"}
                                  << "MAMAICHKOMMEHEUTESPAETERNACHHA" << true;
    // Candidates scoring alike, where the gap printed once said otherwise.
    QTest::newRow("kastanien, two K")
        << QByteArray("BYZXCIALASYYXTUOBCJSALSUBXUBYQSCJISALXTU")
        << std::vector<std::string>{"--seed", "1", "--restarts", "300", "--time", "60"}
        << "IMHERBSTSAMMELNWIRKASTANIENIMPARKBASTELN" << false;
}

// A text is sure only when its plain text is right; the gap printed is the first candidate's
// score minus the second's, and a pair whose other reading scores close by is named uncertain.
void TestSolve::sureOnlyWhenRight() {
    QFETCH(QByteArray, cipher);
    QFETCH(std::vector<std::string>, options);
    QFETCH(QString, right);
    QFETCH(bool, rightIsNamed);
    options.insert(options.begin(), "solve");
    std::vector<std::string> json = options;
    json.push_back("--json");
    const QJsonObject result = Json(RunKamasutra(json, cipher));
    const QString plain = result["plain"].toString();
    QVERIFY2(!result["sure"].toBool() || plain == right, qPrintable(plain));
    const QJsonArray candidates = result["candidates"].toArray();
    QVERIFY(candidates.size() >= 2);
    QCOMPARE(result["gap"].toDouble(), std::round((candidates[0].toObject()["score"].toDouble() -
                                                   candidates[1].toObject()["score"].toDouble()) *
                                                  10) /
                                           10);
    if (plain != right) {
        // The right reading is one of the uncertain pairs' other readings.
        QStringList others;
        for (const QJsonValue pair : result["uncertain"].toArray()) {
            others << pair.toObject()["other_plain"].toString();
            QVERIFY(pair.toObject()["margin"].toDouble() >= 0);
            QCOMPARE(pair.toObject()["pair"].toString().size(), 2);
        }
        QVERIFY2(!rightIsNamed || others.contains(right), qPrintable(others.join(' ')));
        QVERIFY(!others.isEmpty() || !result["reads_as_german"].toBool());
    }
    const Ran text = RunKamasutra(options, cipher);
    QCOMPARE(text.status, 0);
    const QString out = QString::fromUtf8(text.out);
    const QString gap = QString::number(result["gap"].toDouble(), 'f', 1);
    QVERIFY2(out.contains(QRegularExpression(
                 (result["sure"].toBool() ? "\nsure: " : "\nnot sure: ") +
                 QString("the best key scores %1 above the next candidate\n").arg(gap))),
             text.out.constData());
    if (plain != right)
        QVERIFY2(out.contains(QRegularExpression("\nuncertain: [A-Z]{2}( [A-Z]{2})*, \\d+\\.\\d "
                                                 "above [A-Z]{2}( [A-Z]{2})*: [A-Z]+[;\n]")),
                 text.out.constData());
}

// However early the time cap comes, a climb completes and its key is the answer.
void TestSolve::tinyTimeCapStillAnswers() {
    QByteArray cipher;
    for (std::size_t k = 0; cipher.size() < 50000; ++k)
        cipher += Cipher(kPlain.substr(k % 7) + kPlain.substr(0, k % 7));
    const Ran ran = RunKamasutra({"solve", "--time", "0.001", "--threads", "2"}, cipher);
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QByteArray());
    QVERIFY2(QRegularExpression("^[A-Z?]{13}\n[A-Z?]{13}\n\n[A-Z]{40000,}\n")
                 .match(QString::fromUtf8(ran.out))
                 .hasMatch(),
             ran.out.left(200).constData());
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
    QTest::newRow("nine letters between many breaks")
        << QByteArray(" a-b-c d,e,f\r\ng h ? i ")
        << QByteArray("kamasutra: the input holds 9 letters, too few to solve: at least 10 are "
                      "needed\n");
}

// Clean or as written, only letters count.
void TestSolve::tooLittleTextIsAnError() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"solve"}, std::vector<std::string>{"solve", "--preserve"}}) {
        const Ran ran = RunKamasutra(command, input);
        QCOMPARE(ran.status, 1);
        QCOMPARE(ran.out, QByteArray());
        QCOMPARE(ran.err, message);
    }
}

void TestSolve::missingOrDamagedModelIsAnError_data() {
    QTest::addColumn<QByteArray>("model"); // empty: none
    QTest::addColumn<QString>("reason");
    // The runs that read the damage; the others read the file past it. The cipher text keeps
    // its groups' breaks as written, so that solve --preserve scores it by the model of such
    // texts, but not run together into one word; analyse reads the letter counts alone.
    QTest::addColumn<QStringList>("refusedBy");
    const QStringList letters = {"solve", "solve --preserve, one word"};
    const QStringList every = letters + QStringList{"solve --preserve", "analyse"};
    QTest::newRow("missing") << QByteArray() << "No such file or directory" << every;
    QTest::newRow("foreign") << QByteArray("<html></html>")
                             << "not a language model file of this program" << every;
    QFile built(KC_LANGUAGE_MODEL);
    QVERIFY(built.open(QIODevice::ReadOnly));
    const QByteArray whole = built.readAll();
    QTest::newRow("truncated") << whole.first(1000) << "truncated" << every;
    const ModelFileSections sections = SplitModelFile({whole.data(), std::size_t(whole.size())});
    const auto flipped = [&](std::size_t at) {
        QByteArray damaged = whole;
        damaged[qsizetype(at)] = char(damaged[qsizetype(at)] ^ 1);
        return damaged;
    };
    const auto inSection = [&](ModelSection section) {
        const ModelFileSection& bytes = sections[section];
        return flipped(std::size_t(bytes.bytes.data() - whole.data()) + bytes.bytes.size() / 2);
    };
    const QString damaged = "checksum mismatch: the file is damaged";
    QTest::newRow("damaged directory") << flipped(48) << damaged << every;
    QTest::newRow("damaged letter counts")
        << inSection(kLetterCountsSection) << damaged << letters + QStringList{"analyse"};
    QTest::newRow("damaged 5-grams") << inSection(kTopRowsSection) << damaged << letters;
    QTest::newRow("damaged 6-grams") << inSection(kSixGramCodesSection) << damaged << letters;
    QTest::newRow("damaged top order of texts with breaks")
        << inSection(kBreakTopRowsSection) << damaged << QStringList{"solve --preserve"};
    QTest::newRow("damaged words of texts with breaks")
        << inSection(kBreakWordNodesSection) << damaged << QStringList{"solve --preserve"};
}

namespace {

// The program installed in a prefix of its own, without its model.
struct Installed {
    Installed() {
        std::filesystem::create_directories(top / "bin");
        std::filesystem::create_directories(model.parent_path());
        std::filesystem::copy_file(KC_KAMASUTRA, top / "bin" / "kamasutra");
    }
    QString Program() const { return QString::fromStdString((top / "bin" / "kamasutra").string()); }

    QTemporaryDir prefix;
    const std::filesystem::path top = prefix.path().toStdString();
    const std::filesystem::path model = top / "share" / "kamasutra-chiffre" / "german.kclm";
};

// The line that a run refused for its model writes.
QString ModelError(const Installed& installed, const QString& reason) {
    return "kamasutra: " + QString::fromStdString(installed.model.string()) + ": " + reason + "\n";
}

} // namespace

// The program as installed in a prefix of its own, with the model named or none.
void TestSolve::missingOrDamagedModelIsAnError() {
    QFETCH(QByteArray, model);
    QFETCH(QString, reason);
    QFETCH(QStringList, refusedBy);
    const Installed installed;
    if (!model.isEmpty())
        WriteFile(installed.model.string(), model);
    struct Run {
        QString name;
        QStringList arguments;
        QByteArray input;
    };
    const QStringList solve = {"solve", "--restarts", "1", "--seed", "1"};
    QByteArray oneWord = Cipher();
    oneWord.replace(' ', "");
    for (const Run& run :
         {Run{"solve", solve, Cipher()},
          Run{"solve --preserve", solve + QStringList{"--preserve"}, Cipher()},
          Run{"solve --preserve, one word", solve + QStringList{"--preserve"}, oneWord},
          Run{"analyse", {"analyse"}, Cipher()}}) {
        QProcess program;
        program.start(installed.Program(), run.arguments);
        QVERIFY(program.waitForStarted());
        program.write(run.input);
        program.closeWriteChannel();
        QVERIFY(program.waitForFinished());
        const QByteArray err = program.readAllStandardError();
        if (!refusedBy.contains(run.name)) {
            QVERIFY2(program.exitCode() == 0, qPrintable(run.name + ": " + err));
            QVERIFY2(!program.readAllStandardOutput().isEmpty(), qPrintable(run.name));
            continue;
        }
        QVERIFY2(program.exitCode() == 1, qPrintable(run.name));
        QCOMPARE(QString(err), ModelError(installed, reason));
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }
}

// A named pipe in the model's place is refused at once: opening it to read would wait for a
// writer that never comes.
void TestSolve::modelThatIsNoRegularFileIsRefused() {
    const Installed installed;
    QCOMPARE(mkfifo(installed.model.c_str(), 0600), 0);
    for (const QStringList& arguments : {QStringList{"solve"}, QStringList{"analyse"}}) {
        QProcess program;
        program.start(installed.Program(), arguments);
        QVERIFY(program.waitForStarted());
        program.write(Cipher());
        program.closeWriteChannel();
        QVERIFY2(program.waitForFinished(), qPrintable(arguments.front()));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString(program.readAllStandardError()),
                 ModelError(installed, "not a regular file"));
    }
}

// Another program truncates the model while a run has it mapped: the run ends with an error of
// its own, not killed by the signal that the pages past the new end raise.
void TestSolve::modelThatShrinksUnderARunEndsItWithAnError() {
    const Installed installed;
    std::filesystem::copy_file(KC_LANGUAGE_MODEL, installed.model);
    std::mt19937_64 random(5);
    QByteArray letters;
    while (letters.size() < 3000)
        letters += char('A' + random() % 26);
    const std::string text = (installed.top / "letters.txt").string();
    WriteFile(text, letters);
    QProcess program;
    // Random letters are never sure: the search goes on to its cap, far beyond the test.
    program.start(installed.Program(),
                  {"solve", "--time", "600", "--threads", "2", QString::fromStdString(text)});
    QVERIFY(program.waitForStarted());
    const std::string maps = "/proc/" + std::to_string(program.processId()) + "/maps";
    const auto mapped = [&] {
        std::ifstream file(maps);
        const std::string lines{std::istreambuf_iterator<char>(file), {}};
        return lines.find(installed.model.string()) != std::string::npos;
    };
    QTRY_VERIFY_WITH_TIMEOUT(mapped(), 30000);
    std::filesystem::resize_file(installed.model, 0);
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString(program.readAllStandardError()),
             ModelError(installed, "the file shrank while it was read"));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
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
    // A count of seven digits widens its column, and the heading with it.
    const Ran large = RunKamasutra({"analyse"}, QByteArray(1000000, 'E') + "AB");
    QCOMPARE(large.status, 0);
    const QList<QByteArray> lines = large.out.split('\n');
    QCOMPARE(lines.value(2), QByteArray("letter   count   text  German"));
    const QRegularExpression row("^[A-Z] {5}[ 0-9]{7} [ 0-9]{3}\\.[0-9] % [ 0-9]{3}\\.[0-9] %$");
    for (int k = 3; k < 3 + 26; ++k)
        QVERIFY2(row.match(QString(lines.value(k))).hasMatch(), lines.value(k).constData());
    QVERIFY(lines.value(7).startsWith("E     1000000 100.0 %"));
}

void TestSolve::readsEveryFileThatCanBeRead_data() {
    QTest::addColumn<std::vector<std::string>>("command");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("expected");
    QTest::newRow("analyse") << std::vector<std::string>{"analyse"} << Cipher() << "letters"
                             << QJsonValue(160);
    QTest::newRow("solve") << Solve({}) << Cipher() << "plain"
                           << QJsonValue(QString::fromStdString(kPlain + kPlain));
    QTest::newRow("solve as written") << Solve({"--preserve"}) << AsWritten(kWritten) << "plain"
                                      << QJsonValue(QString::fromUtf8(kWritten + kWritten));
}

// A file that cannot be read is reported, and the others are taken together as one text.
void TestSolve::readsEveryFileThatCanBeRead() {
    QFETCH(std::vector<std::string>, command);
    QFETCH(QByteArray, file);
    QFETCH(QString, field);
    QFETCH(QJsonValue, expected);
    const std::string good = dir_.filePath("good.txt").toStdString();
    const std::string missing = dir_.filePath("missing.txt").toStdString();
    WriteFile(good, file);
    std::vector<std::string> arguments = command;
    arguments.insert(arguments.end(), {"--json", good, missing, good});
    const Ran ran = RunKamasutra(arguments);
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.err,
             QByteArray::fromStdString("kamasutra: " + missing + ": No such file or directory\n"));
    QCOMPARE(Json(ran)[field], expected);
}

namespace {

// The built program as a process of its own, its standard input a pipe, with TMPDIR set.
Ran RunThroughPipe(const std::vector<std::string>& arguments, const QByteArray& input,
                   const QString& temporaryFolder) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temporaryFolder);
    program.setProcessEnvironment(environment);
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    program.start(KC_KAMASUTRA, list);
    if (!program.waitForStarted())
        qFatal("kamasutra did not start");
    program.write(input);
    program.closeWriteChannel();
    if (!program.waitForFinished(120000))
        qFatal("kamasutra did not end");
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}

} // namespace

void TestSolve::longTextIsSearchedOnASampleAndDecodedWhole_data() {
    QTest::addColumn<std::size_t>("copies");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("asWritten");
    // Three times the letters that are searched, and more than are kept in memory.
    QTest::newRow("file, in memory") << std::size_t(10000) << "file" << false;
    QTest::newRow("file, read again") << std::size_t(70000) << "file" << false;
    QTest::newRow("file, read again, standard input a pipe")
        << std::size_t(70000) << "file beside a pipe" << false;
    QTest::newRow("standard input from a file, read again")
        << std::size_t(70000) << "input" << false;
    QTest::newRow("pipe, kept in a temporary file") << std::size_t(70000) << "pipe" << false;
    QTest::newRow("as written, file, read again") << std::size_t(70000) << "file" << true;
    QTest::newRow("as written, pipe, kept in a temporary file")
        << std::size_t(70000) << "pipe" << true;
}

// The pairs of letters that occur only at the very end are found all the same.
void TestSolve::longTextIsSearchedOnASampleAndDecodedWhole() {
    QFETCH(std::size_t, copies);
    QFETCH(QString, from);
    QFETCH(bool, asWritten);
    QByteArray plain;
    for (std::size_t k = 0; k < copies; ++k)
        plain += asWritten ? kWritten : QByteArray::fromStdString(kPlain);
    plain += asWritten ? "Jagd, Xylophon, Quer; Webball!\n" : "JAGDXYLOPHONQUERWEBBALL";
    const QByteArray cipher =
        asWritten ? AsWritten(plain)
                  : QByteArray::fromStdString(Substitute(plain.toStdString(), kKey));
    QTemporaryDir folder;
    std::vector<std::string> arguments = Solve({});
    if (asWritten)
        arguments.push_back("--preserve");
    const std::string file = dir_.filePath("long.txt").toStdString();
    if (from.startsWith("file")) {
        WriteFile(file, cipher);
        arguments.push_back(file);
    }
    const Ran ran =
        from == "pipe" || from == "file beside a pipe"
            ? RunThroughPipe(arguments, from == "pipe" ? cipher : QByteArray(), folder.path())
            : RunKamasutra(arguments, from == "input" ? cipher : QByteArray());
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QByteArray());
    QCOMPARE(ran.out.left(kRows.size()), kRows);
    QVERIFY(ran.out.mid(kRows.size(), plain.size()) == plain);
    // The temporary file has no name.
    QVERIFY(QDir(folder.path()).isEmpty());
}

void TestSolve::otherReadingsOfALongTextAreExcerpts_data() {
    QTest::addColumn<std::size_t>("copies");
    QTest::newRow("short, whole") << std::size_t(1);
    QTest::newRow("long, in memory") << std::size_t(4);
    QTest::newRow("long, read again") << std::size_t(70000);
}

// A text that is not sure (one climb cannot agree) shows three candidates, the first of them the
// answer: their plain texts are whole on a short text, on a long one an excerpt of it, so that
// the long text is written whole once.
void TestSolve::otherReadingsOfALongTextAreExcerpts() {
    QFETCH(std::size_t, copies);
    std::string plain;
    for (std::size_t k = 0; k < copies; ++k)
        plain += kPlain;
    const std::string cipher = Substitute(plain, kKey);
    const std::string file = dir_.filePath("excerpts.txt").toStdString();
    WriteFile(file, QByteArray::fromStdString(cipher));
    const std::vector<std::string> oneClimb = {"solve", "--seed", "3",  "--restarts",
                                               "1",     "--time", "60", file};
    const qsizetype atMost = qsizetype(plain.size()) + 2000;
    // An excerpt is 100 letters of the text decoded with the candidate's key, "…" where cut.
    const auto isReadingOf = [&](const QString& shown, const std::string& key) {
        QString letters = shown;
        letters.remove(QString::fromUtf8("…"));
        const QString decoded = QString::fromStdString(Substitute(cipher, key));
        return plain.size() <= 100
                   ? shown == decoded
                   : letters.size() == 100 && shown != letters && decoded.contains(letters);
    };

    std::vector<std::string> json = oneClimb;
    json.push_back("--json");
    const Ran ran = RunKamasutra(json);
    QCOMPARE(ran.status, 0);
    QVERIFY(ran.out.size() < atMost);
    const QJsonObject result = Json(ran);
    QCOMPARE(result["sure"].toBool(), false);
    QCOMPARE(result["plain"].toString().size(), qsizetype(plain.size()));
    const QJsonArray candidates = result["candidates"].toArray();
    QCOMPARE(candidates.size(), 3);
    for (qsizetype k = 0; k < candidates.size(); ++k) {
        const QJsonObject candidate = candidates[k].toObject();
        QVERIFY2(
            isReadingOf(candidate["plain"].toString(), candidate["key"].toString().toStdString()),
            qPrintable(candidate["plain"].toString().left(300)));
    }
    for (const QJsonValue pair : result["uncertain"].toArray())
        QVERIFY(isReadingOf(pair.toObject()["other_plain"].toString(),
                            pair.toObject()["other_key"].toString().toStdString()));

    const Ran text = RunKamasutra(oneClimb);
    QCOMPARE(text.status, 0);
    QVERIFY(text.out.size() < atMost);
    const QStringList lines = QString::fromUtf8(text.out).split('\n');
    QVERIFY(lines.size() >= 4);
    // Each candidate's line: score, the key's two rows, its plain text.
    for (qsizetype k = 0; k < 3; ++k) {
        const QString& line = lines[lines.size() - 4 + k];
        const QStringList fields = line.split("  ");
        QCOMPARE(fields.size(), 3);
        std::string key = fields[1].toStdString();
        key.erase(13, 1);
        QVERIFY2(isReadingOf(fields[2], key), qPrintable(line.left(300)));
    }
}

void TestSolve::pipeWithoutTemporaryFolderIsAnError() {
    const QString gone = dir_.filePath("gone");
    const Ran ran = RunThroughPipe({"solve"}, QByteArray(5 * 1024 * 1024, 'E'), gone);
    QCOMPARE(ran.status, 1);
    QCOMPARE(QString(ran.err), "kamasutra: " + gone +
                                   ": cannot keep the text there for decoding: No such file or "
                                   "directory\n");
    QCOMPARE(ran.out, QByteArray());
}

// The time is the search's, counted from when the input has been read: a writer that takes its
// time leaves it whole.
void TestSolve::slowInputLeavesTheSearchItsTime() {
    int pipe[2];
    QVERIFY(::pipe(pipe) == 0);
    const QByteArray cipher = Cipher();
    bool written = false;
    // Longer than the time, which before counted from the program's start.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        written = ::write(pipe[1], cipher.constData(), std::size_t(cipher.size())) == cipher.size();
        ::close(pipe[1]);
    });
    const std::string out = dir_.filePath("slow.json").toStdString();
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const Ran ran = RunKamasutraOn(
        {"solve", "--json", "--seed", "7", "--restarts", "30", "--time", "2"}, pipe[0], fd);
    writer.join();
    QVERIFY(written);
    QCOMPARE(ran.status, 0);
    QFile file(QString::fromStdString(out));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject result = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(result["plain"].toString().toStdString(), kPlain);
    QCOMPARE(result["sure"].toBool(), true);
}

// A text longer than its sample, whose search the time ends before its climbs can agree, is an
// error that asks for more time, not a guess written at its length.
void TestSolve::tooLittleTimeForALongTextIsAnError() {
    const QByteArray cipher(8 * 1024 * 1024, 'E');
    const Ran ran = RunKamasutra({"solve", "--time", "0.001", "--threads", "1"}, cipher);
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.err, QByteArray("kamasutra: the text is too long to search in 0.001 seconds: its "
                                 "sample of 65536 letters had time for 1 of the 5 climbs that "
                                 "must agree; give the search more time with --time\n"));
    QCOMPARE(ran.out, QByteArray());
    // With a restart cap it is the cap that ends the search, and the answer stands.
    const Ran capped =
        RunKamasutra({"solve", "--time", "0.001", "--threads", "1", "--restarts", "1"}, cipher);
    QCOMPARE(capped.status, 0);
    QCOMPARE(capped.out.split('\n').value(3).size(), cipher.size());
}

namespace {

const std::string kOtherKey = "MNBVCXYLKJHGFDSAPOIUZTREWQ";
const std::string kLackingKey = "ABCDEFGHJKLMWNOIPRSTUVQXZY";

// Five texts: solvable ones, an empty line, one of three letters (an error); line breaks of
// both kinds, the last line without one.
QByteArray FiveLines() {
    QByteArray second = Cipher(kPlain, kLackingKey);
    second.replace("\n", "\r\n");
    return Cipher() + "\n" + "a b c\n" + second +
           QByteArray::fromStdString(Substitute(kPlain, kOtherKey));
}

const QByteArray kTooShort =
    "kamasutra: standard input:3: holds 3 letters, too few to solve: at least 10 are needed\n";

} // namespace

void TestSolve::linesAreSolvedEachOnItsOwn() {
    const Ran ran = RunKamasutra(Solve({"--lines", "--threads", "4"}), FiveLines());
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.err, kTooShort);
    const QList<QByteArray> lines = ran.out.split('\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.last(), QByteArray());
    QCOMPARE(lines[0], "ACDEFGIJKLNPU BOMHQWXRTYSVZ\tsure\t" + QByteArray::fromStdString(kPlain));
    QCOMPARE(lines[1], QByteArray());
    QCOMPARE(lines[2], QByteArray());
    const QRegularExpression line("^[A-Z?]{13} [A-Z?]{13}\t(sure|unsure)\t" +
                                  QString::fromStdString(kPlain) + "$");
    QVERIFY2(line.match(lines[3]).hasMatch(), lines[3].constData());
    QVERIFY(lines[3].contains('?'));
    QVERIFY2(line.match(lines[4]).hasMatch(), lines[4].constData());
    // The same lines whatever the threads; a file's end ends its last line.
    QCOMPARE(RunKamasutra(Solve({"--lines", "--threads", "1"}), FiveLines()).out, ran.out);
    const std::string first = dir_.filePath("first.txt").toStdString();
    const std::string second = dir_.filePath("second.txt").toStdString();
    WriteFile(first, Cipher().chopped(1));
    WriteFile(second, Cipher(kPlain, kOtherKey));
    const Ran files = RunKamasutra(Solve({"--lines", first, second}));
    QCOMPARE(files.status, 0);
    QCOMPARE(files.out.count('\n'), 2);
    // A message names the line's file and its number there.
    WriteFile(second, "a b c\n" + Cipher() + "x y z\n");
    const Ran named = RunKamasutra(Solve({"--lines", first, second}));
    QCOMPARE(named.status, 1);
    const QString prefix = "kamasutra: " + QString::fromStdString(second);
    QCOMPARE(QString(named.err), prefix +
                                     ":1: holds 3 letters, too few to solve: at least 10 are "
                                     "needed\n" +
                                     prefix +
                                     ":3: holds 3 letters, too few to solve: at least 10 "
                                     "are needed\n");
    QCOMPARE(named.out.count('\n'), 4);
    // A line too long to hold is refused, and the next one solved.
    const Ran tooLong =
        RunKamasutra(Solve({"--lines"}), QByteArray(1024 * 1024 + 1, 'E') + "\n" + Cipher());
    QCOMPARE(tooLong.status, 1);
    QCOMPARE(tooLong.err,
             QByteArray("kamasutra: standard input:1: holds more than 1048576 letters, too "
                        "many to solve with --lines\n"));
    QCOMPARE(tooLong.out, "\n" + lines[0] + "\n");
}

void TestSolve::linesAsJsonAreOneObjectEach() {
    const Ran ran = RunKamasutra(Solve({"--lines", "--json"}), FiveLines());
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.err, kTooShort);
    QList<QByteArray> lines = ran.out.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), 5);
    for (int k : {1, 2})
        QCOMPARE(lines[k], QByteArray("{}"));
    for (int k : {0, 3, 4}) {
        const QJsonObject result = QJsonDocument::fromJson(lines[k]).object();
        QCOMPARE(result["plain"].toString().toStdString(), kPlain);
        QCOMPARE(result["candidates"].toArray().size(), 3);
    }
}

namespace {

// 22 letters that the search alone reads wrong: "WIRTREFFENUNSVONARPTAR".
const std::string kMeeting = "WIRTREFFENUNSAMNORDTOR";

} // namespace

void TestSolve::knownWordsStandInThePlainText_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::vector<std::string>>("cribs");
    QTest::addColumn<QStringList>("words"); // as the plain text holds them
    QTest::newRow("one") << kMeeting << std::vector<std::string>{"--crib", "nordtor"}
                         << QStringList{"NORDTOR"};
    QTest::newRow("two") << kMeeting
                         << std::vector<std::string>{"--crib", "Nordtor", "--crib", "uns"}
                         << QStringList{"NORDTOR", "UNS"};
    QTest::newRow("an umlaut spelled out")
        << std::string("DERSCHLUESSELLIEGTUNTERDEMSTEIN")
        << std::vector<std::string>{"--crib", "Schlüssel"} << QStringList{"SCHLUESSEL"};
}

void TestSolve::knownWordsStandInThePlainText() {
    QFETCH(std::string, text);
    QFETCH(std::vector<std::string>, cribs);
    QFETCH(QStringList, words);
    cribs.push_back("--json");
    const Ran ran = RunKamasutra(Solve(cribs), Cipher(text));
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QByteArray());
    const QString plain = Json(ran)["plain"].toString();
    QCOMPARE(plain.size(), text.size());
    for (const QString& word : words)
        QVERIFY2(plain.contains(word), qPrintable(plain));
}

// A known word that decides every pair of the text leaves one candidate: there is no gap to
// tell, and none is made up.
void TestSolve::knownWordsThatDecideEveryPairLeaveNoGap() {
    const std::vector<std::string> crib = Solve({"--crib", "WIRTREFFENUNSAMNORDTOR"});
    const QByteArray cipher = "GXJKJHQQHSZSNBDSCJMKCJ\n";
    const Ran report = RunKamasutra(crib, cipher);
    QCOMPARE(report.status, 0);
    QVERIFY2(report.out.contains("\nWIRTREFFENUNSAMNORDTOR\n"), report.out.constData());
    QVERIFY2(QRegularExpression("\n(not )?sure: the best key is the only candidate found\n")
                 .match(QString(report.out))
                 .hasMatch(),
             report.out.constData());
    QVERIFY(!report.out.contains("1000000000"));
    std::vector<std::string> json = crib;
    json.push_back("--json");
    const QJsonObject result = Json(RunKamasutra(json, cipher));
    QCOMPARE(result["candidates"].toArray().size(), 1);
    QVERIFY(result.contains("gap"));
    QVERIFY(result["gap"].isNull());
}

void TestSolve::trueKnownWordsInEitherOrderSolveALongText_data() {
    QTest::addColumn<QStringList>("words");
    QTest::newRow("ein, und") << QStringList{"ein", "und"};
    QTest::newRow("ist, ein") << QStringList{"ist", "ein"};
    QTest::newRow("ein, der") << QStringList{"ein", "der"};
}

// Short words that a text of a few thousand letters holds hundreds of times each: the words only
// narrow the search, whatever their order, and the text is solved as it is without them.
void TestSolve::trueKnownWordsInEitherOrderSolveALongText() {
    QFETCH(QStringList, words);
    // German that nobody here wrote: the start of the fortunes' anecdotes, which the model's
    // build reads too.
    QFile anecdotes("/usr/share/games/fortunes/de/anekdoten");
    QVERIFY(anecdotes.open(QIODevice::ReadOnly));
    const QByteArray text = anecdotes.read(3000);
    const Ran clean = RunKamasutra({"clean"}, text);
    const Ran cipher = RunKamasutra({"encode", "-k", kKey}, text);
    QCOMPARE(cipher.status, 0);
    for (const QStringList& order : {words, QStringList{words[1], words[0]}}) {
        std::vector<std::string> options = {"--json"};
        for (const QString& word : order)
            options.insert(options.end(), {"--crib", word.toStdString()});
        const Ran ran = RunKamasutra(Solve(options), cipher.out);
        QCOMPARE(ran.status, 0);
        QCOMPARE(Json(ran)["plain"].toString().toUtf8() + "\n", clean.out);
    }
}

void TestSolve::knownWordsThatFitNowhereAreAnError_data() {
    QTest::addColumn<std::vector<std::string>>("cribs");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("no letters") << std::vector<std::string>{"--crib", " !"} << 2
                                << QByteArray("kamasutra: --crib: \" !\" holds no letters\n");
    QTest::newRow("longer than the text")
        << std::vector<std::string>{"--crib", std::string(23, 'e')} << 1
        << QByteArray("kamasutra: the known word EEEEEEEEEEEEEEEEEEEEEEE has 23 letters, more than "
                      "the text's 22\n");
    // The cipher text's one double letter is QQ, which QQ cannot stand over.
    QTest::newRow("fits nowhere")
        << std::vector<std::string>{"--crib", "nordtor", "--crib", "qq"} << 1
        << QByteArray("kamasutra: the known word QQ fits nowhere in the text: at every place a "
                      "letter would be its own partner or the partner of two\n");
    QTest::newRow("cannot stand together")
        << std::vector<std::string>{"--crib", "WIRTREFFENUNSAMNORDTOR", "--crib", "X"} << 1
        << QByteArray("kamasutra: the known words cannot all stand in the text at once\n");
}

void TestSolve::knownWordsThatFitNowhereAreAnError() {
    QFETCH(std::vector<std::string>, cribs);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    const Ran ran = RunKamasutra(Solve(cribs), Cipher(kMeeting));
    QCOMPARE(ran.status, status);
    QCOMPARE(ran.out, QByteArray());
    QVERIFY2(ran.err.startsWith(message), ran.err.constData());
}

void TestSolve::knownWordsApplyToEveryLine() {
    const QByteArray input = Cipher(kMeeting) + Cipher("KOMMBITTEMORGENZUMBAHNHOF");
    const Ran ran = RunKamasutra(Solve({"--lines", "--crib", "MORGEN"}), input);
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.err,
             QByteArray("kamasutra: standard input:1: the known word MORGEN fits nowhere in the "
                        "text: at every place a letter would be its own partner or the "
                        "partner of two\n"));
    const QList<QByteArray> lines = ran.out.split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QByteArray());
    QVERIFY2(lines[1].contains("MORGEN"), lines[1].constData());
}

void TestSolve::textAsWrittenComesBackInItsShape_data() {
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("json"); // the plain text as JSON reads it
    const auto row = [](const char* name, const QByteArray& plain,
                        const QString& json = QString()) {
        QTest::newRow(name) << plain << (json.isNull() ? QString::fromUtf8(plain) : json);
    };
    row("punctuation, quotes and digits",
        "Auf den leeren Seiten der Geschichte, sagt \"Hegel\" (1837) \\ so, sind die "
        "gluecklichsten Tage der Menschheit verzeichnet!\n");
    const QByteArray umlauts = "Auf den leeren Seiten der Geschichte sind die gl\xC3\xBC"
                               "cklichsten Tage der Menschheit verzeichnet \xE2\x80\x93 sch\xC3"
                               "\xB6n.\n";
    row("umlauts in UTF-8", umlauts);
    row("umlauts in windows-1252",
        "Auf den leeren Seiten der Geschichte sind die gl\xFC"
        "cklichsten Tage der Menschheit verzeichnet \x96 sch\xF6n.\n",
        QString::fromUtf8(umlauts));
    row("CR LF", "Auf den leeren Seiten der Geschichte\r\nsind die gluecklichsten Tage\r\nder "
                 "Menschheit verzeichnet.\r\n");
    row("mixed case", "AUF den LEEREN Seiten dEr GeSchichte sind DIE gluecklichsten tage der "
                      "MENSCHHEIT Verzeichnet");
    row("non-letters at both ends", "\n\n  \xC2\xBB"
                                    "1.\xC2\xAB Auf den leeren Seiten der "
                                    "Geschichte sind die gluecklichsten Tage der Menschheit "
                                    "verzeichnet. -- 42 --\t ");
    row("one word", "AufdenleerenSeitenderGeschichtesinddiegluecklichstenTagederMenschheit"
                    "verzeichnet");
}

// What encode --preserve writes, solve --preserve gives back byte for byte: only the letters
// swapped back, each in its own case, in the report as in JSON.
void TestSolve::textAsWrittenComesBackInItsShape() {
    QFETCH(QByteArray, plain);
    QFETCH(QString, json);
    const Ran encoded = RunKamasutra({"encode", "--preserve", "-k", kKey}, plain);
    QCOMPARE(encoded.status, 0);
    QCOMPARE(encoded.out.size(), plain.size());
    const Ran ran = RunKamasutra(Solve({"--preserve"}), encoded.out);
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QByteArray());
    // The report goes on on a line of its own, after a blank one.
    QCOMPARE(ran.out.left(kRows.size()), kRows);
    QCOMPARE(ran.out.mid(kRows.size(), plain.size()), plain);
    QVERIFY2(ran.out.mid(kRows.size() + plain.size())
                 .startsWith(plain.endsWith('\n') ? "\nsure: " : "\n\nsure: "),
             ran.out.constData());
    const QJsonObject result = Json(RunKamasutra(Solve({"--preserve", "--json"}), encoded.out));
    QCOMPARE(result["plain"].toString(), json);
    QCOMPARE(result["candidates"].toArray()[0].toObject()["plain"].toString(), json);
}

void TestSolve::knownWordsInATextAsWrittenAreWholeWords_data() {
    QTest::addColumn<std::vector<std::string>>("options");
    QTest::addColumn<QString>("holds"); // empty: an error
    QTest::newRow("clean, inside a longer word")
        << std::vector<std::string>{"--crib", "nord"} << "NORD";
    QTest::newRow("as written, inside a longer word")
        << std::vector<std::string>{"--preserve", "--crib", "nord"} << QString();
    QTest::newRow("as written, a whole word")
        << std::vector<std::string>{"--preserve", "--crib", "NORDTOR"} << " Nordtor.";
    QTest::newRow("as written, two words")
        << std::vector<std::string>{"--preserve", "--crib", "am Nordtor"} << "am Nordtor.";
}

// With --preserve a known word stands only as a whole word; one that stands only inside a longer
// word fits nowhere.
void TestSolve::knownWordsInATextAsWrittenAreWholeWords() {
    QFETCH(std::vector<std::string>, options);
    QFETCH(QString, holds);
    options.push_back("--json");
    const Ran ran = RunKamasutra(Solve(options), AsWritten("Wir treffen uns am Nordtor.\n"));
    if (holds.isEmpty()) {
        QCOMPARE(ran.status, 1);
        QCOMPARE(ran.out, QByteArray());
        QCOMPARE(ran.err, QByteArray("kamasutra: the known word NORD fits nowhere in the text as "
                                     "a whole word: no word there of its length can be it "
                                     "without a letter being its own partner or the partner of "
                                     "two\n"));
        return;
    }
    QCOMPARE(ran.status, 0);
    QCOMPARE(ran.err, QByteArray());
    const QString plain = Json(ran)["plain"].toString();
    QVERIFY2(plain.contains(holds), qPrintable(plain));
}

// Each line as written is solved in its own shape, its line break of either kind kept; a line
// without letters gives an empty result line.
void TestSolve::linesAsWrittenKeepTheirShape() {
    const QByteArray first = "Auf den leeren Seiten der Geschichte, sind die gl\xC3\xBC"
                             "cklichsten Tage der Menschheit verzeichnet.\r";
    const QByteArray last = "AUF DEN LEEREN SEITEN der Geschichte sind die gluecklichsten Tage "
                            "der Menschheit verzeichnet";
    const QByteArray input =
        AsWritten(first) + "\n\n-- 42 --\nab, c!\n" + AsWritten(last, kOtherKey);
    const Ran ran = RunKamasutra(Solve({"--lines", "--preserve", "--threads", "2"}), input);
    QCOMPARE(ran.status, 1);
    QCOMPARE(ran.err,
             QByteArray("kamasutra: standard input:4: holds 3 letters, too few to solve: at least "
                        "10 are needed\n"));
    const QList<QByteArray> lines = ran.out.split('\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], "ACDEFGIJKLNPU BOMHQWXRTYSVZ\tsure\t" + first);
    for (int k : {1, 2, 3})
        QCOMPARE(lines[k], QByteArray());
    QVERIFY2(lines[4].endsWith("sure\t" + last), lines[4].constData());
    const Ran json = RunKamasutra(Solve({"--lines", "--preserve", "--json"}), input);
    QList<QByteArray> objects = json.out.split('\n');
    QCOMPARE(objects.size(), 6);
    QCOMPARE(objects[2], QByteArray("{}"));
    QCOMPARE(QJsonDocument::fromJson(objects[0]).object()["plain"].toString(),
             QString::fromUtf8(first));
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

void TestSolve::plainTextsShownKeepTheCipherTextsShape_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<std::vector<std::string>>("options");
    const QByteArray note = "Lieber Max, wir treffen uns morgen früh am Bahnhof.\n";
    QTest::newRow("short, uncertain pairs") << note << Solve({"--preserve"});
    QTest::newRow("long, excerpts")
        << note.repeated(4)
        << std::vector<std::string>{"solve", "--preserve", "--seed", "3", "--restarts", "1"};
}

// Under --preserve every plain text shown, the candidates', the other readings of uncertain
// pairs (in JSON and on the uncertain: line), whole or an excerpt, is the cipher text as written
// decoded with its key: case, punctuation and umlauts kept; a report's excerpts on one line.
void TestSolve::plainTextsShownKeepTheCipherTextsShape() {
    QFETCH(QByteArray, written);
    QFETCH(std::vector<std::string>, options);
    // Under this key W and D are each seen once, which leaves their pairs uncertain.
    const QByteArray cipher = AsWritten(written, "AQWTZGRBNXYCVMKJSHPLFEIODU");
    const auto isReading = [&](const QString& shown, const QString& key) {
        QString text = shown;
        text.remove(QString::fromUtf8("…"));
        const QString decoded = QString::fromUtf8(AsWritten(cipher, key.toStdString()));
        QString oneLine = decoded;
        oneLine.replace('\n', ' ');
        return !text.isEmpty() && !text.contains('*') &&
               (decoded.contains(text) || oneLine.contains(text));
    };
    std::vector<std::string> json = options;
    json.push_back("--json");
    const Ran ran = RunKamasutra(json, cipher);
    QCOMPARE(ran.status, 0);
    const QJsonObject result = Json(ran);
    QCOMPARE(result["plain"].toString().toUtf8(), written);
    QStringList otherKeys;
    for (const QJsonValue value : result["uncertain"].toArray()) {
        const QJsonObject pair = value.toObject();
        QVERIFY2(isReading(pair["other_plain"].toString(), pair["other_key"].toString()),
                 qPrintable(pair["other_plain"].toString()));
        otherKeys += pair["other_key"].toString();
    }
    const QJsonArray candidates = result["candidates"].toArray();
    QVERIFY(candidates.size() > 1);
    for (const QJsonValue value : candidates) {
        const QJsonObject candidate = value.toObject();
        QVERIFY2(isReading(candidate["plain"].toString(), candidate["key"].toString()),
                 qPrintable(candidate["plain"].toString()));
    }

    const Ran report = RunKamasutra(options, cipher);
    QCOMPARE(report.status, 0);
    bool toldUncertain = false;
    for (const QString& line : QString::fromUtf8(report.out).split('\n')) {
        if (line.startsWith("uncertain: ")) {
            toldUncertain = true;
            for (const QString& told : line.mid(11).split("; ")) {
                const QString other = told.mid(told.indexOf(": ") + 2);
                QVERIFY2(std::any_of(otherKeys.begin(), otherKeys.end(),
                                     [&](const QString& key) { return isReading(other, key); }),
                         qPrintable(told));
            }
        }
        // A candidate's line: score, the key's two rows, its plain text.
        const QStringList fields = line.split("  ");
        if (fields.size() == 3 && fields[1].size() == 27)
            QVERIFY2(isReading(fields[2], fields[1].left(13) + fields[1].mid(14)),
                     qPrintable(line));
    }
    QCOMPARE(toldUncertain, !otherKeys.isEmpty());
    QVERIFY(!otherKeys.isEmpty() || written.size() > 100);
}
