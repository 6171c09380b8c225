#pragma once

#include "Io.h"
#include "TextDecoder.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// How much is read at once: enough to make system calls rare, little enough to stay in the
// second-level cache through every step that follows.
inline constexpr std::size_t kReadSize = 128 * 1024;

// Whether the files named read standard input: none, or "-" among them.
bool ReadsStandardInput(const std::vector<std::string>& names);

// Whether every input named is a regular file or one that fails at once (missing, a folder):
// such inputs read the same again and never wait for a writer, as a pipe or a terminal does.
bool ReadsOnlyFiles(const std::vector<std::string>& names, int in);

// Reads the named files in turn, standard input where a name is "-" or none is given, and hands
// on each piece as it comes, in a buffer the receiver may change. A file that cannot be opened
// or read is reported, and the next one is read. onFileStart has the name of each file opened,
// as messages show it, before its first piece; onFileEnd comes after its last.
using OnFileStart = std::function<void(const std::string& name)>;
void ReadFiles(const std::vector<std::string>& names, Io& io,
               const std::function<void(char* bytes, std::size_t length)>& onBytes,
               const std::function<void()>& onFileEnd = {}, const OnFileStart& onFileStart = {});

// The same, each file decoded to the program's text by its encoding (TextDecoder).
void ReadTexts(const std::vector<std::string>& names, textinput::Encoding encoding, Io& io,
               const std::function<void(std::string_view text)>& onText,
               const std::function<void()>& onFileEnd = {}, const OnFileStart& onFileStart = {});

// The same, each file in UTF-8 with every character as it came (Utf8Decoder).
void ReadUtf8(const std::vector<std::string>& names, textinput::Encoding encoding, Io& io,
              const std::function<void(std::string_view utf8)>& onUtf8);

} // namespace cli
