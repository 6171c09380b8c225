/*
 * Runs whole command lines through RunKamasutra and compares the bytes on standard output, and in
 * places the messages and exit status, with what is expected. The expected bytes come from the
 * core functions called directly, from the system's tr, or from literals in the data rows. Where a
 * test has a partner ending in _data, Qt Test calls that first to fill the table and then runs the
 * test once for each row. Input goes in as standard input or as files in one temporary folder that
 * the tests share, so a file written again under the same name replaces the earlier one.
 */
#include "Cp1252Literal.h"
#include "Input.h"
#include "KeyAlphabet.h"
#include "RandomTexts.h"
#include "RunKamasutra.h"
#include "Substitution.h"
#include "TextCleaning.h"
#include "TextInTests.h"
#include "Windows1252.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <set>

// Each command's main path through the whole program, held against the core's operations.
class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanEqualsTheCore_data();
    void cleanEqualsTheCore();
    void encodingTwiceGivesTheCleanTextBack();
    void decodeIsEncode();
    void preserveEqualsTr_data();
    void preserveEqualsTr();
    void noCleanSwapsOnlyTheKeysLetters();
    void lenientTakesTheKeyAsTheWindowDoes();
    void readsTheKeyFromAFile();
    void writesBlocks_data();
    void writesBlocks();
    void drawsKeys();
    void readsFilesInTurnWithStandardInput();
    void decidesTheEncodingForEachFile_data();
    void decidesTheEncodingForEachFile();
    void independentOfWhereReadsEnd_data();
    void independentOfWhereReadsEnd();

private:
    // Gives the full path of a name inside the shared folder without creating anything there.
    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
    // Writes the file and returns its path, so that a call can stand right in an argument list.
    // The contents last only until the next call with the same name, so a command has to run
    // before its file's name is used again.
    std::string File(const char* name, const QByteArray& bytes) const {
        WriteFile(Path(name), bytes);
        return Path(name);
    }

    // Lives as long as the test object and is removed with everything in it at the end.
    QTemporaryDir dir_;
};

