/*
 * Turns the source of a manual page into sections of text pieces, line by line. RoffSections hands
 * the lines in order to one Reader, whose Line sends control lines to Request and the others to
 * Text. What a line yields depends on the state that earlier lines left: an open block, a skipped
 * section, an awaited tag or a hidden font. Text that passes is appended to the last piece of the
 * last section, and Break opens a new piece where something was left out.
 */
#include "RoffText.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// The character a named escape stands for (\(:u, \[ss]), a Unicode escape (\[u00FC]), or 0 for
// one that is no letter or punctuation of running text.
char32_t NamedCharacter(std::string_view name) {
    // Exactly four digits follow the u: "u00FC" gives 0xFC, while "u00FG" stops at the G and gives
    // 0. A longer name such as "u1F600" goes on to the table and gives 0 as well. The digits are
    // copied because strtoul needs a terminated string.
    if (name.size() == 5 && name[0] == 'u') {
        char* end = nullptr;
        const std::string digits(name.substr(1));
        const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
        return *end == '\0' ? char32_t(value) : 0;
    }
    static const std::pair<std::string_view, char32_t> named[] = {
        {":a", 0xE4},   {":o", 0xF6},   {":u", 0xFC},   {":A", 0xC4},   {":O", 0xD6},
        {":U", 0xDC},   {"ss", 0xDF},   {"aq", '\''},   {"dq", '"'},    {"hy", '-'},
        {"en", 0x2013}, {"em", 0x2014}, {"lq", 0x201C}, {"rq", 0x201D}, {"Bq", 0x201E},
        {"bq", 0x201A}, {"oq", 0x2018}, {"cq", 0x2019}, {"Fo", 0xAB},   {"Fc", 0xBB},
        {"fo", 0x2039}, {"fc", 0x203A}, {"'e", 0xE9},   {"`e", 0xE8},   {"'a", 0xE1}};
    for (const auto& [escape, character] : named)
        if (escape == name)
            return character;
    return 0;
}

// Whether a section of this title names things rather than saying something about them.
bool IsSkippedSection(std::string_view title) {
    static const std::string_view skipped[] = {
        "BEZEICHNUNG",   "NAME",           "ÜBERSICHT", "SYNOPSIS", "SIEHE AUCH", "SEE ALSO",
        "ÜBERSETZUNG",   "COPYRIGHT",      "AUTOR",     "AUTOREN",  "AUTHOR",     "AUTHORS",
        "FEHLER MELDEN", "REPORTING BUGS", "KOLOPHON",  "COLOPHON"};
    return std::find(std::begin(skipped), std::end(skipped), title) != std::end(skipped);
}

class Reader {
public:
    // Holds at least one section, and each section at least one piece, so that back().back() is
    // valid at any time. Text before the first heading goes into the initial section; a skipped
    // section stays in the list with one empty piece.
    std::vector<std::vector<std::string>> sections{{std::string()}};

    void Line(std::string_view line) {
        // Control lines are read even inside skipped blocks and sections, since they are what ends
        // them.
        if (!line.empty() && (line[0] == '.' || line[0] == '\''))
            Request(line.substr(1));
        else if (skippedUntil_.empty() && !skippedSection_) {
            // The tag line is dropped unread, so a font change in it has no effect on the lines
            // after it.
            if (tagPending_) {
                tagPending_ = false;
                Break();
            } else
                Text(line);
        }
    }

private:
    // Where an unfilled block, an example, a table or a definition ends, while in one.
    std::string skippedUntil_;
    bool skippedSection_ = false;
    bool tagPending_ = false; // the next line is the tag of a list item
    bool hiddenFont_ = false; // in bold or italics

    void Break() {
        if (!sections.back().back().empty())
            sections.back().emplace_back();
    }

    void Request(std::string_view line) {
        std::size_t start = line.find_first_not_of(" \t");
        start = start == std::string_view::npos ? line.size() : start;
        std::size_t end = start;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        const std::string_view name = line.substr(start, end - start);
        std::string_view arguments = line.substr(end);
        arguments.remove_prefix(std::min(arguments.find_first_not_of(" \t"), arguments.size()));
        // Until the closing request comes everything else is ignored, headings and other openings
        // included, so blocks do not nest and one left open swallows the rest of the page. A
        // definition closes at "..", whose name is "." once Line has taken off the first dot.
        if (!skippedUntil_.empty()) {
            if (name == skippedUntil_)
                skippedUntil_.clear();
            return;
        }
        // Leaving here keeps tagPending_, so a comment between .TP and its tag does not use up the
        // wait.
        if (name.substr(0, 2) == "\\\"")
            return;
        if (name == "SH" || name == "Sh" || name == "SS" || name == "Ss") {
            // A subsection keeps the state of its section: an .SS below a skipped .SH is skipped
            // as well.
            if (name == "SH" || name == "Sh")
                skippedSection_ = IsSkippedSection(Title(arguments));
            sections.push_back({std::string()});
            hiddenFont_ = tagPending_ = false;
            return;
        }
        static const std::pair<std::string_view, std::string_view> blocks[] = {
            {"nf", "fi"}, {"EX", "EE"}, {"TS", "TE"}, {"de", "."}, {"am", "."},
            {"ig", "."},  {"Bd", "Ed"}, {"EQ", "EN"}, {"PS", "PE"}};
        for (const auto& [opening, closing] : blocks)
            if (name == opening) {
                skippedUntil_ = closing;
                Break();
                return;
            }
        // Any other request that gets this far withdraws the wait for a tag. After .TP, a line
        // such as ".B name" is itself the tag and is left out with its arguments, and the text
        // line after it has to be kept.
        tagPending_ = name == "TP";
        // A request without arguments, such as .PP, leaves no words out and the piece runs on.
        if (!arguments.empty())
            Break();
    }

