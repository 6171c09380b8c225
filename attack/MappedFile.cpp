#include "MappedFile.h"

#include "ModelFileError.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

// Closes the descriptor on every way out: the mapping does not need it.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            close(fd);
    }
};

// Guards the line and the changes of the mappings.
std::mutex mutex;
std::function<std::string(const std::string&)> shrunkLine = [](const std::string& path) {
    return path + ": the file shrank while it was read\n";
};

// The files mapped now, for the signal handler: their bytes and the line to write. A handful
// at most are mapped at once; one beyond them is left to the signal.
struct Mapping {
    std::atomic<std::uintptr_t> begin{0}, end{0};
    std::atomic<const std::string*> line{nullptr};
};
Mapping mappings[8];
struct sigaction previous {};

void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (const Mapping& mapping : mappings) {
        const std::string* line = mapping.line.load();
        if (line && address >= mapping.begin.load() && address < mapping.end.load()) {
            // One line, from the first thread to fault; the others wait for the end.
            static std::atomic<bool> reported = false;
            while (reported.exchange(true))
                pause();
            // Only what is safe in a signal handler: write(2) and _exit(2).
            for (std::size_t written = 0; written < line->size();) {
                const ssize_t n =
                    write(STDERR_FILENO, line->data() + written, line->size() - written);
                if (n <= 0 && errno != EINTR)
                    break;
                written += n > 0 ? std::size_t(n) : 0;
            }
            _exit(1);
        }
    }
    // Another fault: as it would have been without this handler.
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    } else {
        ::signal(SIGBUS, SIG_DFL); // the fault comes again on return, and kills as before
    }
}

// Called with mutex held. The handler sees a mapping once its line is set, after its bytes.
void Watch(const void* data, std::size_t size, const std::string* line) {
    static bool installed = false;
    if (!installed) {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        installed = sigaction(SIGBUS, &action, &previous) == 0;
    }
    for (Mapping& mapping : mappings)
        if (mapping.line.load() == nullptr) {
            mapping.begin = reinterpret_cast<std::uintptr_t>(data);
            mapping.end = reinterpret_cast<std::uintptr_t>(data) + size;
            mapping.line = line;
            return;
        }
}

void Unwatch(const std::string* line) {
    for (Mapping& mapping : mappings)
        if (mapping.line.load() == line)
            mapping.line = nullptr;
}

} // namespace

void SetShrunkFileLine(std::function<std::string(const std::string& path)> line) {
    std::lock_guard lock(mutex);
    shrunkLine = std::move(line);
}

MappedFile::MappedFile(const std::string& path) {
    // Not blocking: a named pipe would wait for a writer before it could be refused.
    const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat status {};
    if (file.fd < 0 || fstat(file.fd, &status) != 0)
        throw ModelFileError(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw ModelFileError("not a regular file");
    size_ = std::size_t(status.st_size);
    if (size_ == 0)
        return;
    data_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (data_ == MAP_FAILED) {
        data_ = nullptr;
        throw ModelFileError(std::strerror(errno));
    }
    std::lock_guard lock(mutex);
    shrunkLine_ = shrunkLine(path);
    Watch(data_, size_, &shrunkLine_);
}

void MappedFile::Release(std::string_view part) const {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Rounds start up and end down, so pages shared with neighbouring parts stay. With 4096-byte
    // pages, 10000 bytes from offset 100 drop only 4096 to 8191.
    const auto start = (reinterpret_cast<std::uintptr_t>(part.data()) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(part.data()) + part.size()) / page * page;
    // Only advice: where it fails, the pages stay.
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

MappedFile::~MappedFile() {
    if (data_) {
        std::lock_guard lock(mutex);
        Unwatch(&shrunkLine_);
        munmap(data_, size_);
    }
}
