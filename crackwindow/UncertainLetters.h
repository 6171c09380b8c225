#pragma once

#include <QSyntaxHighlighter>

#include <cstdint>

// Marks in the plain text every letter that an uncertain pair reads, in either case: underlined
// with waves and bold, so that not the colour alone tells it.
class UncertainLetters : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit UncertainLetters(QTextDocument* document);

    // The plain letters to mark, as a mask of A-Z.
    void SetLetters(std::uint32_t letters);
    std::uint32_t Letters() const { return letters_; }

protected:
    void highlightBlock(const QString& text) override;

private:
    std::uint32_t letters_ = 0;
};
