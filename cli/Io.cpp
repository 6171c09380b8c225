#include "Io.h"

#include "Messages.h"
#include "Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/ioctl.h>
#include <unistd.h>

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

std::string Quoted(std::string_view text) {
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    const auto plain = [&](char c) {
        return !control(c) &&
               std::string_view(" '\"\\$`!*?[]{}()<>|&;#~").find(c) == std::string_view::npos;
    };
    if (!text.empty() && std::all_of(text.begin(), text.end(), plain))
        return std::string(text);
    std::string quoted;
    bool open = false;
    for (const char c : text) {
        const bool special = control(c) || c == '\'';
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