namespace {

// As a key this pairs each letter with the one 13 places on, A with N and H with U, so
// substituting with it is ROT13.
const std::string kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// A key out of alphabetical order. Its halves are QWERTYUIOPASD and FGHJKLZXCVBNM, and letters at
// the same place in them are partners: Q with F, H with E, A with B.
const std::string kDrawn = "QWERTYUIOPASDFGHJKLZXCVBNM";

// The size is passed along so that zero bytes within the text are kept; without it the array would
// end at the first one.
QByteArray Bytes(const Text& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

// A Windows-1252 text in UTF-8.
QByteArray Utf8Of(const Text& text) {
    // Goes through code points: the byte 0xFC becomes U+00FC and then the two bytes C3 BC. The
    // cast to unsigned char matters where char is signed, since bytes from 0x80 up would otherwise
    // be negative numbers.
    std::u32string codePoints;
    for (const char c : text)
        codePoints += Windows1252ToUnicode(static_cast<unsigned char>(c));
    return QString::fromUcs4(codePoints.data(), qsizetype(codePoints.size())).toUtf8();
}

// What clean writes for a text: the core's result and a line break.
QByteArray Cleaned(const Text& text) {
    // A text of which cleaning leaves nothing gives no output at all, not even the line break.
    const Text cleaned = CleanInputText(text);
    return cleaned.empty() ? QByteArray() : Bytes(cleaned + "\n");
}

// Looks at the error output first, so that a failing run shows the program's own message. The
// macros return only from this function: a failure is recorded, but the calling test goes on to
// its next line. Runs that succeed with a notice on standard error cannot use it.
void ExpectSuccess(const Ran& ran) {
    QVERIFY2(ran.err.isEmpty(), ran.err.constData());
    QCOMPARE(ran.status, 0);
}

} // namespace

void TestCommands::initTestCase() {
    // Qt Test calls this before the other tests and skips them if it fails, so none of them runs
    // without a folder for its files.
    QVERIFY(dir_.isValid());
}

void TestCommands::cleanEqualsTheCore_data() {
    QTest::addColumn<Text>("text");
    RandomTexts random(2612);
    QTest::newRow("sample lines") << Cp1252("Auf den leeren Seiten der Geschichte\r\n"
                                            "Tamperlow (1795-1886), dt. Historiker\r\n");
    // Only spaces, punctuation and a line end: the expected output is empty, as for the empty text
    // below.
    QTest::newRow("nothing to keep") << Text(" ,.!\r\n");
    QTest::newRow("empty") << Text();
    QTest::newRow("special characters") << random.cleaningInput(5000);
    // Several reads long, so that pieces meet in the middle of words.
    QTest::newRow("prose over several reads") << random.proseLike(3 * cli::kReadSize + 77);
}

void TestCommands::cleanEqualsTheCore() {
    QFETCH(Text, text);
    // The encoding is named here because the program would otherwise decide by the first sequence
    // outside ASCII, and Windows-1252 bytes can happen to form valid UTF-8, as C3 BC does.
    const Ran fromWindows1252 = RunKamasutra({"clean", "--encoding", "windows-1252"}, Bytes(text));
    ExpectSuccess(fromWindows1252);
    QCOMPARE(fromWindows1252.out, Cleaned(text));
    // The same text as UTF-8, this time from a file and with the encoding left to the program. It
    // has to give the same bytes as the run above.
    const Ran fromUtf8 = RunKamasutra({"clean", File("utf8.txt", Utf8Of(text))});
    ExpectSuccess(fromUtf8);
    QCOMPARE(fromUtf8.out, Cleaned(text));
}

void TestCommands::encodingTwiceGivesTheCleanTextBack() {
    RandomTexts random(1886);
    const Text text = random.proseLike(200000);
    const Ran cleaned = RunKamasutra({"clean"}, Utf8Of(text));
    // Partners are swapped with each other, so the same key applied twice leads back to the start,
    // whichever proper key it is.
    for (const std::string& key : {kPlain, kDrawn, random.properKey()}) {
        const Ran once = RunKamasutra({"encode", "-k", key}, Utf8Of(text));
        ExpectSuccess(once);
        QCOMPARE(once.out, Bytes(Substitute(CleanInputText(text), key) + "\n"));
        // The line break that ended the first output is dropped when this run cleans its input,
        // and one is written again at the end. The comparison is therefore with the output of
        // clean, not with the text as it went in.
        const Ran twice = RunKamasutra({"encode", "-k", key}, once.out);
        QCOMPARE(twice.out, cleaned.out);
    }
}

void TestCommands::decodeIsEncode() {
    // Umlauts, sharp s and digits become several letters each in cleaning, so both commands have
    // to clean in the same way before they swap.
    const QByteArray text = "Größe 2x, Jäger 07\n";
    const Ran encoded = RunKamasutra({"encode", "-k", kDrawn}, text);
    // Decodes the plain text, not the encoded one: both commands get the same input and must give
    // the same output.
    const Ran decoded = RunKamasutra({"decode", "-k", kDrawn}, text);
    ExpectSuccess(decoded);
    QCOMPARE(decoded.out, encoded.out);
    // A known pair, so that the test does not rest only on the two commands agreeing. The input
    // has no line break, the output gets one.
    QCOMPARE(RunKamasutra({"decode", "-k", kPlain}, "UNYYB").out, QByteArray("HALLO\n"));
}

void TestCommands::preserveEqualsTr_data() {
    QTest::addColumn<std::string>("key");
    QTest::addColumn<QByteArray>("text");
    RandomTexts random(13);
    Text ascii = random.anyBytesOfLength(300000);
    // Clears the top bit so that only ASCII is left: 0xE4 becomes 0x64, a small d, and 0x80
    // becomes a zero byte, which also has to pass through.
    for (char& c : ascii)
        c = static_cast<char>(c & 0x7F);
    QTest::newRow("ROT13 of any ASCII") << kPlain << Bytes(ascii);
    QTest::newRow("drawn key on prose") << kDrawn << Bytes(random.proseLike(100000));
    // Five bytes more than two full reads, so the swapping has to carry on across the ends of
    // reads.
    QTest::newRow("random key, several reads")
        << random.properKey() << Bytes(random.proseLike(2 * cli::kReadSize + 5));
}

void TestCommands::preserveEqualsTr() {
    QFETCH(std::string, key);
    QFETCH(QByteArray, text);
    // tr's sets: each letter of the key in both cases, and beside it its partner.
    std::string from, to;
    // Places in a key count from 1, the characters of the string from 0. For the plain key, p = 1
    // puts A into one set and N, at place 14, into the other.
    for (int p = 1; p <= kAlphabetLength; ++p) {
        from += key[std::size_t(p - 1)];
        to += key[std::size_t(PartnerOf(p) - 1)];
    }
    // Takes its string by value and leaves the caller's as it was. The shift is right only for
    // A-Z, so the keys in the rows have to be capitals throughout.
    const auto lower = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    QProcess tr;
    // The sets go to tr as separate arguments, with no shell in between to interpret them.
    tr.start("tr",
             {QString::fromStdString(from + lower(from)), QString::fromStdString(to + lower(to))});
    QVERIFY(tr.waitForStarted());
    tr.write(text);
    // tr reads until its input ends, so without this it would keep waiting and the wait below
    // would run into its time limit.
    tr.closeWriteChannel();
    QVERIFY(tr.waitForFinished());
    const Ran ran = RunKamasutra({"encode", "--preserve", "-k", key}, text);
    ExpectSuccess(ran);
    // tr puts out one byte for each byte it reads, so this also shows that --preserve adds no line
    // break.
    QCOMPARE(ran.out, tr.readAllStandardOutput());
}

void TestCommands::noCleanSwapsOnlyTheKeysLetters() {
    const QByteArray utf8 = "Hallo Welt, Größe 2x!\r\n";
    const Ran ran = RunKamasutra({"encode", "--no-clean", "-k", kPlain}, utf8);
    ExpectSuccess(ran);
    // Only the capitals H, W and G change, to U, J and T. The key is written in capitals, and
    // unlike --preserve this mode leaves small letters alone; the line end stays as it came.
    QCOMPARE(ran.out, QByteArray("Uallo Jelt, Tröße 2x!\r\n"));
    // A Windows-1252 text stays Windows-1252: its bytes pass as they are.
    const Text windows1252 = Cp1252("Größe ÄÖÜ");
    QCOMPARE(RunKamasutra({"encode", "--no-clean", "-k", kPlain}, Bytes(windows1252)).out,
             Bytes(Cp1252("Tröße ÄÖÜ")));
    // The key has an umlaut in place of A. --lenient accepts such a key elsewhere, but not
    // together with --no-clean.
    const Ran umlautKey =
        RunKamasutra({"encode", "--no-clean", "--lenient", "-k", "Ä" + kPlain.substr(1)}, utf8);
    // The key is refused before any text is written: status 2, a message and an empty standard
    // output.
    QCOMPARE(umlautKey.status, 2);
    QVERIFY(umlautKey.err.contains("kamasutra: key: --no-clean takes a key of ASCII characters"));
    QVERIFY(umlautKey.out.isEmpty());
}

void TestCommands::lenientTakesTheKeyAsTheWindowDoes() {
    const QByteArray text = "Jäger 07 und Anna";
    // As typed into the key fields, which refuse J.
    const Ran typed =
        RunKamasutra({"encode", "--lenient", "-k", "abcdefghiklmn opqrstuvwxyz"}, text);
    // The status is checked by itself because the notice about the key goes to standard error
    // although the run succeeds, which ExpectSuccess would reject.
    QCOMPARE(typed.status, 0);
    // The space and the small letters of the typed key make no difference: the result is that of
    // the core with the 25 capitals. With J missing, the letters after it each stand one place
    // earlier, and the pairs shift accordingly.
    QCOMPARE(typed.out,
             Bytes(Substitute("JAEGERNULLSIEBENUNDANNA", "ABCDEFGHIKLMNOPQRSTUVWXYZ") + "\n"));
    QCOMPARE(typed.err, QByteArray("kamasutra: key: not a permutation of A-Z: missing J; taken "
                                   "as it stands (--lenient)\n"));
    // A partner that is no letter is written as the window shows it; A, missing, passes.
    const Ran umlaut = RunKamasutra({"encode", "--lenient", "-k", "Ä" + kPlain.substr(1)}, "NA");
    QCOMPARE(umlaut.status, 0);
    // N at place 14 is the partner of place 1, where the umlaut stands.
    QCOMPARE(umlaut.out, QByteArray("ÄA\n"));
    // A letter whose partner is no letter gets lost in cleaning when decoded: that is said, but
    // not where the text is substituted as it stands and comes back.
    const std::vector<std::string> underscore{"encode", "--lenient", "-k",
                                              "ABCDEFGHIJKLM_NOPQRSTUVWXYZ"};
    // The underscore takes place 14 and moves N to 15. A therefore becomes the underscore, and N
    // becomes B from place 2.
    const Ran lost = RunKamasutra(underscore, "Anna");
    QCOMPARE(lost.out, QByteArray("_BB_\n"));
    QCOMPARE(lost.err,
             QByteArray("kamasutra: key: not a permutation of A-Z: not letters: _; "
                        "taken as it stands (--lenient)\n"
                        "kamasutra: key: _ in the cipher text cannot come back through "
                        "cleaning: decoding with this key does not give the text back\n"));
    std::vector<std::string> asItStands = underscore;
    asItStands.push_back("--no-clean");
    // The text is in capitals here because without cleaning the small letters of the text above
    // would stay as they are. No line break is added either.
    const Ran kept = RunKamasutra(asItStands, "ANNA");
    QCOMPARE(kept.out, QByteArray("_BB_"));
    QVERIFY2(!kept.err.contains("cannot come back"), kept.err.constData());
}

void TestCommands::readsTheKeyFromAFile() {
    const QByteArray text = "Hallo";
    // With this key HALLO becomes EBYYC.
    const QByteArray expected = Bytes(Substitute("HALLO", kDrawn) + "\n");
    // One key in several layouts: in two rows with either line end, in small letters without a
    // line end, with a hyphen between the halves, and after a byte order mark. None of this may
    // change the key that is read.
    for (const QByteArray& layout :
         {QByteArray("QWERTYUIOPASD\nFGHJKLZXCVBNM\n"), QByteArray("qwertyuiopasdfghjklzxcvbnm"),
          QByteArray("QWERTYUIOPASD\r\nFGHJKLZXCVBNM\r\n"),
          QByteArray("QWERTYUIOPASD-FGHJKLZXCVBNM"),
          QByteArray("\xEF\xBB\xBFQWERTYUIOPASD\r\nFGHJKLZXCVBNM\r\n")}) {
        const Ran ran = RunKamasutra({"encode", "-K", File("key.txt", layout)}, text);
        ExpectSuccess(ran);
        QCOMPARE(ran.out, expected);
    }
    // "-" is standard input, and the text comes from the files.
    const Ran piped = RunKamasutra({"encode", "-K", "-", File("text.txt", text)},
                                   QByteArray::fromStdString(kDrawn));
    ExpectSuccess(piped);
    QCOMPARE(piped.out, expected);
    // What the key command writes is a key file.
    const Ran key = RunKamasutra({"key"});
    const Ran withDrawnKey = RunKamasutra({"encode", "-K", File("drawn.txt", key.out)}, text);
    ExpectSuccess(withDrawnKey);
    // The drawn key differs from run to run, so only the length is known: five letters and the
    // line break.
    QCOMPARE(withDrawnKey.out.size(), 6);
}

void TestCommands::writesBlocks_data() {
    QTest::addColumn<std::vector<std::string>>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    const QByteArray letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QTest::newRow("one line as in the window")
        << std::vector<std::string>{"blocks"} << letters.left(12) << QByteArray("ABCDE FGHIJ KL\n");
    // Ten groups of five make 50 letters, so the 78 letters fill one line and leave 28 for the
    // second. No space is left at the end of a line.
    QTest::newRow("ten a line") << std::vector<std::string>{"blocks", "--groups", "10"}
                                << letters + letters + letters
                                << QByteArray("ABCDE FGHIJ KLMNO PQRST UVWXY ZABCD EFGHI JKLMN "
                                              "OPQRS TUVWX\nYZABC DEFGH IJKLM NOPQR STUVW XYZ\n");
    // The breaks already in the input count for nothing; only the options decide where the new
    // ones go.
    QTest::newRow("blocks laid out anew")
        << std::vector<std::string>{"blocks", "--groups", "1"} << QByteArray("ABCDE FGHIJ\r\nKL\n")
        << QByteArray("ABCDE\nFGHIJ\nKL\n");
    QTest::newRow("five letters stay as they are")
        << std::vector<std::string>{"blocks"} << QByteArray("ABCDE\n") << QByteArray("ABCDE\n");
    QTest::newRow("empty stays empty")
        << std::vector<std::string>{"blocks"} << QByteArray("\n") << QByteArray();
    // The literal is split because a hex escape takes in every hex digit that follows it, and A to
    // F are such digits. The rows below that are split before such a letter need it for the same
    // reason.
    QTest::newRow("byte-order mark dropped") << std::vector<std::string>{"blocks"}
                                             << QByteArray("\xEF\xBB\xBF"
                                                           "ABCDEFG\n")
                                             << QByteArray("ABCDE FG\n");
    // The comma and Welt make up one group of five, the exclamation mark and the number the next.
    QTest::newRow("punctuation, small letters and digits are characters too")
        << std::vector<std::string>{"blocks"} << QByteArray("Hallo, Welt! 1795")
        << QByteArray("Hallo ,Welt !1795\n");
    // Groups are counted in characters, not bytes: the first group holds five characters of one to
    // four bytes each.
    QTest::newRow("characters outside Windows-1252 as they came")
        << std::vector<std::string>{"blocks"} << QByteArray("漢字 😀Ωab")
        << QByteArray("漢字😀Ωa b\n");
    // x with its two marks counts as one, so a to d complete the group. The marks also stay in the
    // order they came in, although Unicode normalisation would put the dot below before the
    // accent.
    QTest::newRow("a letter with its marks is one character") << std::vector<std::string>{"blocks"}
                                                              << QByteArray("x\xCC\x81\xCC\xA3"
                                                                            "abcde")
                                                              << QByteArray("x\xCC\x81\xCC\xA3"
                                                                            "abcd e\n");
    // With no letter before it, the mark takes one of the five places itself.
    QTest::newRow("a lone mark stays") << std::vector<std::string>{"blocks"}
                                       << QByteArray("\xCC\x81"
                                                     "abcde")
                                       << QByteArray("\xCC\x81"
                                                     "abcd e\n");
    // The space is dropped but still keeps the mark from joining the d: the mark counts as the
    // fifth character, and e starts a new group.
    QTest::newRow("a mark after a space stays alone") << std::vector<std::string>{"blocks"}
                                                      << QByteArray("abcd \xCC\x81"
                                                                    "e")
                                                      << QByteArray("abcd\xCC\x81 e\n");
    QTest::newRow("an umlaut takes a mark after it") << std::vector<std::string>{"blocks"}
                                                     << QByteArray("abc\xC3\xA4\xCC\x81"
                                                                   "de")
                                                     << QByteArray("abc\xC3\xA4\xCC\x81"
                                                                   "d e\n");
    QTest::newRow("a mark after a no-break space stays alone") << std::vector<std::string>{"blocks"}
                                                               << QByteArray("abcd\xC2\xA0\xCC\x81"
                                                                             "e")
                                                               << QByteArray("abcd\xCC\x81 e\n");
    QTest::newRow("emoji with a modifier is one character")
        << std::vector<std::string>{"blocks"} << QByteArray("👍🏽abcde")
        << QByteArray("👍🏽abcd e\n");
    // Besides blank, tab and line ends these are the no-break space, the ideographic space, the
    // line separator, vertical tab, form feed and the next-line control character. The ten letters
    // have to close up into two full groups.
    QTest::newRow("every kind of white space skipped") << std::vector<std::string>{"blocks"}
                                                       << QByteArray("ab\xC2\xA0"
                                                                     "cd\t\xE3\x80\x80"
                                                                     "ef\r\n\xE2\x80\xA8"
                                                                     "gh\x0B\f\xC2\x85"
                                                                     "ij")
                                                       << QByteArray("abcde fghij\n");
    QTest::newRow("Windows-1252 in, UTF-8 out") << std::vector<std::string>{"blocks"}
                                                << QByteArray("Gr\xFC\xDF"
                                                              "e!")
                                                << QByteArray("Grüße !\n");
    // The umlaut settles the file as UTF-8, where 0xFF can never occur. The replacement character
    // stays in the output and counts as a character.
    QTest::newRow("a broken sequence is the replacement character")
        << std::vector<std::string>{"blocks"} << QByteArray("ä\xFF")
        << QByteArray("ä\xEF\xBF\xBD\n");
    QTest::newRow("clean in blocks") << std::vector<std::string>{"clean", "--blocks"}
                                     << QByteArray("Größe 2x") << QByteArray("GROES ZEZWE IX\n");
    // The 18 clean letters make four groups, the last of three letters, laid out two to a line.
    QTest::newRow("encode in lines of groups")
        << std::vector<std::string>{"encode", "-k", kPlain, "--groups", "2"}
        << QByteArray("Hallo Welt, hallo Welt!") << QByteArray("UNYYB JRYGU\nNYYBJ RYG\n");
}

void TestCommands::writesBlocks() {
    QFETCH(std::vector<std::string>, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    const Ran ran = RunKamasutra(arguments, input);
    ExpectSuccess(ran);
    QCOMPARE(ran.out, output);
}

void TestCommands::drawsKeys() {
    // The output ends in a line break, so splitting two rows gives three parts, of which the last
    // is empty.
    const auto rows = [](const QByteArray& out) { return out.split('\n'); };
    const Ran drawn = RunKamasutra({"key"});
    ExpectSuccess(drawn);
    const QList<QByteArray> lines = rows(drawn.out);
    // Comes before the lines are indexed: the macro leaves the test if there are fewer.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].size(), 13);
    QCOMPARE(lines[1].size(), 13);
    QVERIFY(lines[2].isEmpty());
    QVERIFY(IsProperKey((lines[0] + lines[1]).toStdString()));

    const Ran oneLine = RunKamasutra({"key", "--one-line"});
    // The 26 letters and the line break.
    QCOMPARE(oneLine.out.size(), 27);
    QVERIFY(IsProperKey(oneLine.out.left(26).toStdString()));

    // The operating system's draws: a repeat among a few keys would be one in 26! each.
    std::set<QByteArray> keys;
    for (int run = 0; run < 5; ++run)
        keys.insert(RunKamasutra({"key", "--one-line"}).out);
    // A set keeps equal keys only once, so a repeat would make it smaller than the number of runs.
    QCOMPARE(keys.size(), std::size_t(5));

    const Ran seeded = RunKamasutra({"key", "--seed", "42"});
    QCOMPARE(RunKamasutra({"key", "--seed", "42"}).out, seeded.out);
    QVERIFY(RunKamasutra({"key", "--seed", "43"}).out != seeded.out);
    // Works on a copy, since replace changes the array it is called on. Removing the breaks joins
    // the two rows into one key.
    QVERIFY(IsProperKey(QByteArray(seeded.out).replace("\n", "").toStdString()));
}

void TestCommands::readsFilesInTurnWithStandardInput() {
    const std::string first = File("first.txt", "Eins ");
    const std::string last = File("last.txt", "Drei");
    // The dash puts standard input between the two files. The three inputs are cleaned as one
    // text, with a single line break at the very end.
    const Ran ran = RunKamasutra({"clean", first, "-", last}, "zwei ");
    ExpectSuccess(ran);
    QCOMPARE(ran.out, QByteArray("EINSZWEIDREI\n"));
}

void TestCommands::decidesTheEncodingForEachFile_data() {
    QTest::addColumn<std::vector<std::string>>("options");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("cleaned");
    using Options = std::vector<std::string>;
    QTest::newRow("UTF-8") << Options{} << QByteArray("Größe") << QByteArray("GROESZE\n");
    // 0xF6 cannot start a UTF-8 sequence, so the file is read as Windows-1252.
    QTest::newRow("Windows-1252") << Options{}
                                  << QByteArray("Gr\xF6\xDF"
                                                "e")
                                  << QByteArray("GROESZE\n");
    // The stray 0xFF and the 0xC3 without its second byte are dropped and do not change the
    // decision already made.
    QTest::newRow("first sequence decides for UTF-8, a later broken one is dropped")
        << Options{} << QByteArray("Grüße \xFF\xC3 Jäger") << QByteArray("GRUESZEJAEGER\n");
    // The first byte decides for Windows-1252, so the two UTF-8 bytes of the later sharp s are
    // read as two characters that cleaning drops.
    QTest::newRow("first sequence decides for Windows-1252") << Options{}
                                                             << QByteArray("\xFC"
                                                                           "ber Straße")
                                                             << QByteArray("UEBERSTRAE\n");
    QTest::newRow("cut sequence at the end is no UTF-8")
        << Options{} << QByteArray("Tor\xC3") << QByteArray("TOR\n");
    // C1 A1 would be a two-byte form of the letter a, which UTF-8 forbids. The file is therefore
    // Windows-1252, and E4 is an umlaut that gives AE.
    QTest::newRow("overlong form is no UTF-8")
        << Options{} << QByteArray("\xC1\xA1 \xE4") << QByteArray("AE\n");
    QTest::newRow("forced UTF-8 drops what is no UTF-8") << Options{"--encoding", "utf-8"}
                                                         << QByteArray("\xFC"
                                                                       "ber")
                                                         << QByteArray("BER\n");
    // The name of the encoding is written with a capital here and without one in the first test;
    // both are accepted.
    QTest::newRow("forced Windows-1252 reads UTF-8 bytes as two characters")
        << Options{"--encoding", "Windows-1252"} << QByteArray("Tür") << QByteArray("TR\n");
    QTest::newRow("decomposed umlaut is composed")
        << Options{} << QByteArray("a\xCC\x88 O\xCC\x88") << QByteArray("AEOE\n");
    // The mark joins the e before cleaning, and the accented letter is dropped as a whole.
    // Cleaning first would have left the E.
    QTest::newRow("composed accent is dropped as in the window")
        << Options{} << QByteArray("Cafe\xCC\x81") << QByteArray("CAF\n");
    QTest::newRow("capital sharp s is sharp s")
        << Options{} << QByteArray("GRO\xE1\xBA\x9E") << QByteArray("GROSZ\n");
    QTest::newRow("Angstrom sign is composed to A with ring, dropped") << Options{}
                                                                       << QByteArray("\xE2\x84\xAB"
                                                                                     "A")
                                                                       << QByteArray("A\n");
}

void TestCommands::decidesTheEncodingForEachFile() {
    QFETCH(std::vector<std::string>, options);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, cleaned);
    std::vector<std::string> arguments{"clean"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // Each file decides for itself: a Windows-1252 file before does not change this one.
    const std::string before = File("before.txt", "\xC4");
    arguments.push_back(File("file.txt", file));
    const Ran alone = RunKamasutra(arguments);
    ExpectSuccess(alone);
    QCOMPARE(alone.out, cleaned);
    // Only the rows without options: a forced encoding would apply to the file before as well, and
    // as UTF-8 its single byte would be dropped instead of giving AE.
    if (options.empty()) {
        // Goes in right after the name of the command, so this file is read before the one under
        // test.
        arguments.insert(arguments.begin() + 1, before);
        QCOMPARE(RunKamasutra(arguments).out, "AE" + cleaned);
    }
}

void TestCommands::independentOfWhereReadsEnd_data() {
    QTest::addColumn<QByteArray>("tricky");
    QTest::addColumn<QByteArray>("cleaned");
    QTest::newRow("umlaut") << QByteArray("ä") << QByteArray("AE");
    // The o may not be cleaned before the next character is known, even when that comes only with
    // the next read.
    QTest::newRow("letter and combining mark") << QByteArray("o\xCC\x88") << QByteArray("OE");
    QTest::newRow("accent composed and dropped") << QByteArray("e\xCC\x81x") << QByteArray("X");
    QTest::newRow("euro sign") << QByteArray("€7") << QByteArray("SIEBEN");
    QTest::newRow("outside the basic plane") << QByteArray("\xF0\x9F\x98\x80z") << QByteArray("Z");
    // 0xE4 could start a three-byte sequence, so a read that ends after it leaves the encoding
    // open until the next byte arrives.
    QTest::newRow("first sequence of a Windows-1252 file")
        << QByteArray("\xE4\xFC") << QByteArray("AEUE");
}

void TestCommands::independentOfWhereReadsEnd() {
    QFETCH(QByteArray, tricky);
    QFETCH(QByteArray, cleaned);
    // The tricky bytes put across the end of the first read at every place they can straddle.
    for (int offset = -int(tricky.size()); offset <= 1; ++offset) {
        // The padding is plain ASCII and leaves the encoding open, so the decision too falls at
        // the end of the read.
        const QByteArray padding(qsizetype(cli::kReadSize) + offset, 'x');
        const Ran ran = RunKamasutra({"clean", File("long.txt", padding + tricky + "y")});
        ExpectSuccess(ran);
        // The y behind the tricky bytes shows that reading goes on properly after them.
        QCOMPARE(ran.out, padding.toUpper() + cleaned + "Y\n");
    }
}

// Sets up a core application without a graphical one, so the tests need no display.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_Commands.moc"
