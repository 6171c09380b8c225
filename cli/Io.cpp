#include "Io.h"

#include "Messages.h"
#include "Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace cli {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

[[noreturn]] void ThrowOutputError(int error) {
    throw OutputError(std::string(_("standard output")) + ": " + ErrorText(error), error == EPIPE);
}

} // namespace

namespace {

// Whether each byte of text belongs to a well-formed UTF-8 character.
std::vector<bool> WellFormedUtf8(std::string_view text) {
    std::vector<bool> good(text.size());
    for (std::size_t k = 0; k < text.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(k);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        bool whole = length > 0 && k + length <= text.size();
        for (std::size_t m = 1; whole && m < length; ++m)
            whole = (byte(k + m) & 0xC0) == 0x80;
        // No overlong forms, surrogates or values past U+10FFFF.
        if (whole && length == 3)
            whole = !(lead == 0xE0 && byte(k + 1) < 0xA0) && !(lead == 0xED && byte(k + 1) >= 0xA0);
        if (whole && length == 4)
            whole = !(lead == 0xF0 && byte(k + 1) < 0x90) && !(lead == 0xF4 && byte(k + 1) >= 0x90);
        if (!whole) {
            ++k;
            continue;
        }
        for (std::size_t m = 0; m < length; ++m)
            good[k + m] = true;
        k += length;
    }
    return good;
}

} // namespace

std::string Quoted(std::string_view text) {
    const std::vector<bool> utf8 = WellFormedUtf8(text);
    const auto control = [&](std::size_t k) {
        const auto c = static_cast<unsigned char>(text[k]);
        return c < 0x20 || c == 0x7F || !utf8[k];
    };
    const auto plain = [&](std::size_t k) {
        return !control(k) &&
               std::string_view(" '\"\\$`!*?[]{}()<>|&;#~").find(text[k]) == std::string_view::npos;
    };
    bool allPlain = !text.empty();
    for (std::size_t k = 0; k < text.size() && allPlain; ++k)
        allPlain = plain(k);
    if (allPlain)
        return std::string(text);
    std::string quoted;
    bool open = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        const bool special = control(k) || c == '\'';
        if (special == open) {
            quoted += '\'';
            open = !open;
        }
        if (!special) {
            quoted += c;
        } else if (c == '\'') {
            quoted += "\\'";
        } else {
            const char* named = c == '\n' ? "n" : c == '\t' ? "t" : c == '\r' ? "r" : nullptr;
            char octal[8];
            std::snprintf(octal, sizeof octal, "%03o", static_cast<unsigned char>(c));
            quoted += "$'\\" + std::string(named ? named : octal) + "'";
        }
    }
    if (open)
        quoted += '\'';
    return quoted.empty() ? "''" : quoted;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

void Diagnostics::Line(std::string_view text) {
    std::string line(kProgramName);
    line += ": ";
    line += text;
    line += '\n';
    WriteAll(fd_, line);
}

void Diagnostics::Fail(std::string_view what, std::string_view reason) {
    Line(std::string(what) + ": " + std::string(reason));
    status_ = 1;
}

void Diagnostics::Fail(std::string_view message) {
    Line(message);
    status_ = 1;
}

void Diagnostics::Warn(std::string_view what, std::string_view reason) {
    Line(std::string(what) + ": " + std::string(reason));
}

void Diagnostics::Usage(std::string_view message, std::string_view command) {
    Line(message);
    std::string help(kProgramName);
    if (!command.empty())
        help.append(" ").append(command);
    WriteAll(fd_, Format(_("Try '%s --help' for more information."), {help}) + "\n");
}

void Output::Write(std::string_view bytes) {
    if (!WriteAll(fd_, bytes))
        ThrowOutputError(errno);
}

void Output::WriteText(std::string_view text) {
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (std::all_of(text.begin(), text.end(), ascii)) {
        Write(text);
        return;
    }
    utf8_.clear();
    textinput::AppendUtf8(text, utf8_);
    Write(utf8_);
}

Output::~Output() {
    if (fd_ >= 0)
        ::close(fd_);
}

void Output::Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowOutputError(errno);
}

int Output::TerminalColumns() const {
    if (::isatty(fd_) != 1)
        return 0;
    winsize size{};
    if (::ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    // A terminal that does not say its width, as a serial line may not, is taken as the
    // classic one.
    return 80;
}

} // namespace cli
