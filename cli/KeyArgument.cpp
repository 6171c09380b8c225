#include "KeyArgument.h"

#include "Input.h"
#include "KeyAlphabet.h"
#include "Messages.h"
#include "Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace cli {
namespace {

// A key file holds a key, not a book; more than this is surely the wrong file.
constexpr std::size_t kLongestKeyFile = 4096;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsRowBreak(char c) {
    return IsSpace(c) || c == '-';
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The key file's bytes; "-" is standard input, which stays open.
Text ReadKeyFile(const std::string& name, int standardInput) {
    const bool isStandardInput = name == "-";
    const std::string shown = isStandardInput ? _("standard input") : Quoted(name);
    const int fd = isStandardInput ? standardInput : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw UsageError(shown + ": " + ErrorText(errno));
    Text bytes(kLongestKeyFile + 1, '\0');
    std::size_t length = 0;
    int error = 0;
    while (length < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    if (!isStandardInput)
        ::close(fd);
    if (error != 0)
        throw UsageError(shown + ": " + ErrorText(error));
    if (length > kLongestKeyFile)
        throw UsageError(shown + ": " + _("too long for a key"));
    bytes.resize(length);
    // An editor's byte-order mark is no part of the key.
    if (bytes.starts_with(kByteOrderMark))
        bytes.erase(0, kByteOrderMark.size());
    return bytes;
}

// A character of a key as a message shows it: white space and controls by name, so that the
// message stays one line and says what it means.
std::string Shown(char c) {
    switch (c) {
    case ' ':
        return _("space");
    case '\t':
        return _("tab");
    case '\n':
        return _("line break");
    case '\r':
        return _("carriage return");
    default:
        break;
    }
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) {
        char name[8];
        std::snprintf(name, sizeof name, "U+%04X", code);
        return name;
    }
    return textinput::Utf8(std::string_view(&c, 1));
}

std::string Listed(std::string_view characters) {
    std::string list;
    for (const char c : characters) {
        if (!list.empty())
            list += ", ";
        list += Shown(c);
    }
    return list;
}

bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// "missing J, Q; repeated A, E; not letters: 5, space"
std::string Problems(std::string_view key) {
    Text others;
    for (const char c : key)
        if (!IsLetter(c) && others.find(c) == Text::npos)
            others.push_back(c);
    std::string problems;
    const auto add = [&problems](const char* pattern, const std::string& list) {
        if (list.empty())
            return;
        if (!problems.empty())
            problems += "; ";
        problems += Format(pattern, {list});
    };
    add(_("missing %s"), Listed(MissingLetters(key)));
    add(_("repeated %s"), Listed(RepeatedLetters(key)));
    add(_("not letters: %s"), Listed(others));
    if (problems.empty())
        problems =
            Format(Plural("%s letter", "%s letters", key.size()), {std::to_string(key.size())});
    return problems;
}

} // namespace

Text KeyFromText(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    const auto breakStart = std::find_if(text.begin(), text.end(), IsRowBreak);
    const auto breakEnd = std::find_if_not(breakStart, text.end(), IsRowBreak);
    Text key;
    // One break between two rows is the layout; any other is part of the key, as typed.
    if (breakStart != text.end() && std::find_if(breakEnd, text.end(), IsRowBreak) == text.end())
        key = JoinHalves(Text(text.begin(), breakStart), Text(breakEnd, text.end()));
    else
        key = Text(text);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

Text TakeKey(const KeyOptions& options, Io& io) {
    const std::string what = KeyName(options);
    const Text key = KeyFromText(
        textinput::DecodeText(options.keyFile ? ReadKeyFile(*options.keyFile, io.in) : *options.key,
                              textinput::Encoding::Detect));
    if (IsProperKey(key))
        return key;
    const std::string problems = Format(_("not a permutation of A-Z: %s"), {Problems(key)});
    if (!options.lenient)
        throw UsageError(what + ": " + problems);
    io.diagnostics.Warn(what, problems + "; " + _("taken as it stands (--lenient)"));
    return key;
}

std::string KeyName(const KeyOptions& options) {
    if (!options.keyFile)
        return _("key");
    return *options.keyFile == "-" ? _("standard input") : Quoted(*options.keyFile);
}

Text LostThroughCleaning(std::string_view key) {
    Text lost;
    const int length = static_cast<int>(std::min<std::size_t>(key.size(), kAlphabetLength));
    for (int p = 1; p <= length; ++p) {
        const int partner = PartnerOf(p);
        if (partner > length || !IsLetter(key[std::size_t(p - 1)]))
            continue;
        const char written = key[std::size_t(partner - 1)];
        if (!IsLetter(written) && lost.find(written) == Text::npos)
            lost.push_back(written);
    }
    return lost;
}

std::string LostThroughCleaningWarning(std::string_view lost) {
    return Format(_("%s in the cipher text cannot come back through cleaning: decoding with this "
                    "key does not give the text back"),
                  {Listed(lost)});
}

} // namespace cli
