#pragma once

#include <string>
#include <string_view>
#include <vector>

// The running text of an HTML page, one string per section (a new one at every <h1>, <h2> and
// <h3>), in UTF-8: tags dropped, character references decoded, and what is no running text
// left out: the head, scripts, styles, code (<pre>, <code>, <tt>, <kbd>, <samp>), tables,
// headers, footers, navigation, forms' buttons and labels, hidden elements, the elements whose
// class marks a table of contents, navigation, code or a section number, and the numbers of
// headings.
std::vector<std::string> HtmlSections(std::string_view html);
