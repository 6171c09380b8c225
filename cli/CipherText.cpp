#include "CipherText.h"

#include "Input.h"
#include "Io.h"
#include "Messages.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace cli {
namespace {

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

[[noreturn]] void FailToKeep(const std::string& folder, int error) {
    throw std::runtime_error(
        Format(_("%s: cannot keep the text there for decoding: %s"), {folder, ErrorText(error)}));
}

// A file without a name, readable and writable only by this process, gone when it ends.
int OpenSpool() {
    const std::string folder = TemporaryFolder();
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a named one, removed at once.
        std::string name = folder + "/kamasutra-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.c_str());
    }
    if (fd < 0)
        FailToKeep(folder, errno);
    return fd;
}

void WriteSpool(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            FailToKeep(TemporaryFolder(), errno);
        bytes.remove_prefix(std::size_t(written));
    }
}

} // namespace

CipherText::CipherText(Reread reread) : reread_(std::move(reread)) {
    // Whole, so that growing does not double it past the bound; untouched pages cost nothing.
    kept_.reserve(kKeptInMemory);
}

CipherText::~CipherText() {
    if (spool_ >= 0)
        ::close(spool_);
}

void CipherText::Add(std::string_view searched, std::string_view decoded) {
    sample_.Add(searched);
    decodedSize_ += decoded.size();
    if (!decoded.empty())
        endsLine_ = decoded.back() == '\n';
    if (!dropped_ && kept_.size() + decoded.size() > kKeptInMemory) {
        if (reread_) {
            dropped_ = true;
            kept_ = {};
        } else {
            Spill();
        }
    }
    if (!dropped_)
        kept_ += decoded;
}

void CipherText::Spill() {
    if (spool_ < 0)
        spool_ = OpenSpool();
    WriteSpool(spool_, kept_);
    kept_.clear();
}

void CipherText::Finish() {
    sample_.Finish();
    if (spool_ >= 0)
        Spill();
}

void CipherText::Replay(const OnPiece& onPiece) const {
    if (dropped_) {
        std::uint64_t size = 0;
        reread_([&](std::string_view text) {
            size += text.size();
            onPiece(text);
        });
        if (size != decodedSize_)
            throw std::runtime_error(
                Format(_("the input changed while it was read: %s bytes at first, %s when read "
                         "again"),
                       {std::to_string(decodedSize_), std::to_string(size)}));
        return;
    }
    if (spool_ < 0) {
        if (!kept_.empty())
            onPiece(kept_);
        return;
    }
    if (::lseek(spool_, 0, SEEK_SET) != 0)
        FailToKeep(TemporaryFolder(), errno);
    const std::unique_ptr<char[]> buffer(new char[kReadSize]);
    for (;;) {
        const ssize_t got = ::read(spool_, buffer.get(), kReadSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            FailToKeep(TemporaryFolder(), errno);
        if (got == 0)
            return;
        onPiece({buffer.get(), std::size_t(got)});
    }
}

} // namespace cli
