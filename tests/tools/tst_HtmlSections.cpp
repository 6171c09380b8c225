/*
 * Checks which text of a page HtmlSections keeps, where it begins a new section and where it
 * separates words. Read folds the sections into one string that a table row can state. The last
 * test carries the sections on through DecodeText and WordsOf, where a missing break would run two
 * words together.
 */
#include "HtmlSections.h"
#include "TextDecoder.h"
#include "WordsOfText.h"

#include <QTest>

namespace {

// The sections' text with runs of spaces made one, the sections joined by "#", empty ones left
// out.
QString Read(const QByteArray& html) {
    QStringList sections;
    for (const std::string& section : HtmlSections(html.toStdString())) {
        // Also trims the ends and treats line breaks and no-break spaces as spaces, so the rows
        // fix where a gap is, not what it consists of.
        const QString text = QString::fromStdString(section).simplified();
        if (!text.isEmpty())
            sections << text;
    }
    return sections.join('#');
}

} // namespace

class TestHtmlSections : public QObject {
    Q_OBJECT

private slots:
    void runningTextIsRead_data();
    void runningTextIsRead();
    void markupBetweenWordsBreaksThem();
};

void TestHtmlSections::runningTextIsRead_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraphs and references")
        << QByteArray("<p>Gr&ouml;&szlig;e &amp; Ma&#223;</p><p>weiter</p>")
        << "Größe & Maß weiter";
    // The first heading has no text before it; an empty section there would go unnoticed, since
    // Read drops it.
    QTest::newRow("a section at each heading")
        << QByteArray("<h1>Eins</h1><p>a</p><h2>Zwei</h2><p>b</p>") << "Eins a#Zwei b";
    QTest::newRow("header, navigation, aside and footer left out")
        << QByteArray("<header><p>Hilfe</p></header><nav>Module</nav><aside><label>Inhalte"
                      "</label></aside><p>Text</p><footer>Impressum</footer>")
        << "Text";
    QTest::newRow("buttons and noscript left out")
        << QByteArray(
               "<button type=\"button\">Module</button><noscript>Bitte</noscript><p>Text</p>")
        << "Text";
    // The attribute counts with a value or without one, while a class name that merely begins with
    // the word does not.
    QTest::newRow("hidden elements left out")
        << QByteArray("<p>Unter <span hidden=\"true\">macOS</span>Linux <span hidden>x</span>und "
                      "<span class=\"hiddenword\">sichtbar</span></p>")
        << "Unter Linux und sichtbar";
    QTest::newRow("code, tables and related topics by class left out")
        << QByteArray("<p>Vor</p><div class=\"bascode\">Sub Main</div><div class=\"pycode\">x = 1"
                      "</div><div class=\"icontable\">Symbol</div><div class=\"relatedtopics\">"
                      "Siehe</div><div class=\"debug\">id</div><p>nach</p>")
        << "Vor nach";
    // Leaving out must go on to the matching end tag: stopping at the first one would let "noch"
    // through.
    QTest::newRow("nested element of the same name inside a left out one")
        << QByteArray("<div class=\"debug\"><div>innen</div>noch</div><p>Text</p>") << "Text";
    QTest::newRow("inline image data skipped")
        << QByteArray("<p>Bild <img src=\"data:image/png;base64,iVBORw0KGgo=\"> hier</p>")
        << "Bild hier";
}

void TestHtmlSections::runningTextIsRead() {
    QFETCH(QByteArray, html);
    QFETCH(QString, text);
    QCOMPARE(Read(html), text);
}

// The builder reads a page's running text and then its words: a break the markup makes between
// two words is a word break, though no space stands there.
void TestHtmlSections::markupBetweenWordsBreaksThem() {
    const std::vector<std::string> sections =
        HtmlSections("<html><body><h1>Titel</h1><p>Erster</p><p>Zweiter<br>Satz "
                     "&amp;&nbsp;mehr</p></body></html>");
    Text words;
    // Nothing is put between sections here; the page has one heading, at its start, so all its
    // words belong together. The lone ampersand yields no word and no second space.
    for (const std::string& section : sections)
        words += WordsOf(textinput::DecodeText(section, textinput::Encoding::Utf8));
    QCOMPARE(QByteArray::fromStdString(words), QByteArray("TITEL ERSTER ZWEITER SATZ MEHR"));
}

QTEST_APPLESS_MAIN(TestHtmlSections)
#include "tst_HtmlSections.moc"
