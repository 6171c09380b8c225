#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A file mapped read-only into memory, for as long as the object lives: its pages are read
// from the page cache when first touched, and shared with every other process that maps it.
class MappedFile {
public:
    // Throws ModelFileError naming the reason when the file cannot be opened or mapped.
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
};
