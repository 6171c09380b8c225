#include "KeyArgument.h"

#include "Input.h"
#include "KeyAlphabet.h"
#include "Utf8.h"

#include <algorithm>
#include <cerrno>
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

Text ReadKeyFile(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw UsageError(name + ": " + ErrorText(errno));
    Text bytes(kLongestKeyFile + 1, '\0');
    std::size_t length = 0;
    while (length < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + length, bytes.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            const int error = errno;
            ::close(fd);
            if (got < 0)
                throw UsageError(name + ": " + ErrorText(error));
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    if (length > kLongestKeyFile) {
        ::close(fd);
        throw UsageError(name + ": too long for a key");
    }
    bytes.resize(length);
    return bytes;
}

// "missing J, Q; repeated A, E; not letters: 5 ?"
std::string Problems(std::string_view key) {
    const auto listed = [](std::string_view letters) {
        std::string list;
        for (const char c : letters) {
            if (!list.empty())
                list += ", ";
            list += c;
        }
        return list;
    };
    Text others;
    for (const char c : key)
        if ((c < 'A' || c > 'Z') && others.find(c) == Text::npos)
            others.push_back(c);
    std::string problems;
    const auto add = [&problems](std::string_view what, const std::string& list) {
        if (list.empty())
            return;
        if (!problems.empty())
            problems += "; ";
        problems += what;
        problems += list;
    };
    add("missing ", listed(MissingLetters(key)));
    add("repeated ", listed(RepeatedLetters(key)));
    add("not letters: ", Utf8(listed(others)));
    if (problems.empty())
        problems = std::to_string(key.size()) + " letters";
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
    const std::string what = options.keyFile ? *options.keyFile : "key";
    const Text key = KeyFromText(DecodeText(
        options.keyFile ? ReadKeyFile(*options.keyFile) : *options.key, Encoding::Detect));
    if (IsProperKey(key))
        return key;
    const std::string problems = "not a permutation of A-Z: " + Problems(key);
    if (!options.lenient)
        throw UsageError(what + ": " + problems);
    io.diagnostics.Warn(what, problems + "; taken as it stands (--lenient)");
    return key;
}

} // namespace cli
