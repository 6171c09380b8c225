/*
 * Checks which text RoffSections keeps from a roff page and where it breaks that text. Each data
 * row pairs roff source with a single string, and Read flattens the returned sections and pieces
 * into the same form, so a misplaced break fails a row just as a wrong word does. Qt Test runs the
 * test function once for each row, and the rows share no state.
 */
#include "RoffText.h"

#include <QTest>

namespace {

// The pieces of every section, each section's pieces joined by "|" and the sections by "#",
// with runs of spaces made one, so that a row reads as what the builder gets.
QString Read(const char* roff) {
    QStringList sections;
    for (const std::vector<std::string>& section : RoffSections(roff)) {
        QStringList pieces;
        for (const std::string& piece : section) {
            // Simplifying also trims the ends, so a piece made of spaces alone becomes empty and
            // is dropped instead of showing up as a doubled "|".
            const QString text = QString::fromStdString(piece).simplified();
            if (!text.isEmpty())
                pieces << text;
        }
        // A section without text adds no "#", so a row cannot tell an empty section from one that
        // was never returned.
        if (!pieces.isEmpty())
            sections << pieces.join('|');
    }
    return sections.join('#');
}

} // namespace

class TestRoffText : public QObject {
    Q_OBJECT

private slots:
    void runningTextIsRead_data();
    void runningTextIsRead();
};

void TestRoffText::runningTextIsRead_data() {
    QTest::addColumn<QString>("roff");
    QTest::addColumn<QString>("text");
    QTest::newRow("lines of a paragraph") << ".PP\nDie erste Zeile\nund die zweite.\n"
                                          << "Die erste Zeile und die zweite.";
    QTest::newRow("sections apart") << ".SH BESCHREIBUNG\nEins.\n.SH OPTIONEN\nZwei.\n"
                                    << "Eins.#Zwei.";
    QTest::newRow("subsections apart") << ".SH BESCHREIBUNG\nEins.\n.SS Genauer\nZwei.\n"
                                       << "Eins.#Zwei.";
    // Of the five headings only BESCHREIBUNG keeps its text. The others include a quoted name of
    // two words and one that starts with an umlaut.
    QTest::newRow("sections of names left out")
        << ".SH BEZEICHNUNG\nls \\- auflisten\n.SH \"SIEHE AUCH\"\nfoo(1)\n.SH ÜBERSETZUNG\n"
           "Die Übersetzer\n.SH BESCHREIBUNG\nText.\n.SH AUTOREN\nJemand\n"
        << "Text.";
    // A .SS heading must not end the skipping that its .SH began, so the line under Kurz is
    // dropped too.
    QTest::newRow("subsection of a section left out")
        << ".SH ÜBERSICHT\n.SS Kurz\nls [OPTION]\n.SH BESCHREIBUNG\nText.\n"
        << "Text.";
    // After "\(" a name is exactly two characters long: "\(sse" is the sharp s followed by a plain
    // e.
    QTest::newRow("named umlauts and sharp s") << "Gr\\(:o\\(sse, \\(:A\\(:O\\(:U \\(:a\\(:u\n"
                                               << "Größe, ÄÖÜ äü";
    QTest::newRow("Unicode escapes") << "f\\[u00FC]r \\[u00DF]\n"
                                     << "für ß";
    QTest::newRow("dash and quotes") << "Kurz\\- und \\(FoLang\\(Fc\n"
                                     << "Kurz- und «Lang»";
    QTest::newRow("bold and italics left out, with a break")
        << "Mit \\fB\\-l\\fP den Autor, mit \\fIDATEI\\fR eine Datei\n"
        << "Mit|den Autor, mit|eine Datei";
    QTest::newRow("numbered fonts") << "Vor \\f3fett\\f1 nach\n"
                                    << "Vor|nach";
    // The font has to outlive the line end: "noch fett" is dropped as well, and text resumes only
    // at the \fP on the second line.
    QTest::newRow("font left on past the line") << "Vor \\fBfett\nnoch fett\\fP nach\n"
                                                << "Vor|nach";
    // The line after .TP is dropped as a whole, comma included. The second tag, "weiter", has no
    // font change, so its place alone must rule it out.
    QTest::newRow("tag line of a list item")
        << ".TP\n\\fB\\-a\\fP, \\fB\\-\\-all\\fP\nEinträge nicht ignorieren\n.TP\nweiter\nText\n"
        << "Einträge nicht ignorieren|Text";
    QTest::newRow("macro with arguments breaks") << "Siehe\n.B ls\nunten.\n"
                                                 << "Siehe|unten.";
    QTest::newRow("unfilled block and example left out")
        << "Vor\n.nf\nfoo bar\n.fi\nMitte\n.EX\n$ ls \\-l\n.EE\nnach\n"
        << "Vor|Mitte|nach";
    QTest::newRow("table left out") << "Vor\n.TS\nl l.\nA\tB\n.TE\nnach\n"
                                    << "Vor|nach";
    QTest::newRow("macro definition left out") << ".de XY\nText der Definition\n..\nDanach\n"
                                               << "Danach";
    QTest::newRow("comments") << ".\\\" ein Kommentar\nText \\\" auch einer\n"
                              << "Text";
    // An escape stands between each two neighbouring letters, and none of them may leave a
    // character or a piece break behind.
    QTest::newRow("strings, registers, sizes and widths dropped")
        << "A\\*(lqB\\n(.gC\\s-1D\\s0E\\w'xyz'F\\&G\n"
        << "ABCDEFG";
    QTest::newRow("mdoc section and macros") << ".Sh BESCHREIBUNG\nDas Programm\n.Nm ls\nliest.\n"
                                             << "Das Programm|liest.";
    // The page's last character is the backslash itself, so the escape has no name to read.
    QTest::newRow("backslash at the very end") << "Ende\\"
                                               << "Ende";
    QTest::newRow("unclosed escape name") << "A\\[u00F"
                                          << "A";
    QTest::newRow("unclosed quoted argument") << "A\\w'xyz"
                                              << "A";
    QTest::newRow("empty page") << ""
                                << "";
}

void TestRoffText::runningTextIsRead() {
    QFETCH(QString, roff);
    QFETCH(QString, text);
    QCOMPARE(Read(roff.toUtf8().constData()), text);
}

QTEST_APPLESS_MAIN(TestRoffText)
#include "tst_RoffText.moc"
