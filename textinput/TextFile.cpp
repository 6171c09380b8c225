#include "TextFile.h"

#include "TextDecoder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textinput {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

TextFile Failed(TextFile::Problem problem, int error = 0) {
    TextFile file;
    file.problem = problem;
    file.error = error;
    return file;
}

} // namespace

TextFile ReadTextFile(const std::string& path, std::uint64_t largest) {
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        return Failed(TextFile::Problem::Unreadable, errno);
    struct stat found {};
    if (::fstat(file.fd, &found) != 0)
        return Failed(TextFile::Problem::Unreadable, errno);
    if (S_ISREG(found.st_mode) && std::uint64_t(found.st_size) > largest)
        return Failed(TextFile::Problem::TooLarge);
    std::string bytes;
    // A file that grows while it is read, or one that is no regular file, is held to the size
    // as it is read.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failed(TextFile::Problem::Unreadable, errno);
        if (got == 0)
            break;
        if (bytes.size() + std::size_t(got) > largest)
            return Failed(TextFile::Problem::TooLarge);
        if (std::memchr(buffer, '\0', std::size_t(got)))
            return Failed(TextFile::Problem::Binary);
        bytes.append(buffer, std::size_t(got));
    }
    TextFile text;
    Utf8Decoder decoder(Encoding::Detect);
    decoder.Decode(bytes, text.utf8);
    decoder.Finish(text.utf8);
    return text;
}

} // namespace textinput
