#include "Io.h"

#include "Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace cli {
namespace {

constexpr std::string_view kOutputName = "standard output";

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
    throw OutputError(std::string(kOutputName) + ": " + ErrorText(error), error == EPIPE);
}

} // namespace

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

void Diagnostics::Usage(std::string_view message) {
    Line(message);
    WriteAll(fd_, "Try '" + std::string(kProgramName) + " --help' for more information.\n");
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
    AppendUtf8(text, utf8_);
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

bool Output::IsTerminal() const {
    return ::isatty(fd_) == 1;
}

} // namespace cli
