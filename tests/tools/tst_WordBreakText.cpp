/*
 * Checks that WordBreakText turns letters into capitals and each run of other bytes between them
 * into one space. The rows give it bytes directly, in Windows-1252 or UTF-8, and the results are
 * compared as bytes. The last test instead sends a page through HtmlSections, DecodeText and
 * WordBreakText in turn.
 */
#include "Cp1252Literal.h"
#include "HtmlSections.h"
#include "TextDecoder.h"
#include "WordBreakText.h"

#include <QTest>

class TestWordBreakText : public QObject {
    Q_OBJECT

private slots:
    void lettersKeepTheirWordBreaks_data();
    void lettersKeepTheirWordBreaks();
    void markupBetweenWordsBreaksThem();
};

void TestWordBreakText::lettersKeepTheirWordBreaks_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("words");
    const auto row = [](const char* name, const Text& text, const char* words) {
        QTest::newRow(name) << QByteArray::fromStdString(text) << QByteArray(words);
    };
    row("words as capitals", "Der Hund", "DER HUND");
    row("run of punctuation one break", "Ja, ... nein?!", "JA NEIN");
    row("umlaut breaks a word", Cp1252("Mädchen läuft"), "M DCHEN L UFT");
    row("sharp s breaks a word", Cp1252("Straße"), "STRA E");
    // Neither of the umlaut's two bytes is an ASCII letter, and together they make one break. The
    // literal is split because the d is a hex digit and would otherwise be read as part of \xA4.
    row("umlaut as UTF-8 bytes one break",
        "M\xC3\xA4"
        "dchen",
        "M DCHEN");
    row("digits break", "Seite12oben", "SEITE OBEN");
    row("line ends and tabs", "eins\r\n\tzwei\n", "EINS ZWEI");
    row("no break at the ends", "  (Anfang) ", "ANFANG");
    row("no letters at all", "12 - 34", "");
}

void TestWordBreakText::lettersKeepTheirWordBreaks() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, words);
    QCOMPARE(QByteArray::fromStdString(WordBreakText(text.toStdString())), words);
}

// The builder reads a page's running text and then its words: a break the markup makes between
// two words is a word break, though no space stands there.
void TestWordBreakText::markupBetweenWordsBreaksThem() {
    const std::vector<std::string> sections =
        HtmlSections("<html><body><h1>Titel</h1><p>Erster</p><p>Zweiter<br>Satz "
                     "&amp;&nbsp;mehr</p></body></html>");
    // The results are appended with no separator and carry no break at their ends, so the expected
    // spaces must come from breaks inside a section: Titel and Erster in separate sections would
    // give TITELERSTER.
    Text words;
    for (const std::string& section : sections)
        words += WordBreakText(textinput::DecodeText(section, textinput::Encoding::Utf8));
    QCOMPARE(QByteArray::fromStdString(words), QByteArray("TITEL ERSTER ZWEITER SATZ MEHR"));
}

QTEST_APPLESS_MAIN(TestWordBreakText)
#include "tst_WordBreakText.moc"
