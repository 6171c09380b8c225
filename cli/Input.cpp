#include "Input.h"

#include "Messages.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

constexpr std::string_view kStandardInput = "-";
constexpr std::size_t kPageSize = 4096;

// Reads fd to its end; false with errno set where a read failed.
bool ReadAll(int fd, char* buffer, const std::function<void(char*, std::size_t)>& onBytes) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, kReadSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        onBytes(buffer, static_cast<std::size_t>(got));
    }
}

// The name a file has in messages.
std::string DisplayName(const std::string& name) {
    return name == kStandardInput ? _("standard input") : Quoted(name);
}

// The output's file where it is a regular one, taken before any input is opened: with standard
// output closed, the first file opened gets its descriptor.
std::optional<struct stat> OutputFile(int output) {
    struct stat out {};
    if (::fstat(output, &out) != 0 || !S_ISREG(out.st_mode))
        return std::nullopt;
    return out;
}

// Whether fd reads the output's file from a place before its end: what is written would be read
// again, and the file would grow until the disk is full.
bool ReadsTheOutput(int fd, const std::optional<struct stat>& output) {
    struct stat in {};
    return output && ::fstat(fd, &in) == 0 && in.st_dev == output->st_dev &&
           in.st_ino == output->st_ino && ::lseek(fd, 0, SEEK_CUR) < in.st_size;
}

} // namespace

bool ReadsStandardInput(const std::vector<std::string>& names) {
    return names.empty() || std::find(names.begin(), names.end(), kStandardInput) != names.end();
}

bool ReadsOnlyFiles(const std::vector<std::string>& names, int in) {
    const auto file = [](int status, const struct stat& found) {
        return status != 0 || S_ISREG(found.st_mode) || S_ISDIR(found.st_mode);
    };
    struct stat found {};
    if (ReadsStandardInput(names) && !file(::fstat(in, &found), found))
        return false;
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return name == kStandardInput || file(::stat(name.c_str(), &found), found);
    });
}

void ReadFiles(const std::vector<std::string>& names, Io& io,
               const std::function<void(char*, std::size_t)>& onBytes,
               const std::function<void()>& onFileEnd, const OnFileStart& onFileStart) {
    const std::vector<std::string> standardInput{std::string(kStandardInput)};
    // Page-aligned: the kernel copies into an unaligned buffer several times slower.
    const std::unique_ptr<char, decltype(&std::free)> buffer(
        static_cast<char*>(std::aligned_alloc(kPageSize, kReadSize)), &std::free);
    if (!buffer)
        throw std::bad_alloc();
    const std::optional<struct stat> output = OutputFile(io.out.Descriptor());
    for (const std::string& name : names.empty() ? standardInput : names) {
        const bool isStandardInput = name == kStandardInput;
        const int fd = isStandardInput ? io.in : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            io.diagnostics.Fail(DisplayName(name), ErrorText(errno));
            continue;
        }
        if (ReadsTheOutput(fd, output)) {
            if (!isStandardInput)
                ::close(fd);
            io.diagnostics.Fail(DisplayName(name), _("input file is output file"));
            continue;
        }
        if (!isStandardInput)
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        bool read = false;
        try {
            if (onFileStart)
                onFileStart(DisplayName(name));
            read = ReadAll(fd, buffer.get(), onBytes);
        } catch (...) {
            // A receiver that has read enough ends the reading.
            if (!isStandardInput)
                ::close(fd);
            throw;
        }
        const int error = errno;
        if (!isStandardInput)
            ::close(fd);
        // What was read of a file that failed part-way still counts, and ends as a file does.
        if (onFileEnd)
            onFileEnd();
        if (!read)
            io.diagnostics.Fail(DisplayName(name), ErrorText(error));
    }
}

namespace {

// Each file through a decoder of its own, what it makes of the bytes handed on as it comes.
template <typename Decoder>
void ReadDecoded(const std::vector<std::string>& names, textinput::Encoding encoding, Io& io,
                 const std::function<void(std::string_view)>& onDecoded,
                 const std::function<void()>& onFileEnd = {}, const OnFileStart& onFileStart = {}) {
    Decoder decoder(encoding);
    std::string decoded;
    ReadFiles(
        names, io,
        [&](char* bytes, std::size_t length) {
            decoded.clear();
            decoder.Decode({bytes, length}, decoded);
            onDecoded(decoded);
        },
        [&] {
            decoded.clear();
            decoder.Finish(decoded);
            onDecoded(decoded);
            decoder = Decoder(encoding);
            if (onFileEnd)
                onFileEnd();
        },
        onFileStart);
}

} // namespace

void ReadTexts(const std::vector<std::string>& names, textinput::Encoding encoding, Io& io,
               const std::function<void(std::string_view)>& onText,
               const std::function<void()>& onFileEnd, const OnFileStart& onFileStart) {
    ReadDecoded<textinput::TextDecoder>(names, encoding, io, onText, onFileEnd, onFileStart);
}

void ReadUtf8(const std::vector<std::string>& names, textinput::Encoding encoding, Io& io,
              const std::function<void(std::string_view)>& onUtf8) {
    ReadDecoded<textinput::Utf8Decoder>(names, encoding, io, onUtf8);
}

} // namespace cli
