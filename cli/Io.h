#pragma once

#include "Text.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cli {

// The program's name, in front of every message.
inline constexpr std::string_view kProgramName = "kamasutra";

// A wrong option or key: reported with a hint to --help, exit status 2, before any input is read.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Standard output failed; nothing more can be written, so the command ends.
class OutputError : public std::runtime_error {
public:
    OutputError(const std::string& message, bool readerGone)
        : std::runtime_error(message), readerGone_(readerGone) {}
    // The reader of a pipe has gone, which ends the program quietly, as `head` expects.
    bool ReaderGone() const { return readerGone_; }

private:
    bool readerGone_;
};

// "kamasutra: what: reason", one line on standard error; errors of standard error itself are not
// reported anywhere. Keeps the exit status: 1 once anything failed.
class Diagnostics {
public:
    explicit Diagnostics(int fd) : fd_(fd) {}

    void Fail(std::string_view what, std::string_view reason);
    void Fail(std::string_view message);
    void Warn(std::string_view what, std::string_view reason);
    // The message and a hint to the help of the command, or of the program for none.
    void Usage(std::string_view message, std::string_view command = {});

    int Status() const { return status_; }

private:
    void Line(std::string_view text);

    int fd_;
    int status_ = 0;
};

// Standard output, every write checked: a failure throws OutputError.
class Output {
public:
    explicit Output(int fd) : fd_(fd) {}
    // Closes the descriptor unchecked if Close was not reached: an error has been reported.
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Write(std::string_view bytes);
    // A text of the program (Windows-1252), written as UTF-8.
    void WriteText(std::string_view text);
    // Closes the descriptor, the last chance for a deferred write error to show.
    void Close();
    // How many columns the terminal has where it is one, where pictures of text may be drawn;
    // 0 for a file or a pipe.
    int TerminalColumns() const;
    int Descriptor() const { return fd_; }

private:
    int fd_;
    Text utf8_;
};

// A file name or a value as a message shows it: as it stands where it is plain, else in the
// shell's quotes, a control character written as $'\n' is, so that the message stays one line.
std::string Quoted(std::string_view text);

// The text of errno's value, as "No such file or directory".
std::string ErrorText(int error);

// What a command reads and writes.
struct Io {
    int in;
    Output& out;
    Diagnostics& diagnostics;
    // When the program started.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

} // namespace cli
