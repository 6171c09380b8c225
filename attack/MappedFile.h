#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// A file mapped read-only into memory, for as long as the object lives: its pages are read
// from the page cache when first touched, and shared with every other process that maps it.
// A file that shrinks while mapped (truncated by another program) cannot give the pages past
// its new end: touching one ends the process with status 1 after writing, to standard error,
// the line that SetShrunkFileLine makes for the file, in place of the signal (SIGBUS) that
// would kill it.
class MappedFile {
public:
    // Throws ModelFileError naming the reason when the file cannot be opened or mapped; what is
    // not a regular file (a named pipe, a device) is refused before it is read.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }

    // Drops the pages that lie wholly within part of Bytes() from this process's memory, to be
    // read again from the page cache when touched: once read through, a part need not stay.
    void Release(std::string_view part) const;

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
    std::string shrunkLine_;
};

// The line written where a mapped file shrinks, made from its path when it is mapped; by
// default "PATH: the file shrank while it was read".
void SetShrunkFileLine(std::function<std::string(const std::string& path)> line);
