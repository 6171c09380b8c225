#pragma once

#include <string>
#include <string_view>
#include <vector>

// The running text of a manual page in roff (man or mdoc macros), one entry per section (a new
// one at every .SH, .SS, .Sh and .Ss), each as the pieces of running text between what is left
// out, in UTF-8. Left out: the sections that hold names rather than sentences (BEZEICHNUNG,
// ÜBERSICHT, SIEHE AUCH, ÜBERSETZUNG, COPYRIGHT, AUTOR(EN), FEHLER MELDEN, KOLOPHON and their
// English names), comments, requests and macros with their arguments, the tag lines of lists,
// unfilled blocks, examples, tables and macro definitions, and text in bold or italics
// (options, commands, file names, placeholders). A piece ends wherever text was left out, so
// that the words on either side do not run together. Escapes of characters are decoded
// (\(:u, \[u00FC], \(ss, \-, ...); other escapes are dropped.
std::vector<std::vector<std::string>> RoffSections(std::string_view roff);
