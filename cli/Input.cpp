#include "Input.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <new>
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
    return name == kStandardInput ? "standard input" : name;
}

} // namespace

void ReadFiles(const std::vector<std::string>& names, Io& io,
               const std::function<void(char*, std::size_t)>& onBytes,
               const std::function<void()>& onFileEnd) {
    const std::vector<std::string> standardInput{std::string(kStandardInput)};
    // Page-aligned: the kernel copies into an unaligned buffer several times slower.
    const std::unique_ptr<char, decltype(&std::free)> buffer(
        static_cast<char*>(std::aligned_alloc(kPageSize, kReadSize)), &std::free);
    if (!buffer)
        throw std::bad_alloc();
    for (const std::string& name : names.empty() ? standardInput : names) {
        const bool isStandardInput = name == kStandardInput;
        const int fd = isStandardInput ? io.in : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            io.diagnostics.Fail(name, ErrorText(errno));
            continue;
        }
        if (!isStandardInput)
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        const bool read = ReadAll(fd, buffer.get(), onBytes);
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

void ReadTexts(const std::vector<std::string>& names, Encoding encoding, Io& io,
               const std::function<void(std::string_view)>& onText,
               const std::function<void()>& onFileEnd) {
    TextDecoder decoder(encoding);
    Text text;
    ReadFiles(
        names, io,
        [&](char* bytes, std::size_t length) {
            text.clear();
            decoder.Decode({bytes, length}, text);
            onText(text);
        },
        [&] {
            text.clear();
            decoder.Finish(text);
            onText(text);
            decoder = TextDecoder(encoding);
            if (onFileEnd)
                onFileEnd();
        });
}

} // namespace cli
