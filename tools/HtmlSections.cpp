/*
 * Turns HTML into text in one pass over its bytes, without building a tree. Each tag is cut out
 * whole, and its lower-cased name updates what is carried along: which element is being skipped,
 * how deeply it is nested, and whether a heading is open. A character outside a tag is then
 * dropped, decoded as a reference or copied to the last section, depending on that state.
 */
#include "HtmlSections.h"

#include "Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// The code point of a character reference's name ("amp", "#228", "#xE4"), or 0.
char32_t Reference(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        // Both forms end in the same number: "#228" is read as 228 in base 10, "#xE4" as E4 in
        // base 16, which is 228 too.
        const std::string digits(name.substr(hex ? 2 : 1));
        char* end = nullptr;
        const unsigned long value = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // All the digits must be used up: "#22x" stops at the x and gives 0, which the caller
        // takes as no reference and keeps as text.
        return !digits.empty() && *end == '\0' && value < 0x110000 ? char32_t(value) : 0;
    }
    static const std::pair<std::string_view, char32_t> named[] = {
        {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},
        {"apos", '\''},    {"nbsp", 0xA0},     {"auml", 0xE4},    {"ouml", 0xF6},
        {"uuml", 0xFC},    {"Auml", 0xC4},     {"Ouml", 0xD6},    {"Uuml", 0xDC},
        {"szlig", 0xDF},   {"eacute", 0xE9},   {"copy", 0xA9},    {"ndash", 0x2013},
        {"mdash", 0x2014}, {"hellip", 0x2026}, {"bdquo", 0x201E}, {"ldquo", 0x201C},
        {"rdquo", 0x201D}};
    // Names are compared with their case, which tells "auml" from "Auml".
    for (const auto& [entity, codePoint] : named)
        if (entity == name)
            return codePoint;
    return 0;
}

// Whether an element is no running text: by its name, by a class that the manuals' HTML gives
// tables of contents, tables, navigation, section numbers, code and literal names, or hidden.
bool IsSkipped(std::string_view name, std::string_view tag) {
    static const std::string_view names[] = {
        "head",  "script", "style", "pre", "code",   "tt",       "kbd",    "samp",
        "table", "header", "aside", "nav", "footer", "noscript", "button", "label"};
    if (std::find(std::begin(names), std::end(names), name) != std::end(names))
        return true;
    // An element the page hides (the other platforms' variants of a passage).
    for (std::size_t at = tag.find(" hidden"); at != std::string_view::npos;
         at = tag.find(" hidden", at + 1)) {
        // The attribute's name must end here: " hidden" and " hidden=" count, while " hidden-xs"
        // sends the search on to the next place.
        const std::size_t after = at + 7;
        if (after == tag.size() || tag[after] == '=' || tag[after] == ' ' || tag[after] == '/')
            return true;
    }
    const std::size_t at = tag.find("class=\"");
    if (at == std::string_view::npos)
        return false;
    const std::size_t end = tag.find('"', at + 7);
    // Without a closing quote the classes run to the end of the tag.
    const std::string_view classes =
        tag.substr(at + 7, end == std::string_view::npos ? end : end - at - 7);
    static const std::string_view skipped[] = {
        "toc",        "navheader",     "navfooter", "sphinxsidebar", "related", "section-number",
        "headerlink", "literal",       "screen",    "footer",        "bascode", "pycode",
        "debug",      "relatedtopics", "icontable"};
    // Classes are compared as whole words: "toc wide" is tried as "toc" and "wide", and "toctree"
    // does not match "toc". Two spaces in a row give an empty word, which matches nothing.
    std::size_t start = 0;
    while (start < classes.size()) {
        std::size_t space = classes.find(' ', start);
        space = space == std::string_view::npos ? classes.size() : space;
        const std::string_view word = classes.substr(start, space - start);
        if (std::find(std::begin(skipped), std::end(skipped), word) != std::end(skipped))
            return true;
        start = space + 1;
    }
    return false;
}

} // namespace

std::vector<std::string> HtmlSections(std::string_view html) {
    // One section exists from the start, so text before the first heading has a place and back()
    // is always valid.
    std::vector<std::string> sections(1);
    std::string skipped; // the element being left out
    int skipDepth = 0;
    bool inHeading = false;
    std::size_t k = 0;
    while (k < html.size()) {
        const char c = html[k];
        if (c == '<') {
            if (html.substr(k, 4) == "<!--") {
                // A comment is passed over as a whole, since it may hold '>' and tags of its own.
                // One that never ends takes the rest of the page with it.
                const std::size_t end = html.find("-->", k + 4);
                k = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            const std::size_t end = html.find('>', k);
            const std::string_view tag =
                html.substr(k + 1, (end == std::string_view::npos ? html.size() : end) - k - 1);
            k = end == std::string_view::npos ? html.size() : end + 1;
            const bool closing = !tag.empty() && tag[0] == '/';
            std::string name;
            // The name ends at the first character that is no letter or digit: "h2 class=..."
            // gives "h2", and "!DOCTYPE" gives an empty name.
            for (std::size_t m = closing ? 1 : 0;
                 m < tag.size() && std::isalnum(static_cast<unsigned char>(tag[m])); ++m)
                name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(tag[m]))));
            // Such a tag has no closing partner, so counting it would leave skipDepth too high for
            // the rest of the page.
            const bool selfClosing = !tag.empty() && tag.back() == '/';
            // Inside a skipped element only its own name counts, for its nesting.
            if (skipDepth > 0 && name == skipped && !selfClosing)
                skipDepth += closing ? -1 : 1;
            else if (skipDepth == 0 && !closing && !selfClosing && IsSkipped(name, tag)) {
                // Remembering the name lets nested elements of the same kind balance:
                // <table><table></table></table> takes skipDepth through 1, 2, 1 and 0.
                skipped = name;
                skipDepth = 1;
            }
            if (!closing && (name == "h1" || name == "h2" || name == "h3") && skipDepth == 0)
                sections.emplace_back();
            if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
                inHeading = !closing;
            // The space keeps words on both sides of a tag apart: "one<br>two" becomes "one two".
            sections.back().push_back(' ');
            continue;
        }
        ++k;
        // A heading's number ("2.1.4.") is no running text.
        if (skipDepth > 0 || (inHeading && ((c >= '0' && c <= '9') || c == '.')))
            continue;
        if (c == '&') {
            const std::size_t semicolon = html.find(';', k);
            // k is just past the '&', so "&amp;" measures 3 here. The limit keeps a lone '&' from
            // being paired with a semicolon far away.
            if (semicolon != std::string_view::npos && semicolon - k <= 10) {
                if (const char32_t codePoint = Reference(html.substr(k, semicolon - k))) {
                    textinput::AppendUtf8(codePoint, sections.back());
                    k = semicolon + 1;
                    continue;
                }
            }
        }
        // An '&' that begins no known reference lands here too and stays as it is.
        sections.back().push_back(c);
    }
    return sections;
}
