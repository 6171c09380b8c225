#include "UncertainLetters.h"

UncertainLetters::UncertainLetters(QTextDocument* document) : QSyntaxHighlighter(document) {}

void UncertainLetters::SetLetters(std::uint32_t letters) {
    if (letters == letters_)
        return;
    letters_ = letters;
    rehighlight();
}

void UncertainLetters::highlightBlock(const QString& text) {
    if (!letters_)
        return;
    QTextCharFormat marked;
    marked.setFontUnderline(true);
    marked.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    marked.setFontWeight(QFont::Bold);
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].toUpper().unicode();
        if (c >= u'A' && c <= u'Z' && (letters_ >> (c - u'A') & 1))
            setFormat(i, 1, marked);
    }
}