    // A section's title: its words unquoted, in capitals as the pages write them.
    static std::string Title(std::string_view arguments) {
        std::string title;
        for (std::size_t k = 0; k < arguments.size(); ++k) {
            if (arguments[k] == '"')
                continue;
            if (arguments[k] == '\\' && k + 1 < arguments.size()) {
                const char next = arguments[++k];
                // For "\(:UBERSICHT" the name is ":U", k ends on the U and the loop goes on at the
                // B, giving "ÜBERSICHT".
                if (next == '(' && k + 2 < arguments.size()) {
                    if (const char32_t c = NamedCharacter(arguments.substr(k + 1, 2)))
                        textinput::AppendUtf8(c, title);
                    k += 2;
                } else if (next == ' ' || next == '~')
                    title.push_back(' ');
                continue;
            }
            title.push_back(arguments[k]);
        }
        // IsSkippedSection compares exactly, so a blank at the end would hide a match.
        while (!title.empty() && title.back() == ' ')
            title.pop_back();
        return title;
    }

    void Visible(std::string_view text) {
        if (!hiddenFont_)
            sections.back().back().append(text);
    }

    void Character(char32_t c) {
        if (hiddenFont_)
            return;
        if (c == 0)
            Visible(" ");
        else
            textinput::AppendUtf8(c, sections.back().back());
    }

    // A font escape's name: B, I, BI and constant width hide their text, R and P end that.
    void Font(std::string_view font) {
        // No earlier font is remembered: P, like any name not listed here, makes text visible
        // again.
        const bool hidden = font == "B" || font == "I" || font == "BI" || font == "2" ||
                            font == "3" || font == "4" || (!font.empty() && font[0] == 'C');
        if (hidden && !hiddenFont_)
            Break();
        hiddenFont_ = hidden;
    }

    // The name of an escape at text[k] ("x", "(xx" or "[name]"); k moves past it.
    static std::string_view EscapeName(std::string_view text, std::size_t& k) {
        if (k >= text.size())
            return {};
        if (text[k] == '(') {
            const std::string_view name = text.substr(k + 1, 2);
            k += 1 + name.size();
            return name;
        }
        if (text[k] == '[') {
            // Without a closing bracket the name runs to the end of the line and k ends one past
            // it, so callers have to compare k with < or >= and not with ==.
            const std::size_t end = text.find(']', k);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            const std::string_view name = text.substr(k + 1, stop - k - 1);
            k = stop + 1;
            return name;
        }
        return text.substr(k++, 1);
    }

    void Text(std::string_view text) {
        std::size_t k = 0;
        while (k < text.size()) {
            const char c = text[k++];
            if (c != '\\') {
                Visible(std::string_view(&c, 1));
                continue;
            }
            // Without the space that ends other lines, "Wort\" and "teil" become "Wortteil".
            if (k >= text.size())
                return; // a line joined to the next
            const char escape = text[k++];
            switch (escape) {
            case '"':
            case '#':
                return;
            case '\\':
            case 'e':
                Visible("\\");
                break;
            case '-':
                Visible("-");
                break;
            case ' ':
            case '~':
            case '0':
            case 't':
                Visible(" ");
                break;
            case '\'':
                Visible("'");
                break;
            case '(':
            case '[':
                --k;
                Character(NamedCharacter(EscapeName(text, k)));
                break;
            case 'f':
                Font(EscapeName(text, k));
                break;
            case '*':
            case 'n':
            case 'g':
            case 'k':
            case 'F':
            case 'm':
            case 'M':
            case 'V':
            case 'Y':
                // A sign may stand before a register's name, as in \n+x; taken as the name, it
                // would leave the x in the text.
                if (k < text.size() && (text[k] == '+' || text[k] == '-'))
                    ++k;
                EscapeName(text, k);
                break;
            case 's':
                while (k < text.size() &&
                       (text[k] == '+' || text[k] == '-' || (text[k] >= '0' && text[k] <= '9')))
                    ++k;
                break;
            case 'h':
            case 'v':
            case 'w':
            case 'o':
            case 'l':
            case 'L':
            case 'x':
            case 'X':
            case 'b':
            case 'D':
            case 'N':
            case 'R':
            case 'A':
            case 'B':
            case 'C':
            case 'H':
            case 'S':
            case 'Z':
                // An argument between quotes, which is no running text.
                if (k < text.size()) {
                    // Whatever character comes first is the delimiter: \h'2n' is skipped up to the
                    // second quote, and without a second one the rest of the line goes.
                    const char quote = text[k];
                    const std::size_t end = text.find(quote, k + 1);
                    k = end == std::string_view::npos ? text.size() : end + 1;
                }
                break;
            default:
                break; // \& \: \/ \, \% \| \^ \c \p \{ \} and the like: nothing to read
            }
        }
        Visible(" ");
    }
};

} // namespace

std::vector<std::vector<std::string>> RoffSections(std::string_view roff) {
    Reader reader;
    std::size_t start = 0;
    while (start < roff.size()) {
        std::size_t end = roff.find('\n', start);
        end = end == std::string_view::npos ? roff.size() : end;
        reader.Line(roff.substr(start, end - start));
        start = end + 1;
    }
    return reader.sections;
}
